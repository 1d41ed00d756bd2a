// GeneratedLevels: the levels on the map past the designed ones: their numbers and ids, the
// difficulty cycle, and the move limits the level tool measured for them.
#pragma once

#include <cstdint>
#include <string>

#include "game/board/LevelGenerator.h"

// Generated levels are numbered from 121 on; map numbers 121..320 are on the level map (and in
// the table of limits). In play, in the rule string and in the current level key a generated
// level is its id, 1000 + its number, so it never meets the designed tables' levels 1..121
// (121 being the bonus row that is not on the map).
constexpr int kGeneratedIdBase = 1000;
constexpr int kFirstGeneratedNumber = 121;
constexpr int kLastGeneratedNumber = 999;
constexpr int kGeneratedLevelCount = 200;
constexpr int kLastMapNumber = kFirstGeneratedNumber + kGeneratedLevelCount - 1;

constexpr int generatedLevelId(int number) {
    return kGeneratedIdBase + number;
}
constexpr bool isGeneratedLevel(int id) {
    return id >= generatedLevelId(kFirstGeneratedNumber) &&
           id <= generatedLevelId(kLastGeneratedNumber);
}
// A generated level on the map, whose draw and limit the table holds.
constexpr bool isTabledLevel(int id) {
    return id >= generatedLevelId(kFirstGeneratedNumber) && id <= generatedLevelId(kLastMapNumber);
}
// The map number of a level: its id less the base for a generated level, else the level itself.
constexpr int mapNumberOf(int id) {
    return isGeneratedLevel(id) ? id - kGeneratedIdBase : id;
}

// The aimed win share (per cent) of map number `number` >= 121: 45, 40, 35, 30 and then a
// breather at 60, over and over.
int cycleDifficulty(int number);

// One row of the table the level tool writes (game/board/GeneratedLimits.cpp): which draw of
// the number passed the checks and its difficulty, the limit measured for it, and the digest
// of its strings and map with that limit, so a test sees a table the generator no longer makes.
struct GeneratedLimit {
    int number;
    int difficulty;
    int attempt;
    int limit;
    std::uint32_t digest;
};
extern const GeneratedLimit kGeneratedLimits[kGeneratedLevelCount];

// FNV-1a over the rule string, the cell string and the map text.
std::uint32_t generatedDigest(const GeneratedLevel& level);

// The level the game plays for a tabled id: the table's draw and limit.
GeneratedLevel tabledGeneratedLevel(int id);
