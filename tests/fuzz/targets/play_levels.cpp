// Fuzz target: level strings ("LEVEL\nRULE\nCELLS") that the level loader accepts whole, played
// for three turns on the level's shipped map.
#include <cstdlib>

#include "FuzzGame.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/resources/TmxMap.h"
#include "game/board/LevelBoard.h"
#include "game/board/LevelCellOverrides.h"

QUENLAR_FUZZ_TARGET(play_levels) {
    fuzz::setUpOnce();
    fuzz::Input input(data, size);
    const int level = std::atoi(std::string(input.until('\n')).c_str());
    if (level < 1 || level > 120) return;
    const std::string rule(input.until('\n'));
    const std::string cells(input.rest());
    // Only what the level checker would pass: every part of the level is kept.
    LevelRules rules;
    if (!parseLevelRules(rule, rules) || parseLevelCells(cells).empty()) return;
    char name[32];
    std::snprintf(name, sizeof name, "level/Lev%03d.tmx", level);
    std::unique_ptr<engine::TmxMap> map = engine::TmxMap::load(name);
    if (!makeLevelBoard(level, rule, cells, map.get()).rejections.empty()) return;
    overrideLevelStrings(level, rule, cells);
    {
        fuzz::GameSession session;
        if (GameScene* game = session.openPlay(level)) session.playTurns(game, 3, 2);
    }
    clearLevelStringsOverride();
    fuzz::clearDataDir();
}
