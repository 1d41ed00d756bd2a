// GameOptions: the game's options with their checks.
#include "game/app/GameOptions.h"

#include "game/app/DialogPreview.h"
#include "game/app/LevelScene.h"

// Registers the game's options with the engine's parser, with a check on the values of --level and
// --dialog, and afterwards tests the combination that no single check can see.
void addGameOptions() {
    engine::addLaunchOptionHelp(
        "--level N",
        "open level N (1 to " + std::to_string(LevelScene::kMapLevelCount) +
            ", from 121 generated) directly",
        engine::wholeNumberOption("--level", "a level", 1, LevelScene::kMapLevelCount));
    engine::addLaunchOptionHelp("--map", "open the level map directly");
    engine::addLaunchOptionHelp(
        "--dialog NAME",
        std::string("with --level: open a dialog (") + kDialogPreviewNames + ") once play starts",
        [](const std::string& name) {
            // An empty string accepts the name; other text is the error to show.
            return isDialogPreviewName(name)
                       ? std::string()
                       : std::string("--dialog needs one of ") + kDialogPreviewNames;
        });
    engine::addLaunchOptionHelp("--demo", "show the engine demo scene instead of the game");
}

std::string gameOptionClash(const engine::LaunchOptions& options) {
    // The preview opens over a level's play, so the command line has to name the level.
    if (options.hasExtra("--dialog") && !options.hasExtra("--level"))
        return "--dialog goes with --level";
    return "";
}
