// GameScene: monsters spreading, drop items collected at the bottom, number pieces and the
// chain-count sub-targets.
#include <algorithm>
#include <cstdlib>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "game/board/ObstacleKinds.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitMode.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

struct SpreadPair {
    BoardCell monster;
    BoardCell target;
};

}  // namespace

void GameScene::GuaiWuChi() {
    std::vector<SpreadPair> pairs;
    for (int x = minCol; x <= maxCol; ++x)
        for (int y = viewBottom; y <= viewTop; ++y) {
            FruitBlock* block = blockMap[x][y];
            if (!block || block->GetType() != GuaiWu) continue;
            const BoardCell around[4] = {{x - 1, y}, {x + 1, y}, {x, y + 1}, {x, y - 1}};
            for (BoardCell n : around) {
                if (!inWindow(n.x, n.y)) continue;
                const int code = typeMap[n.x][n.y];
                if (code < -1 || code > 14) continue;
                if (!TestLineLink({x, y}, n)) continue;
                FruitMode* piece = fruitMap[n.x][n.y];
                if (piece && piece->GetMaxCount() > 0) continue;
                pairs.push_back({{x, y}, n});
            }
        }
    if (pairs.empty()) return;

    const BoardCell n = pairs[boardRandom.below(int(pairs.size()))].target;
    if (FruitMode* piece = fruitMap[n.x][n.y]) {
        // A used-up number piece leaves the walkers' list with the board.
        numberFruits.erase(std::remove(numberFruits.begin(), numberFruits.end(), piece),
                           numberFruits.end());
        piece->removeFromParent();
        fruitMap[n.x][n.y] = nullptr;
    }
    AudioEngine::getInstance()->playEffect("sound/createguaiwu.ogg");
    if (FruitBlock* monster = FruitBlock::create(GuaiWu, 1)) {
        monster->SetXY(n.x, n.y);
        monster->setPosition(originX + n.x * cellWidth, originY + n.y * cellHeight);
        boardNode->addChild(monster, obstacleKind(GuaiWu)->z);
        blockMap[n.x][n.y] = monster;
    }
    typeMap[n.x][n.y] = kCellFixed;
    for (FruitMuBiao* widget : muBiaoList)
        if (widget && widget->getType() == GuaiWu) widget->AddFen();
}

void GameScene::TestMaoClear() {
    for (int x = minCol; x <= maxCol; ++x) {
        int collected = 0;
        for (int y = 0; y <= viewTop; ++y) {
            FruitMode* piece = fruitMap[x][y];
            if (!piece) continue;
            // Only items standing on the bottom or on items collected just below them go.
            if (piece->GetType() != DjMao || y != collected) break;
            ++downCount;
            RunMaoAction(piece->getPositionX(), piece->getPositionY(), x, y, collected);
            piece->removeFromParent();
            fruitMap[x][y] = nullptr;
            typeMap[x][y] = kCellEmpty;
            ++collected;
        }
    }
}

void GameScene::RunMaoAction(float px, float py, int /*x*/, int /*y*/, int order) {
    Sprite* item = Sprite::createWithSpriteFrameNameOrEmpty("djmao.png");
    item->setPosition(px, py);
    boardNode->addChild(item, 26);

    Vec2 destination;
    for (FruitMuBiao* widget : muBiaoList)
        if (widget && widget->getType() == DjMao)
            destination = hudRoot->convertToWorldSpace(widget->getPosition());
    // The item flies on the board node: the counter's world point in board coordinates.
    destination = boardNode->convertToNodeSpace(destination);

    item->runAction(
        Sequence::create(DelayTime::create(order * 0.12f), MoveTo::create(0.5f, destination),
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
