// Parsers of a level's rule string and cell string, with the checks a level designer needs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/board/FruitType.h"

// One target item as written: "code:count", or "23:count:max:linkable", "24:count:min:max".
struct LevelTarget {
    int code = 0;
    int count = 0;
    int extra1 = 0;  // code 23: max shown on number pieces; code 24: min
    int extra2 = 0;  // code 23: linkable when non-zero; code 24: max (exclusive)
};

struct LevelRules {
    LevelRules() {
        for (int& count : targetCount) count = -1;
    }

    int level = 0;  // the number written before "^"
    int limit = 0;  // moves below 60, otherwise seconds
    bool timeMode = false;
    int colourCount = 0;
    std::vector<LevelTarget> targets;  // every item, in the order written
    int starScore = 0;

    // What the items amount to, a code written twice keeping the last item's values.
    int targetCount[kTargetKinds];  // -1 when the code is not listed (code 0 stays -1)
    bool hasScoreTarget = false;
    int targetScore = 0;
    int numberMax = 0;
    bool blNumberLink = false;
    int numberMin24 = 0;
    int numberMax24 = 0;
};

// Fills `out` from "level^limit#colours|targets@star"; false (with a logged reason) on any
// malformed field, a colour count outside 3..6, a colour target beyond the colour count, an
// unknown code or a 24 item whose max is not above its min. The reason also goes to `reason`
// when given.
bool parseLevelRules(std::string_view rule, LevelRules& out, std::string* reason = nullptr);

struct LevelCell {
    int x = 0;
    int y = 0;
    int v = 0;  // the load value (1 fixed, 2 random piece, ...)
    constexpr bool operator==(const LevelCell&) const = default;
};

// "x|y|v^x|y|v..." in order; empty (with a logged reason) when a cell is malformed, off the
// 9 x 27 board or listed twice, or when the string is empty; the reason also to `reason`.
std::vector<LevelCell> parseLevelCells(std::string_view cells, std::string* reason = nullptr);

// The built-in tables for level 1..121.
bool levelRulesFor(int level, LevelRules& out);
std::vector<LevelCell> levelCellsFor(int level);
