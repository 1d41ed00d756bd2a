// The desktop executable: the game's application object handed to the SDL backend.
#include <cstring>

#include "engine/backend/sdl/SdlRunner.h"
#include "engine/core/LaunchOptions.h"
#include "game/app/AppDelegate.h"
#include "game/app/DemoScene.h"

int main(int argc, char** argv) {
    engine::addLaunchOptionHelp("--level N", "open level N (1 to 120) directly");
    engine::addLaunchOptionHelp("--map", "open the level map directly");
    engine::addLaunchOptionHelp("--demo", "show the engine demo scene instead of the game");
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--demo") == 0) {
            DemoApp demo;
            return engine::runDesktop(argc, argv, demo);
        }
    AppDelegate app;
    return engine::runDesktop(argc, argv, app);
}
