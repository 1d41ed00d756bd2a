// The difficulty curve's rules over per-level win rates: a curve that holds, and each rule
// broken on its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CurveRules.h"

namespace {

// A curve that keeps every rule: 1-10 at 95, then falling steadily from 78 to 28 with a
// breather 20 points above its neighbour every fifth level; the target bot at 60.
std::vector<CurveLevel> holdingCurve() {
    std::vector<CurveLevel> levels;
    for (int level = 1; level <= 120; ++level) {
        double rate = level <= 10 ? 95 : 78 - 50.0 * (level - 11) / 109;
        if (level > 10 && level % 5 == 0) rate += 20;
        CurveLevel l;
        l.level = level;
        l.casualPlays = l.targetPlays = 1000;
        l.casualWins = int(rate * 10 + 0.5);
        l.targetWins = 600;
        levels.push_back(l);
    }
    return levels;
}

bool brokenWith(const CurveVerdict& v, const std::string& what) {
    for (const std::string& b : v.broken)
        if (b.find(what) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(CurveRules, AHoldingCurveAndEachRuleBroken) {
    const CurveVerdict holds = checkCurve(holdingCurve());
    EXPECT_TRUE(holds.broken.empty()) << holds.broken.front();
    ASSERT_EQ(holds.table.size(), 13u);
    EXPECT_NE(holds.table[1].find("1-10 "), std::string::npos) << holds.table[1];

    struct Case {
        const char* name;
        std::function<void(std::vector<CurveLevel>&)> change;  // levels[i] is level i + 1
        const char* broken;
    };
    const Case cases[] = {
        {"a first-steps level at 80", [](auto& l) { l[3].casualWins = 800; },
         "level 4 at 80.0 %, under 90 %"},
        {"a level at 10", [](auto& l) { l[60].casualWins = 100; },
         "level 61 at 10.0 %, under 15 %"},
        {"the expert under 40", [](auto& l) { l[99].targetWins = 350; },
         "level 100: the target bot at 35.0 %"},
        {"no breather at 85", [](auto& l) { l[84].casualWins -= 200; },
         "six levels without a breather"},
        {"a band above the one before",
         [](auto& l) {
             for (int i = 50; i < 60; ++i) l[i].casualWins += 150;
         },
         "band 51-60 at"},
        {"the last band too easy",
         [](auto& l) {
             for (int i = 110; i < 120; ++i) l[i].casualWins += 100;
         },
         "band 111-120 at"},
    };
    for (const Case& c : cases) {
        std::vector<CurveLevel> levels = holdingCurve();
        c.change(levels);
        EXPECT_TRUE(brokenWith(checkCurve(levels), c.broken)) << c.name;
    }
}
