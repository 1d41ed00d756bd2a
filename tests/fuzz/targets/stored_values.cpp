// Fuzz target: a settings store's text, then the map, the menu, the stored level's play and each
// dialog over it, as a player would meet them.
#include "FuzzGame.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/resources/UserDefault.h"
#include "game/app/LevelScene.h"
#include "game/app/MenuScene.h"
#include "game/dialogs/GameOverLayer.h"
#include "game/dialogs/PauseLayer.h"
#include "game/dialogs/WinLayer.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"

namespace {

// Opens the dialog over the board, lets it run, and closes it by the back key.
template <class Dialog>
void showOver(fuzz::GameSession& session, GameScene* game) {
    if (fuzz::GameSession::runningGame() != game) return;
    GameScene::blPause = true;
    if (Dialog* dialog = Dialog::create()) game->addChild(dialog, 100);
    session.runner().advance(1.5);
    session.runner().keyReleased(engine::KeyCode::Back);
    session.runner().advance(1.0);
    GameScene::blPause = false;
}

}  // namespace

QUENLAR_FUZZ_TARGET(stored_values) {
    fuzz::setUpOnce();
    fuzz::writeScratchFile(engine::UserDefault::kFileName, data, size);
    engine::UserDefault::getInstance()->reload();
    {
        fuzz::GameSession session;
        auto* director = engine::Director::getInstance();
        director->runWithScene(LevelScene::createScene());
        session.runner().advance(1.0);
        director->replaceScene(MenuScene::createScene());
        session.runner().advance(1.0);
        // The play scene opens the stored level, whatever it is.
        director->replaceScene(GameScene::createScene());
        session.runner().advance(1.9);
        GameScene* game = fuzz::GameSession::runningGame();
        if (game) {
            session.playTurns(game, 1, 3);
            showOver<PauseLayer>(session, game);
            showOver<WinLayer>(session, game);
            showOver<GameOver>(session, game);
        }
    }
    engine::UserDefault::getInstance()->reload();
    fuzz::clearDataDir();
}
