// Fuzz target: a level's rule string and cell string (first line, then the rest).
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "game/board/LevelRules.h"

QUENLAR_FUZZ_TARGET(level_strings) {
    fuzz::Input input(data, size);
    const std::string_view rule = input.until('\n');
    LevelRules rules;
    parseLevelRules(rule, rules);
    parseLevelCells(input.rest());
}
