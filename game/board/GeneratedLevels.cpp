// GeneratedLevels: the difficulty cycle, the digest and the table's levels.
#include "game/board/GeneratedLevels.h"

namespace {

// Indexed from kFirstGeneratedNumber, so 121 takes 45, 125 takes 60 and 126 starts over at 45.
constexpr int kCycle[] = {45, 40, 35, 30, 60};
constexpr int kCycleLength = int(sizeof kCycle / sizeof kCycle[0]);

void fnv(std::uint32_t& h, const std::string& text) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    h ^= 0xFF;  // parts never run into each other
    h *= 16777619u;
}

}  // namespace

int cycleDifficulty(int number) {
    // In C++ the remainder keeps the sign of the left side: 120 gives -1, which the next line
    // turns into index 4.
    const int i = (number - kFirstGeneratedNumber) % kCycleLength;
    return kCycle[i < 0 ? i + kCycleLength : i];
}

std::uint32_t generatedDigest(const GeneratedLevel& level) {
    std::uint32_t h = 2166136261u;
    fnv(h, level.rule);
    fnv(h, level.cells);
    fnv(h, generatedMapText(level.map));
    return h;
}

GeneratedLevel tabledGeneratedLevel(int id) {
    // The row index is not range-checked, so `id` must satisfy isTabledLevel, which loadTableLevel
    // tests first; 1121 becomes map number 121 and row 0.
    const GeneratedLimit& row = kGeneratedLimits[mapNumberOf(id) - kFirstGeneratedNumber];
    return generateLevel(row.number, row.difficulty, row.attempt, row.limit);
}
