// DialogPreview: opens the named dialog over the first play scene whose play has started.
#include "game/app/DialogPreview.h"

#include <memory>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

GameScene* runningPlay() {
    return GameScene::playOf(Director::getInstance()->getRunningScene());
}

// The dialog as the level's end or the pause button would open it.
void open(GameScene* game, const std::string& name) {
    GameScene::blPause = true;
    if (name == "pause") {
        game->openPauseDialog();
    } else if (name == "win") {
        StoredKeys::setScore(game->level, game->scoreState.score);
        StoredKeys::setXing(game->level, 2);
        game->openWinDialog();
    } else if (name == "loss") {
        game->moveCount = 0;
        game->openLossDialog();
    } else {
        game->moveCount = 0;
        game->openVideoOfferDialog();
    }
}

}  // namespace

bool isDialogPreviewName(const std::string& name) {
    return name == "pause" || name == "win" || name == "loss" || name == "video";
}

bool startDialogPreview(const std::string& name) {
    if (!isDialogPreviewName(name)) return false;
    auto done = std::make_shared<bool>(false);
    Director::getInstance()->addPerFrameTask("dialog preview", [name, done] {
        if (*done) return;
        GameScene* game = runningPlay();
        // Play starts when the target dialog closes and lets go of the pause.
        if (!game || GameScene::blPause) return;
        *done = true;
        open(game, name);
    });
    return true;
}
