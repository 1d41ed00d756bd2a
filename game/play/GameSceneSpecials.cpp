// GameScene: monsters spreading (game/board/ObstacleRules.h decides where), drop items collected
// at the bottom, number pieces and the chain-count sub-targets.
#include <algorithm>
#include <cstdlib>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "game/board/EndTurnRules.h"
#include "game/board/ObstacleKinds.h"
#include "game/board/ObstacleRules.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitMode.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/play/GameScene.h"

using namespace engine;

void GameScene::GuaiWuChi() {
    playTurn(spreadObstacles(boardState(), turnState()));
}

void GameScene::playSpread(const TurnEvent& spread) {
    const BoardCell n = spread.to;
    const ObstacleKind& kind = *obstacleKind(spread.value);
    if (FruitMode* piece = fruitMap[n.x][n.y]) {
        // A used-up number piece leaves the walkers' list with the board.
        numberFruits.erase(std::remove(numberFruits.begin(), numberFruits.end(), piece),
                           numberFruits.end());
        piece->removeFromParent();
        fruitMap[n.x][n.y] = nullptr;
    }
    if (*kind.spreadSound) AudioEngine::getInstance()->playEffect(kind.spreadSound);
    if (FruitBlock* block = FruitBlock::create(kind.kind, 1)) {
        block->SetXY(n.x, n.y);
        block->setPosition(originX + n.x * cellWidth, originY + n.y * cellHeight);
        boardNode->addChild(block, kind.z);
        blockMap[n.x][n.y] = block;
    }
    typeMap[n.x][n.y] = kCellFixed;
    for (FruitMuBiao* widget : muBiaoList)
        if (widget && widget->getType() == kind.kind) widget->AddFen();
}

void GameScene::TestMaoClear() {
    playTurn(collectDropItems(boardState(), turnState()));
}

void GameScene::collectDropItem(const TurnEvent& goes) {
    const BoardCell c = goes.to;
    FruitMode* piece = fruitMap[c.x][c.y];
    ++downCount;
    RunMaoAction(piece->getPosition(), goes);
    piece->removeFromParent();
    fruitMap[c.x][c.y] = nullptr;
    typeMap[c.x][c.y] = kCellEmpty;
}

void GameScene::RunMaoAction(Vec2 from, const TurnEvent& goes) {
    Sprite* item = Sprite::createWithSpriteFrameNameOrEmpty("djmao.png");
    item->setPosition(from);
    boardNode->addChild(item, 26);

    Vec2 destination;
    for (FruitMuBiao* widget : muBiaoList)
        if (widget && widget->getType() == DjMao)
            destination = hudRoot->convertToWorldSpace(widget->getPosition());
    // The item flies on the board node: the counter's world point in board coordinates.
    destination = boardNode->convertToNodeSpace(destination);

    item->runAction(
        Sequence::create(DelayTime::create(goes.delay), MoveTo::create(goes.duration, destination),
                         CallFunc::create([this, item] {
                             AudioEngine::getInstance()->playEffect("sound/keydesory.ogg");
                             --downCount;
                             item->removeFromParent();
                             updateMuBiao(DjMao);
                             if (downCount <= 0) {
                                 blCatDue = true;
                                 catTurns = 99;
                                 TianKongHang();
                             }
                         })));
}

void GameScene::ProcessFruitCount(bool commit) {
    const int n = int(selFruits.size());
    for (FruitMode* piece : selFruits) {
        if (piece->GetMaxCount() <= 0) continue;
        const int left = std::max(0, piece->GetMaxCount() - n);
        if (commit)
            piece->SetMaxCount(left);
        else
            piece->SetMaxCountLabel(left);
        return;
    }
}

void GameScene::ProcessNumberPaddle() {
    if (selFruits.empty() || numberMuBiaoList.empty()) return;
    FruitMuBiao* last = numberMuBiaoList.back();
    if (selFruits.front()->GetType() != last->getType()) return;
    if (int(selFruits.size()) < last->GetCount()) return;
    last->removeFromParent();
    numberMuBiaoList.pop_back();
    updateMuBiao(ClearMacNumber);
}
