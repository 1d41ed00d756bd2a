// GameScene: the release of a chain: dropped when it does not count, else handed to the clear.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "game/pieces/FruitMode.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"

using namespace engine;

void GameScene::RemoveSelFruits() {
    log("RemoveSelFruits");
    // What the last release's props took. The after-win frenzy releases with no finger, and the
    // clear about to start frees the last turn's pieces: a recycled address must not pass for
    // a piece already taken.
    boardModel.djClearFruits.clear();
    clearReleasePreview();

    const std::size_t n = boardModel.selFruits.size();
    // During a scripted opening move only a chain as long as the help chain counts.
    const bool helpOk = !helpRunning() || n == boardModel.helpPaths[helpStep()].size();
    if ((n <= 2 && !scoreState.blWin) || !helpOk) {
        dropChain();
        return;
    }
    commitChain();
}

void GameScene::clearReleasePreview() {
    numberPaddle->setPosition(-100, -100);
    boardModel.zhangAiDone.clear();
    for (Node* hint : boardModel.djPreviewSprites) hint->removeFromParent();
    boardModel.djPreviewSprites.clear();
    // The hidden stand-ins the preview made for obstacles under a forecast blast go with it;
    // the blasts make their own when they go off.
    boardModel.quanFruits.erase(
        std::remove_if(boardModel.quanFruits.begin(), boardModel.quanFruits.end(),
                       [](FruitMode* piece) {
                           if (piece->GetType() != FromModeHere) return false;
                           piece->removeFromParent();
                           return true;
                       }),
        boardModel.quanFruits.end());
}

void GameScene::dropChain() {
    for (FruitMode* piece : boardModel.selFruits) {
        piece->RunNoSelMode();
        // Neighbours recoloured by a ZhouWeiBian piece turn back; a recoloured piece returns
        // to its own colour.
        if (piece->GetDJType() == ZhouWeiBian)
            ProcessZhouWeiBianDaoJu(piece, true);
        else
            changeKind(piece, piece->GetType());
    }
    boardModel.selFruits.clear();
    boardModel.quanFruits.clear();
    log("RemoveSelFruits_DrawSelFruits");
    DrawSelFruits();
    // A timed level whose clock ran out during the drag ends with the release.
    if (moveCount < 1 && !blPause) endLevel(LevelEnd::OutOfTime);
}

void GameScene::commitChain() {
    blGuaiWuDone = false;
    ProcessFruitCount(true);
    if (!scoreState.blWin && blMoveMode) {
        --moveCount;
        setLabel(lbMove, moveCount);
    }
    if (!scoreState.blWin) ++catTurns;
    GetFruitInQuan();
    ProcessNumberPaddle();
    comboStep = 0;
    const std::vector<ChainStep> steps = chainSteps(boardState(), chainCells());
    for (std::size_t k = 0; k < steps.size(); ++k) {
        FruitMode* piece = boardModel.selFruits[k];
        if (steps[k] == ChainStep::Stays) {
            piece->RunNoSelMode();
            ClearDJTempAndNewDaoJu(piece);
            continue;
        }
        if (!scoreState.blWin) piece->setTag(0);  // the clear scores by the tag
        // A mover's step walks the rest of its chain.
        RunClearFruitsAction(piece, float(k));
    }
}

void GameScene::GetFruitInQuan() {
    if (boardModel.selFruits.empty()) return;
    const std::size_t ring =
        boardModel.selFruits.size() - 1;  // the chain's last element does not enclose
    for (int x = boardModel.minCol + 1; x < boardModel.maxCol; ++x) {
        for (int y = boardModel.viewBottom + 1; y < boardModel.viewTop; ++y) {
            if (boardModel.typeMap[x][y] < 0) continue;
            int left = 0, right = 0, below = 0, above = 0;
            for (std::size_t i = 0; i < ring; ++i) {
                const int px = boardModel.selFruits[i]->GetX(),
                          py = boardModel.selFruits[i]->GetY();
                if (py == y && px < x && px >= boardModel.minCol) ++left;
                if (py == y && px > x && px <= boardModel.maxCol) ++right;
                if (px == x && py < y && py >= boardModel.viewBottom) ++below;
                if (px == x && py > y && py <= boardModel.viewTop) ++above;
            }
            if (!left || !right || !below || !above) continue;
            log("x:%d  y:%d", x, y);
            FruitMode* piece = boardModel.fruitMap[x][y];
            if (!piece) continue;
            const FruitType kind = piece->GetType();
            if (kind != DjMao && kind != FromMode && kind != FromToMode)
                boardModel.quanFruits.push_back(piece);
        }
    }
}
