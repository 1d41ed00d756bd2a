// GameScene: the idle hint: after a quiet spell the help hand traces a long chain the board allows.
#include <vector>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Sprite.h"
#include "game/board/BoardGeometry.h"
#include "game/pieces/FruitMode.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

// Enough for any real board; a pathological one gets the longest chain found so far.
constexpr int kSearchBudget = 20000;
// Over the pieces (15), additive: each piece of the chain brightens in turn.
constexpr int kIdleGlowZOrder = 16;
constexpr float kIdleGlowScale = 0.62f;

}  // namespace

std::vector<BoardCell> GameScene::findHintChain() {
    bool used[kBoardCols][kBoardRows] = {};
    std::vector<BoardCell> best, path;
    int budget = kSearchBudget;
    const BoardState board = boardState();
    // Depth first over the chain steps, in the neighbour order, keeping the first longest.
    auto extend = [&](auto& self, BoardCell at) -> void {
        path.push_back(at);
        used[at.x][at.y] = true;
        if (path.size() > best.size()) best = path;
        for (const BoardCell next : neighboursOf(at)) {
            if (int(best.size()) >= kIdleHintMaxCells || --budget <= 0) break;
            if (!mayStepSameCode(board, at, next) || used[next.x][next.y] ||
                board.pieceAt(next).kind == FruitNone)
                continue;
            self(self, next);
        }
        used[at.x][at.y] = false;
        path.pop_back();
    };
    for (int x = boardModel.minCol; x <= boardModel.maxCol; ++x)
        for (int y = boardModel.viewBottom; y <= boardModel.viewTop; ++y) {
            if (int(best.size()) >= kIdleHintMaxCells || budget <= 0) break;
            if (!BoardGrid<int>::contains(x, y)) continue;
            const int code = board.codes[x][y];
            if (code < Fruit1 || code > Fruit10 || !mayStartChain(board, {x, y})) continue;
            extend(extend, {x, y});
        }
    if (best.size() < 3) best.clear();
    return best;
}

bool GameScene::idleHintMayShow() const {
    return StoredKeys::getIdleHint() == 1 && chainTouch_ == kNoTouch && !blPause &&
           !scoreState.blWin && boardModel.boardAtRest() && blFillDone &&
           boardModel.selFruits.empty() && !helpRunning();
}

void GameScene::idleTick(float dt) {
    if (!idleHintMayShow()) {
        hideIdleHint();
        return;
    }
    if (!idleHintCells.empty()) return;
    idleSeconds += dt;
    if (idleSeconds >= kIdleHintSeconds) showIdleHint();
}

void GameScene::showIdleHint() {
    idleSeconds = 0;
    idleHintCells = findHintChain();
    if (idleHintCells.empty()) return;  // a dead board is reshuffled, not hinted
    handSprite->setVisible(true);
    runHelpPointer(idleHintCells);
    for (std::size_t i = 0; i < idleHintCells.size(); ++i) {
        const BoardCell c = idleHintCells[i];
        Sprite* glow = Sprite::createWithSpriteFrameNameOrEmpty("fx_flash.png");
        glow->setPosition(boardModel.getPostionByVec2(c.x, c.y));
        glow->setScale(kIdleGlowScale);
        glow->setBlendMode(BlendMode::Additive);
        glow->setOpacity(0);
        boardModel.boardNode->addChild(glow, kIdleGlowZOrder);
        // A wave running along the chain in its order, so the way reads as well as the pieces.
        glow->runAction(Sequence::create(
            DelayTime::create(float(i) * kIdleGlowPulse / 3), CallFunc::create([glow] {
                glow->runAction(RepeatForever::create(Sequence::create(
                    FadeTo::create(kIdleGlowPulse, 170), FadeTo::create(kIdleGlowPulse, 30))));
            })));
        idleHintGlows.push_back(glow);
    }
}

void GameScene::hideIdleHint() {
    idleSeconds = 0;
    if (idleHintCells.empty()) return;
    idleHintCells.clear();
    for (Sprite* glow : idleHintGlows) glow->removeFromParent();
    idleHintGlows.clear();
    handSprite->stopAllActions();
    handSprite->setPosition(-100, -100);
}
