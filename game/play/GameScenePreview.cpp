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
#include "game/play/ChainProp.h"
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
    if (dy == 0) return {"effect_linxian.csb", dx > 0 ? 0.0f : 180.0f};
    if (dx == 0) return {"effect_linxian.csb", dy > 0 ? -90.0f : 90.0f};
    if (dx > 0) return {"effect_xiexian.csb", dy > 0 ? -45.0f : 45.0f};
    return {"effect_xiexian.csb", dy > 0 ? -135.0f : 135.0f};
}

bool isLineOrAreaProp(FruitDJ dj) {
    return dj == Heng || dj == Shu || dj == ZhouWei;
}

}  // namespace

bool GameScene::inQuan(const FruitMode* piece) const {
    return std::find(quanFruits.begin(), quanFruits.end(), piece) != quanFruits.end();
}

void GameScene::DrawSelFruits() {
    log("DrawLine");
    const std::size_t n = selFruits.size();
    const std::size_t keep = n > 1 ? n - 1 : 0;
    while (linkSprites.size() > keep) {
        previewEffects.give(linkSprites.back());
        linkSprites.pop_back();
    }
    for (std::size_t j = linkSprites.size() + 1; j < n; ++j)
        drawSegment(selFruits[j - 1], selFruits[j]);
    DrawNewDaoJu();
    DrawSelectDJ();
}

void GameScene::drawSegment(FruitMode* a, FruitMode* b) {
    const Segment s = segmentFor(b->GetX() - a->GetX(), b->GetY() - a->GetY());
    Node* node =
        previewEffects.take(boardNode, s.file, a->getPosition(), kSegmentZOrder, s.rotation);
    if (!node) {
        // Keep one entry per pair so the list stays index for index with the chain.
        node = Node::create();
        node->setPosition(a->getPosition());
        node->setRotation(s.rotation);
        boardNode->addChild(node, kSegmentZOrder);
    }
    linkSprites.push_back(node);
}

void GameScene::DrawNewDaoJu() {
    for (Sprite* tip : djTipSprites) tip->removeFromParent();
    djTipSprites.clear();
    const FruitDJ prop = propForChainLength(int(selFruits.size()));
    if (prop == DjNone) return;
    Sprite* tip = Sprite::createWithSpriteFrameNameOrEmpty(strDaoJuTiShi[prop]);
    tip->setPosition(selFruits.back()->getPosition());
    boardNode->addChild(tip, kForecastZOrder);
    djTipSprites.push_back(tip);
    tip->setTag(prop);
    tip->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 0.8f))));
}

void GameScene::addMarker(FruitDJ dj, FruitType kind, int x, int y, Vec2 position, bool visible) {
    DaoJu* marker = DaoJu::create(dj, kind);
    if (!marker) return;
    marker->setPosition(position);
    marker->SetXY(x, y);
    if (!visible) marker->setVisible(false);
    boardNode->addChild(marker, kMarkerZOrder);
    daoJuList.push_back(marker);
}

void GameScene::DrawSelectDJ() {
    // The previous preview goes.
    for (DaoJu* marker : daoJuList) {
        const int x = marker->GetX(), y = marker->GetY();
        if (BoardGrid<int>::contains(x, y) && fruitMap[x][y] &&
            fruitMap[x][y]->GetDJType() != DjNone)
            fruitMap[x][y]->SetDaoJuVisible(true);
        marker->removeFromParent();
    }
    daoJuList.clear();
    for (FruitMode* piece : quanFruits)
        if (piece->GetType() == FromModeHere) piece->removeFromParent();
    quanFruits.clear();
    if (selFruits.empty()) return;

    // While dragging, the chain's props ride to its end: line props two to a cell, area
    // props one to a cell, counted back from the head. After the win each stays on its piece.
    const int n = int(selFruits.size());
    int r = 0, a = 0;
    for (int i = 0; i < n; ++i) {
        FruitMode* piece = selFruits[i];
        const FruitDJ prop = piece->GetDJType();
        if (prop == Heng || prop == Shu) {
            FruitMode* target = blWin ? piece : selFruits[n - 1 - r / 2];
            const FruitDJ kind = ConvertDJ(prop, target->GetX(), target->GetY(), true);
            addMarker(kind, piece->GetType(), target->GetX(), target->GetY(), target->getPosition(),
                      true);
            piece->SetDaoJuVisible(false);
            ++r;
        } else if (prop == ZhouWei) {
            FruitMode* target = blWin ? piece : selFruits[n - 1 - a];
            addMarker(ZhouWei, piece->GetType(), target->GetX(), target->GetY(),
                      target->getPosition(), true);
            piece->SetDaoJuVisible(false);
            ++a;
        } else if (prop == TongSe) {
            addMarker(TongSe, piece->GetType(), piece->GetX(), piece->GetY(), piece->getPosition(),
                      false);
        }
    }

    // What the markers hit, including markers of props set off by other props.
    for (Node* hint : djPreviewSprites) previewEffects.give(hint);
    djPreviewSprites.clear();
    for (std::size_t i = 0; i < daoJuList.size(); ++i) previewMarker(daoJuList[i]);

    // A looping hint over each piece that will be taken.
    for (FruitMode* piece : quanFruits) {
        Node* hint = previewEffects.take(boardNode, "effect_teshulianxian_tishi.csb",
                                         piece->getPosition(), kForecastZOrder, 0.0f);
        if (hint) djPreviewSprites.push_back(hint);
    }
}

