// The desktop executable: the game's application object handed to the SDL backend.
#include "engine/backend/sdl/SdlRunner.h"
#include "game/app/DemoScene.h"

int main(int argc, char** argv) {
    DemoApp app;
    return engine::runDesktop(argc, argv, app);
}
