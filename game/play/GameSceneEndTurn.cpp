// GameScene: the end of a turn: waiting props, drop items, monsters, win and loss, the after-win
// frenzy, the movers, the window scroll and the help step.
#include <algorithm>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "game/board/PlayWindow.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitMode.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

constexpr int kFrenzyBatch = 5;
constexpr float kFrenzyDelay = 0.5f;
constexpr float kScrollTime = 1.2f;

}  // namespace

void GameScene::RunAllDownActionOver() {
    TestWin();
    // Props that rose from this turn's long chain fly to their pieces; the flights refill.
    if (!particles.empty()) {
        for (ParticleSystem* particle : particles) {
            RunFlyAddDaoJu(particle->getPosition(), particle->getTag(), 0, moveCount);
            particle->removeFromParent();
        }
        particles.clear();
        return;
    }
    TestMaoClear();
    if (downCount > 0) return;
    if (blMoveMode && catTurns > 9 && !blCatDue) blCatDue = true;
    if (!blGuaiWuDone) {
        GuaiWuChi();
        blGuaiWuDone = true;
    }
    if (blWin) {
        if (WinHouFengKuang()) return;
        // A batch whose props find no piece to land on (every piece iced, say) starts nothing
        // that would come back here: its moves are spent all the same and the next batch tries.
        int flying = 0;
        while (moveCount > 0 && flying == 0) flying = flyRemainingMoves();
        if (flying == 0) {
            if (!blPause) endLevel(LevelEnd::Won);
            return;
        }
    } else {
        if (moveCount <= 0 && !blPause) {
            endLevel(blMoveMode ? LevelEnd::OutOfMoves : LevelEnd::OutOfTime);
            return;
        }
        if (TestHaveLink()) {
            if (blNumberMove && blNumberLink) {
                blNumberMove = false;
                // Number pieces with nowhere to walk start nothing: go on to the path movers.
                if (FruitNumberModeAutoMove()) return;
            }
            if (blPathMove && !paths.empty()) {
                blPathMove = false;
                FromPathMove();
                return;
            }
            blNumberMove = true;
            blPathMove = true;
        }
        MapMoveUp();
    }
    // The scripted help moves: once a move is spent, the next step's mask is shown.
    const int used = moveStart - moveCount;
    if (used >= 1 && used < int(helpPaths.size())) {
        helpPaths[used - 1].clear();
        AddZheYan();
    }
}

// Up to five of the remaining moves (or 5-second steps) become row, column and area props.
int GameScene::flyRemainingMoves() {
    const int step = blMoveMode ? 1 : 5;
    const int limit = std::max(0, moveCount - kFrenzyBatch * step);
    Vec2 start;
    if (lbMove && hudRoot) start = hudRoot->convertToWorldSpace(lbMove->getPosition());
    int order = 0, flying = 0;
    for (int m = moveCount; m > limit; m -= step) {
        const int r = boardRandom.below(3);
        moveCount = std::max(0, moveCount - step);
        const int kind = r == 0 ? Heng : r == 1 ? Shu : ZhouWei;
        flying += RunFlyAddDaoJu(start, kind, order++, moveCount);
    }
    if (flying == 0) setLabel(lbMove, moveCount);
    return flying;
}

bool GameScene::WinHouFengKuang() {
    selFruits.clear();
    for (int x = minCol; x <= maxCol; ++x)
        for (int y = viewBottom; y <= viewTop; ++y) {
            FruitMode* piece = fruitMap[x][y];
            if (!piece) continue;
            const int dj = piece->GetDJType();
            if (dj >= Heng && dj <= TongSe) selFruits.push_back(piece);
        }
    if (selFruits.empty()) return false;
    Sprite* delay = Sprite::createWithSpriteFrameNameOrEmpty("kongge.png");
    delay->setVisible(false);
    delay->setPosition(-100, -100);
    addChild(delay, -1);
    delay->runAction(Sequence::create(DelayTime::create(kFrenzyDelay), CallFunc::create([this] {
                                          DrawSelectDJ();
                                          RemoveSelFruits();
                                      })));
    return true;
}

void GameScene::MapMoveUp() {
    const std::optional<WindowRows> next = windowBelow({viewBottom, viewTop});
    if (!next) return;
    int count = 0;
    for (int x = minCol; x <= maxCol; ++x)
        for (int y = viewBottom; y <= viewTop; ++y) {
            FruitBlock* floor = floorMap[x][y];
            FruitBlock* block = blockMap[x][y];
            if (!floor && !block) continue;
            for (FruitMuBiao* target : muBiaoList) {
                if (floor && floor->GetType() == target->getType()) ++count;
                if (block && block->GetType() == target->getType()) ++count;
            }
        }
    if (count != 0) return;
    boardNode->runAction(MoveBy::create(kScrollTime, Vec2(0, kWindowRows * cellHeight)));
    viewBottom = next->bottom;
    viewTop = next->top;
}