void GameScene::previewMarker(const DaoJu* marker) {
    const int mx = marker->GetX(), my = marker->GetY();
    switch (marker->GetType()) {
        case Heng:
            for (int x = minCol; x <= maxCol; ++x) AddFruitFromVec(Vec2(x, my), Heng, FruitNone);
            break;
        case Shu:
            for (int y = viewBottom; y <= viewTop; ++y)
                AddFruitFromVec(Vec2(mx, y), Shu, FruitNone);
            break;
        case ZhouWei:
            for (const BoardCell n : neighboursOf({mx, my}))
                AddFruitFromVec(Vec2(n.x, n.y), ZhouWei, FruitNone);
            break;
        case TongSe: {
            const FruitType colour = sameColourPropColour(chainPieces());
            for (int x = minCol; x <= maxCol; ++x)
                for (int y = viewBottom; y <= viewTop; ++y)
                    AddFruitFromVec(Vec2(x, y), TongSe, colour);
            break;
        }
        default:
            break;
    }
}

FruitMode* GameScene::addStandIn(int x, int y) {
    FruitMode* standIn = FruitMode::create(FromModeHere);
    if (!standIn) return nullptr;
    standIn->SetXY(x, y);
    standIn->setPosition(blockMap[x][y]->getPosition());
    boardNode->addChild(standIn);
    standIn->setVisible(false);
    return standIn;
}

void GameScene::AddFruitFromVec(Vec2 cell, FruitDJ prop, FruitType colour) {
    const int x = int(cell.x), y = int(cell.y);
    if (!inWindow(x, y) || !BoardGrid<int>::contains(x, y)) return;
    FruitMode* piece = fruitMap[x][y];
    const BlastReach reach = blastReach(pieceState(piece), blockMap[x][y], prop, colour);
    if (reach == BlastReach::StandIn) {
        if (FruitMode* standIn = addStandIn(x, y)) quanFruits.push_back(standIn);
        return;
    }
    // The preview marks a number piece too.
    if (reach == BlastReach::Nothing || inChain(piece) || inQuan(piece)) return;
    const FruitDJ dj = piece->GetDJType();
    quanFruits.push_back(piece);
    if (prop != TongSe && dj == TongSe)
        addMarker(TongSe, piece->GetType(), x, y, piece->getPosition(), false);
    if (isLineOrAreaProp(dj)) {
        addMarker(ConvertDJ(dj, x, y, false), piece->GetType(), x, y, piece->getPosition(), true);
        piece->SetDaoJuVisible(false);
    }
}

FruitDJ GameScene::ConvertDJ(FruitDJ kind, int x, int y, bool atChainEnd) {
    if (kind != Heng && kind != Shu) return kind;
    const FruitDJ other = kind == Heng ? Shu : Heng;
    if (atChainEnd && !blWin) {
        // Two line props gathered on one cell make a cross.
        for (auto it = daoJuList.rbegin(); it != daoJuList.rend(); ++it) {
            const FruitDJ t = (*it)->GetType();
            if (t != Heng && t != Shu) continue;
            if (t == kind && (*it)->GetX() == x && (*it)->GetY() == y) return other;
            return kind;
        }
        return kind;
    }
    // A line prop on a line that is already being cleared clears the crossing line instead.
    for (auto it = daoJuList.rbegin(); it != daoJuList.rend(); ++it) {
        const FruitDJ t = (*it)->GetType();
        if (t == Heng && kind == Heng && (*it)->GetY() == y) return Shu;
        if (t == Shu && kind == Shu && (*it)->GetX() == x) return Heng;
    }
    return kind;
}

FruitMode* GameScene::GetFruitFromVec(Vec2 cell, FruitDJ prop, FruitType colour) {
    const int x = int(cell.x), y = int(cell.y);
    if (!inWindow(x, y) || !BoardGrid<int>::contains(x, y)) return nullptr;
    FruitMode* piece = fruitMap[x][y];
    switch (blastReach(pieceState(piece), blockMap[x][y], prop, colour)) {
        case BlastReach::Piece:
            return inChain(piece) ? nullptr : piece;
        case BlastReach::StandIn:
            return addStandIn(x, y);
        default:  // a live number piece only counts down; it is not taken
            return nullptr;
    }
}

void GameScene::DrawNumberPaddle(Vec2 point) {
    if (selFruits.empty() || numberMuBiaoList.empty()) return;
    const FruitMuBiao* last = numberMuBiaoList.back();
    if (selFruits.front()->GetType() != last->getType()) return;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%d", int(selFruits.size()), last->GetCount());
    if (numberPaddleLabel) numberPaddleLabel->setString(text);
    numberPaddle->setPosition(point.x, point.y + 80);
}
