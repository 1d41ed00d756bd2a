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
    djClearFruits.clear();
    clearReleasePreview();

    const std::size_t n = selFruits.size();
    // During a scripted opening move only a chain as long as the help chain counts.
    const bool helpOk = !helpRunning() || n == helpPaths[helpStep()].size();
    if ((n <= 2 && !blWin) || !helpOk) {
        dropChain();
        return;
    }
    commitChain();
}

void GameScene::clearReleasePreview() {
    numberPaddle->setPosition(-100, -100);
    zhangAiDone.clear();
    for (Node* hint : djPreviewSprites) hint->removeFromParent();
    djPreviewSprites.clear();
    // The hidden stand-ins the preview made for obstacles under a forecast blast go with it;
    // the blasts make their own when they go off.
    quanFruits.erase(std::remove_if(quanFruits.begin(), quanFruits.end(),
                                    [](FruitMode* piece) {
                                        if (piece->GetType() != FromModeHere) return false;
                                        piece->removeFromParent();
                                        return true;
                                    }),
                     quanFruits.end());
}

void GameScene::dropChain() {
    for (FruitMode* piece : selFruits) {
        piece->RunNoSelMode();
        // Neighbours recoloured by a ZhouWeiBian piece turn back; a recoloured piece returns
        // to its own colour.
        if (piece->GetDJType() == ZhouWeiBian)
            ProcessZhouWeiBianDaoJu(piece, true);
        else
            changeKind(piece, piece->GetType());
    }
    selFruits.clear();
    quanFruits.clear();
    log("RemoveSelFruits_DrawSelFruits");
    DrawSelFruits();
    // A timed level whose clock ran out during the drag ends with the release.
    if (moveCount < 1 && !blPause) endLevel(LevelEnd::OutOfTime);
}

void GameScene::commitChain() {
    blGuaiWuDone = false;
    ProcessFruitCount(true);
    if (!blWin && blMoveMode) {
        --moveCount;
        setLabel(lbMove, moveCount);
    }
    if (!blWin) ++catTurns;
    GetFruitInQuan();
    ProcessNumberPaddle();
    comboStep = 0;
    const std::vector<ChainStep> steps = chainSteps(boardState(), chainCells());
    for (std::size_t k = 0; k < steps.size(); ++k) {
        FruitMode* piece = selFruits[k];
        if (steps[k] == ChainStep::Stays) {
            piece->RunNoSelMode();
            ClearDJTempAndNewDaoJu(piece);
            continue;
        }
        if (!blWin) piece->setTag(0);  // the clear scores by the tag
        // A mover's step walks the rest of its chain.
        RunClearFruitsAction(piece, float(k));
    }
}

void GameScene::GetFruitInQuan() {
    if (selFruits.empty()) return;
    const std::size_t ring = selFruits.size() - 1;  // the chain's last element does not enclose
    for (int x = minCol + 1; x < maxCol; ++x) {
        for (int y = viewBottom + 1; y < viewTop; ++y) {
            if (typeMap[x][y] < 0) continue;
            int left = 0, right = 0, below = 0, above = 0;
            for (std::size_t i = 0; i < ring; ++i) {
                const int px = selFruits[i]->GetX(), py = selFruits[i]->GetY();
                if (py == y && px < x && px >= minCol) ++left;
                if (py == y && px > x && px <= maxCol) ++right;
                if (px == x && py < y && py >= viewBottom) ++below;
                if (px == x && py > y && py <= viewTop) ++above;
            }
            if (!left || !right || !below || !above) continue;
            log("x:%d  y:%d", x, y);
            FruitMode* piece = fruitMap[x][y];
            if (!piece) continue;
            const FruitType kind = piece->GetType();
            if (kind != DjMao && kind != FromMode && kind != FromToMode)
                quanFruits.push_back(piece);
        }
    }
}
