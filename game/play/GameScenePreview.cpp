// GameScene: the chain preview: segments, the prop forecast, prop markers and the pieces hit.
#include <algorithm>
#include <cstdio>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "game/board/LevelTables.h"
#include "game/pieces/DaoJu.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitMode.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/board/ChainProp.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

constexpr int kSegmentZOrder = 24;
constexpr int kMarkerZOrder = 26;
constexpr int kForecastZOrder = 27;

struct Segment {
    const char* file;
    float rotation;
};

// The segment from a piece to its neighbour at (dx, dy); rows count upwards, so -90 points up.
Segment segmentFor(int dx, int dy) {
    // Only the signs of dx and dy count, so the result suits adjacent pieces. A step of (1, 1)
    // gives the diagonal file at -45, a step of (-1, 1) at -135.
    if (dy == 0) return {"effect_linxian.csb", dx > 0 ? 0.0f : 180.0f};
    if (dx == 0) return {"effect_linxian.csb", dy > 0 ? -90.0f : 90.0f};
    if (dx > 0) return {"effect_xiexian.csb", dy > 0 ? -45.0f : 45.0f};
    return {"effect_xiexian.csb", dy > 0 ? -135.0f : 135.0f};
}

}  // namespace

// Segments already drawn are kept as they are, so the chain may change only at its end between two
// calls; a different chain needs the old segments given back first.
void GameScene::DrawSelFruits() {
    log("DrawLine");
    const std::size_t n = boardModel.selFruits.size();
    // A chain of n pieces has n - 1 segments; the test keeps an empty chain from underflowing.
    const std::size_t keep = n > 1 ? n - 1 : 0;
    while (boardModel.linkSprites.size() > keep) {
        previewEffects.give(boardModel.linkSprites.back());
        boardModel.linkSprites.pop_back();
    }
    // Segment j - 1 joins pieces j - 1 and j. With 4 pieces and 1 segment left, j runs over 2 and
    // 3 and adds the two missing ones.
    for (std::size_t j = boardModel.linkSprites.size() + 1; j < n; ++j)
        drawSegment(boardModel.selFruits[j - 1], boardModel.selFruits[j]);
    DrawNewDaoJu();
    DrawSelectDJ();
}

void GameScene::drawSegment(FruitMode* a, FruitMode* b) {
    const Segment s = segmentFor(b->GetX() - a->GetX(), b->GetY() - a->GetY());
    Node* node = previewEffects.take(boardModel.boardNode, s.file, a->getPosition(), kSegmentZOrder,
                                     s.rotation);
    if (!node) {
        // Keep one entry per pair so the list stays index for index with the chain.
        node = Node::create();
        node->setPosition(a->getPosition());
        node->setRotation(s.rotation);
        boardModel.boardNode->addChild(node, kSegmentZOrder);
    }
    boardModel.linkSprites.push_back(node);
}

// Shows at the chain's last piece which prop its length would earn. An empty chain must map to
// DjNone, since back() is read without a further check.
void GameScene::DrawNewDaoJu() {
    for (Sprite* tip : boardModel.djTipSprites) tip->removeFromParent();
    boardModel.djTipSprites.clear();
    const FruitDJ prop = propForChainLength(int(boardModel.selFruits.size()));
    if (prop == DjNone) return;
    Sprite* tip = Sprite::createWithSpriteFrameNameOrEmpty(strDaoJuTiShi[prop]);
    tip->setPosition(boardModel.selFruits.back()->getPosition());
    boardModel.boardNode->addChild(tip, kForecastZOrder);
    boardModel.djTipSprites.push_back(tip);
    tip->setTag(prop);
    tip->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 0.8f))));
}

