// GameScene: the idle hint: after a quiet spell the help hand traces a long chain the board allows.
#include <vector>

#include "game/board/BoardGeometry.h"
#include "game/pieces/FruitMode.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

// Enough for any real board; a pathological one gets the longest chain found so far.
constexpr int kSearchBudget = 20000;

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
    for (int x = minCol; x <= maxCol; ++x)
        for (int y = viewBottom; y <= viewTop; ++y) {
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
    return StoredKeys::getIdleHint() == 1 && chainTouch_ == kNoTouch && !blPause && !blWin &&
           boardAtRest() && blFillDone && selFruits.empty() && !helpRunning();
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
}

void GameScene::hideIdleHint() {
    idleSeconds = 0;
    if (idleHintCells.empty()) return;
    idleHintCells.clear();
    handSprite->stopAllActions();
    handSprite->setPosition(-100, -100);
}
