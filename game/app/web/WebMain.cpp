// The web page's entry: the game's application object handed to the web backend, with the
// state its test hook reads.
#include "engine/backend/web/WebRunner.h"
#include "game/app/AppDelegate.h"
#include "game/app/web/PageState.h"

int main(int argc, char** argv) {
    static AppDelegate app;
    engine::runWeb(argc, argv, app, {runningSceneName, pageStateJson});
    return 0;
}
