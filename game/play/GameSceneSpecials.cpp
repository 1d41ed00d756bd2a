// GameScene: monsters spreading (game/board/ObstacleRules.h decides where), drop items collected
// at the bottom, number pieces and the chain-count sub-targets.
#include <algorithm>
#include <cstdlib>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "game/board/ChainClear.h"
#include "game/board/EndTurnRules.h"
#include "game/board/ObstacleKinds.h"
#include "game/board/ObstacleRules.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitMode.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/play/GameScene.h"

using namespace engine;

// Runs the board's special rules. Free functions work out a result from boardState and turnState,
// playTurn plays it, and playSpread and collectDropItem each apply one event to the model maps and
// the nodes together. A collected item leaves its cell at once and flies on as a separate sprite,
// holding boardModel.downCount until it lands; the landing that brings the count to zero moves the
// board on through TianKongHang. The number methods read the chain in selFruits, so they need it
// before it is emptied.
void GameScene::GuaiWuChi() {
    playTurn(spreadObstacles(boardState(), turnState()));
}

void GameScene::playSpread(const TurnEvent& spread) {
    const BoardCell n = spread.to;
    // The event's value must be a type that obstacleKind knows, because the pointer is
    // dereferenced at once.
    const ObstacleKind& kind = *obstacleKind(spread.value);
    if (FruitMode* piece = boardModel.fruitMap[n.x][n.y]) {
        // A used-up number piece leaves the walkers' list with the board.
        boardModel.numberFruits.erase(
            std::remove(boardModel.numberFruits.begin(), boardModel.numberFruits.end(), piece),
            boardModel.numberFruits.end());
        piece->removeFromParent();
        boardModel.fruitMap[n.x][n.y] = nullptr;
    }
    // An empty sound name means this kind spreads silently.
    if (*kind.spreadSound) AudioEngine::getInstance()->playEffect(kind.spreadSound);
    if (FruitBlock* block = FruitBlock::create(kind.kind, kSpreadStrength)) {
        block->SetXY(n.x, n.y);
        block->setPosition(boardModel.originX + n.x * BoardModel::cellWidth,
                           boardModel.originY + n.y * BoardModel::cellHeight);
        boardModel.boardNode->addChild(block, kind.z);
        boardModel.blockMap[n.x][n.y] = block;
    }
    boardModel.typeMap[n.x][n.y] = kCellFixed;
    for (FruitMuBiao* widget : boardModel.muBiaoList)
        if (widget && widget->getType() == kind.kind) widget->AddFen();
}

void GameScene::TestMaoClear() {
    playTurn(collectDropItems(boardState(), turnState()));
}

// The count goes up before the flight starts and comes down in its landing callback, so items in
// the air together are all waited for. The position is read while the piece is still on the board,
// since removal may free it.
void GameScene::collectDropItem(const TurnEvent& goes) {
    const BoardCell c = goes.to;
    FruitMode* piece = boardModel.fruitMap[c.x][c.y];
    ++boardModel.downCount;
    RunMaoAction(piece->getPosition(), goes);
    piece->removeFromParent();
    boardModel.fruitMap[c.x][c.y] = nullptr;
    boardModel.typeMap[c.x][c.y] = kCellEmpty;
}

void GameScene::RunMaoAction(Vec2 from, const TurnEvent& goes) {
    Sprite* item = Sprite::createWithSpriteFrameNameOrEmpty("djmao.png");
    item->setPosition(from);
    boardModel.boardNode->addChild(item, 26);

    // With several widgets of this type the last in the list wins.
    Vec2 destination;
    for (FruitMuBiao* widget : boardModel.muBiaoList)
        if (widget && widget->getType() == DjMao)
            destination = hudRoot->convertToWorldSpace(widget->getPosition());
    // The item flies on the board node: the counter's world point in board coordinates.
    destination = boardModel.boardNode->convertToNodeSpace(destination);

    item->runAction(
        Sequence::create(DelayTime::create(goes.delay), MoveTo::create(goes.duration, destination),
                         CallFunc::create([this, item] {
                             AudioEngine::getInstance()->playEffect("sound/keydesory.ogg");
                             --boardModel.downCount;
                             item->removeFromParent();
                             updateMuBiao(DjMao);
                             // Reshuffle moves use the same counter. With three items in the air
                             // and nothing else moving, the landings leave 2, 1 and 0, and the
                             // third one goes on from here, after its target was counted.
                             if (boardModel.downCount <= 0) {
                                 blCatDue = true;
                                 catTurns = kDropItemJustCollected;
                                 TianKongHang();
                             }
                         })));
}

// wear.index is a place in selFruits, so chainCells must list the cells in chain order; a negative
// index leaves the chain as it is.
void GameScene::ProcessFruitCount(bool commit) {
    const NumberWear wear = numberWear(boardState(), chainCells());
    if (wear.index < 0) return;
    FruitMode* piece = boardModel.selFruits[std::size_t(wear.index)];
    if (commit)
        piece->SetMaxCount(wear.left);
    else
        piece->SetMaxCountLabel(wear.left);
}

// Tests the last entry of the list against the type of the chain's first piece, and removes at
// most one entry per call. With a count of 5, a chain of 5 or 7 pieces clears it and a chain of 4
// does not.
void GameScene::ProcessNumberPaddle() {
    if (boardModel.selFruits.empty() || boardModel.numberMuBiaoList.empty()) return;
    FruitMuBiao* last = boardModel.numberMuBiaoList.back();
    if (boardModel.selFruits.front()->GetType() != last->getType()) return;
    if (int(boardModel.selFruits.size()) < last->GetCount()) return;
    last->removeFromParent();
    boardModel.numberMuBiaoList.pop_back();
    updateMuBiao(ClearMacNumber);
}
