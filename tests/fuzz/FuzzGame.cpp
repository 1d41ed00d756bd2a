// FuzzGame: opening play and playing seeded turns, as the game tests do.
#include "FuzzGame.h"

#include "FuzzSupport.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/resources/SpriteFrameCache.h"
#include "game/platform/MyClass.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"

namespace fuzz {

// Drives a headless play scene for the fuzz targets: the constructor readies engine and sheets,
// openPlay starts a level, and playTurns sends seeded drags through the same runner. The pause
// flag is static and outlives a session, so construction clears it before any play opens.
GameSession::GameSession() {
    setUpOnce();
    for (const char* sheet : {"menu", "Sprite", "effect", "dlg", "csb_Quenlar_effect"})
        if (!engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(
                std::string(sheet) + ".plist"))
            MyClass::of_add_cache(sheet);
    GameScene::blPause = false;
}

GameScene* GameSession::runningGame() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return GameScene::playOf(scene);
}

GameScene* GameSession::openPlay(int level) {
    StoredKeys::setCurrentLevel(level);
    engine::Director::getInstance()->runWithScene(GameScene::createScene());
    runner_.advance(1.9);  // the target dialog closes
    return runningGame();
}

void GameSession::playTurns(GameScene* game, int turns, std::uint32_t seed) {
    std::mt19937 random(seed);
    // A turn may end this play or bring another scene, so the running game is compared again
    // before each drag uses its board.
    for (int turn = 0; turn < turns && runningGame() == game; ++turn) {
        int x = int(random() % 9), y = int(random() % 12);
        const int steps = 2 + int(random() % 4);
        // Captures x and y by reference, so each call gives the drag's current cell.
        auto at = [&] {
            return game->boardModel.boardNode->convertToWorldSpace(
                game->boardModel.getPostionByVec2(x, y));
        };
        runner_.touchBegan(at());
        for (int s = 0; s < steps; ++s) {
            // Each axis moves by -1, 0 or 1, so a step may be diagonal or stay put; from x = 8, a
            // draw of 2 gives 9, clamped to 8.
            x = std::clamp(x + int(random() % 3) - 1, 0, 8);
            y = std::clamp(y + int(random() % 3) - 1, 0, 26);
            runner_.touchMoved(at());
            runner_.advance(1.0 / 60);
        }
        runner_.touchEnded(at());
        runner_.advance(3.0);
    }
}

}  // namespace fuzz
