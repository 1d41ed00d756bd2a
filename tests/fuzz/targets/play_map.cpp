// Fuzz target: a level's map ("LEVEL\n" then the TMX text) into the play scene for three turns.
#include <cstdlib>
#include <filesystem>

#include "FuzzGame.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/resources/FileUtils.h"

QUENLAR_FUZZ_TARGET(play_map) {
    fuzz::setUpOnce();
    fuzz::Input input(data, size);
    const int level = std::atoi(std::string(input.until('\n')).c_str());
    if (level < 1 || level > 120) return;
    const std::string_view map = input.rest();
    std::filesystem::create_directories(fuzz::dataDir() + "level");
    char name[32];
    std::snprintf(name, sizeof name, "level/Lev%03d.tmx", level);
    fuzz::writeScratchFile(name, reinterpret_cast<const std::uint8_t*>(map.data()), map.size());
    // The written map comes before the shipped one.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({fuzz::dataDir(), QUENLAR_RES_DIR});
    {
        fuzz::GameSession session;
        if (GameScene* game = session.openPlay(level)) session.playTurns(game, 3, 1);
    }
    files->setSearchPaths({QUENLAR_RES_DIR});
    fuzz::clearDataDir();
}