// A hidden marker is still added to the board and to daoJuList, so the next preview removes it
// like the others. If none can be created, the list stays unchanged.
void GameScene::addMarker(FruitDJ dj, FruitType kind, int x, int y, Vec2 position, bool visible) {
    DaoJu* marker = DaoJu::create(dj, kind);
    if (!marker) return;
    marker->setPosition(position);
    marker->SetXY(x, y);
    if (!visible) marker->setVisible(false);
    boardModel.boardNode->addChild(marker, kMarkerZOrder);
    boardModel.daoJuList.push_back(marker);
}

void GameScene::DrawSelectDJ() {
    // The previous preview goes.
    for (DaoJu* marker : boardModel.daoJuList) {
        const int x = marker->GetX(), y = marker->GetY();
        // The bounds test has to come first, as it guards the indexing, and the piece may have
        // left the cell by now.
        if (BoardGrid<int>::contains(x, y) && boardModel.fruitMap[x][y] &&
            boardModel.fruitMap[x][y]->GetDJType() != DjNone)
            boardModel.fruitMap[x][y]->SetDaoJuVisible(true);
        marker->removeFromParent();
    }
    boardModel.daoJuList.clear();
    for (FruitMode* piece : boardModel.quanFruits)
        if (piece->GetType() == FromModeHere) piece->removeFromParent();
    boardModel.quanFruits.clear();
    if (boardModel.selFruits.empty()) return;

    // The markers and the pieces the release will take, as the clear rule plans them.
    const ClearPlan plan = planClear(boardState(), chainCells(), scoreState.blWin);
    for (const PropMarker& m : plan.markers) {
        // A TongSe marker is created but not shown, and the prop on the piece it comes from then
        // stays visible.
        const bool shown = m.blast != TongSe;
        addMarker(m.blast, m.look, m.cell.x, m.cell.y,
                  boardModel.fruitMap[m.cell.x][m.cell.y]->getPosition(), shown);
        if (shown) boardModel.fruitMap[m.from.x][m.from.y]->SetDaoJuVisible(false);
    }
    for (Node* hint : boardModel.djPreviewSprites) previewEffects.give(hint);
    boardModel.djPreviewSprites.clear();
    for (const PlannedTake& take : plan.takes) {
        const BoardCell c = take.cell;
        if (take.how != TakeHow::StandIn)
            boardModel.quanFruits.push_back(boardModel.fruitMap[c.x][c.y]);
        else if (FruitMode* standIn = addStandIn(c.x, c.y))
            boardModel.quanFruits.push_back(standIn);
    }

    // A looping hint over each piece that will be taken.
    for (FruitMode* piece : boardModel.quanFruits) {
        Node* hint = previewEffects.take(boardModel.boardNode, "effect_teshulianxian_tishi.csb",
                                         piece->getPosition(), kForecastZOrder, 0.0f);
        // Unlike the segments, hints need not match their pieces by index, so a missing one is
        // simply left out.
        if (hint) boardModel.djPreviewSprites.push_back(hint);
    }
}

FruitMode* GameScene::addStandIn(int x, int y) {
    FruitMode* standIn = FruitMode::create(FromModeHere);
    if (!standIn) return nullptr;
    standIn->SetXY(x, y);
    standIn->setPosition(boardModel.blockMap[x][y]->getPosition());
    boardModel.boardNode->addChild(standIn);
    standIn->setVisible(false);
    return standIn;
}

void GameScene::DrawNumberPaddle(Vec2 point) {
    if (boardModel.selFruits.empty() || boardModel.numberMuBiaoList.empty()) return;
    const FruitMuBiao* last = boardModel.numberMuBiaoList.back();
    // Shown only for a chain of the same kind as the last number target; otherwise text and
    // position stay as they were.
    if (boardModel.selFruits.front()->GetType() != last->getType()) return;
    char text[32];
    // Chain length first, then the target's count: 3 pieces against 5 give "3:5".
    std::snprintf(text, sizeof text, "%d:%d", int(boardModel.selFruits.size()), last->GetCount());
    if (numberPaddleLabel) numberPaddleLabel->setString(text);
    numberPaddle->setPosition(point.x, point.y + 80);
}
