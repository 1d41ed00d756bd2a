// The web page's entry: the game's application object handed to the web backend, with the
// state its test hook reads.
#include <string>

#include "engine/backend/web/WebRunner.h"
#include "engine/core/LaunchOptions.h"
#include "game/app/AppDelegate.h"
#include "game/app/LevelScene.h"
#include "game/app/web/PageState.h"

int main(int argc, char** argv) {
    // ?level=N opens level N through the loading scene, as the desktop's --level N.
    engine::addLaunchOptionHelp(
        "--level N", "open level N (1 to " + std::to_string(LevelScene::kLevelCount) + ") directly",
        engine::wholeNumberOption("--level", "a level", 1, LevelScene::kLevelCount));
    static AppDelegate app;
    engine::runWeb(argc, argv, app, {runningSceneName, pageStateJson, screenKeptAwake});
    return 0;
}
