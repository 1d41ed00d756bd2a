// The web page's entry: the game's options read from the page's query, and the game's
// application object (or the engine demo, for ?demo) handed to the web backend with the state its
// test hook reads.
#include "engine/backend/web/WebRunner.h"
#include "game/app/AppDelegate.h"
#include "game/app/DemoScene.h"
#include "game/app/GameOptions.h"
#include "game/app/web/PageState.h"

int main(int argc, char** argv) {
    addGameOptions();
    const engine::LaunchOptions options = engine::pageOptions(argc, argv, gameOptionClash);
    static AppDelegate game;
    static DemoApp demo;
    engine::Application& app =
        options.hasExtra("--demo") ? static_cast<engine::Application&>(demo) : game;
    engine::runWeb(options, app, {runningSceneName, pageStateJson, screenKeptAwake});
    return 0;
}
