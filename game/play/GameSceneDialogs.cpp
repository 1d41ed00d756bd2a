// GameScene: opening the pause, win, loss and video-offer dialogs over the board.
#include "game/dialogs/GameOverLayer.h"
#include "game/dialogs/PauseLayer.h"
#include "game/dialogs/PlayVideoLayer.h"
#include "game/dialogs/WinLayer.h"
#include "game/play/GameScene.h"

void GameScene::openPauseDialog() {
    // A finger whose end arrives only after the pause must not leave the board locked.
    dropHeldChain();
    if (PauseLayer* dialog = PauseLayer::create()) addChild(dialog, 100);
}

void GameScene::openLossDialog() {
    if (GameOver* dialog = GameOver::create()) addChild(dialog, 100);
}

void GameScene::openWinDialog() {
    if (WinLayer* dialog = WinLayer::create()) addChild(dialog, 100);
}

void GameScene::openVideoOfferDialog() {
    if (PlayVideoLayer* dialog = PlayVideoLayer::create()) addChild(dialog, 100);
}
