// Every built-in rule string against the level table, item by item.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/board/LevelRules.h"
#include "game/board/LevelTables.h"

namespace {

// One expected level, typed out apart from the rule strings so that a slip in either shows up as a
// mismatch. The limit is a number of moves or, from 60 up, of seconds; star is the score written
// after the @ in the rule string.
struct Row {
    int level, limit, colours, star;
    std::vector<LevelTarget> targets;
};

// level, limit, colours, star score, targets {code, count, extra1, extra2} in written order.
const Row kRows[] = {
    {1, 15, 3, 1000, {{0, 1000, 0, 0}}},
    {2, 16, 3, 1100, {{0, 2100, 0, 0}}},
    {3, 18, 4, 950, {{14, 0, 0, 0}}},
    {4, 48, 4, 850, {{14, 0, 0, 0}}},
    {5, 38, 4, 2000, {{1, 15, 0, 0}, {2, 15, 0, 0}, {3, 15, 0, 0}}},
    {6, 35, 5, 2500, {{1, 20, 0, 0}, {2, 20, 0, 0}, {3, 20, 0, 0}, {4, 20, 0, 0}}},
    {7, 34, 5, 3800, {{1, 25, 0, 0}, {2, 25, 0, 0}, {3, 25, 0, 0}, {4, 25, 0, 0}}},
    {8, 35, 4, 1724, {{17, 0, 0, 0}}},
    {9, 43, 4, 1945, {{17, 0, 0, 0}}},
    {10, 34, 5, 2290, {{17, 0, 0, 0}}},
    {11, 28, 5, 1000, {{18, 0, 0, 0}}},
    {12, 38, 5, 2800, {{1, 30, 0, 0}, {2, 30, 0, 0}, {3, 30, 0, 0}}},
    {13, 35, 5, 3250, {{1, 26, 0, 0}, {2, 26, 0, 0}}},
    {14, 45, 5, 3300, {{1, 30, 0, 0}, {2, 30, 0, 0}, {3, 30, 0, 0}}},
    {15, 38, 4, 2200, {{14, 0, 0, 0}}},
    {16, 30, 5, 2100, {{18, 0, 0, 0}}},
    {17, 20, 4, 890, {{23, 0, 20, 0}}},
    {18, 28, 4, 1200, {{23, 0, 20, 1}}},
    {19, 35, 5, 2300, {{14, 0, 0, 0}}},
    {20, 45, 5, 3900, {{17, 0, 0, 0}}},
    {21, 23, 4, 2100, {{17, 0, 0, 0}}},
    {22, 38, 5, 4200, {{17, 0, 0, 0}}},
    {23, 35, 5, 3495, {{17, 0, 0, 0}}},
    {24, 20, 5, 1514, {{17, 0, 0, 0}}},
    {25, 22, 5, 2285, {{17, 0, 0, 0}}},
    {26, 40, 5, 3800, {{18, 0, 0, 0}}},
    {27, 50, 5, 3600, {{17, 0, 0, 0}}},
    {28, 30, 4, 3200, {{17, 0, 0, 0}, {1, 30, 0, 0}}},
    {29, 16, 4, 1200, {{19, 0, 0, 0}}},
    {30, 20, 4, 2700, {{1, 25, 0, 0}, {2, 25, 0, 0}, {3, 25, 0, 0}, {4, 25, 0, 0}}},
    {31, 15, 4, 2150, {{1, 20, 0, 0}, {2, 20, 0, 0}, {3, 20, 0, 0}, {4, 20, 0, 0}}},
    {32, 21, 4, 2300, {{17, 0, 0, 0}}},
    {33, 30, 4, 2850, {{1, 35, 0, 0}, {2, 35, 0, 0}}},
    {34, 56, 5, 4500, {{18, 0, 0, 0}}},
    {35, 25, 6, 1600, {{17, 0, 0, 0}}},
    {36, 26, 5, 2900, {{17, 0, 0, 0}}},
    {37, 38, 5, 3000, {{14, 0, 0, 0}, {2, 30, 0, 0}}},
    {38, 44, 5, 2900, {{14, 0, 0, 0}, {1, 25, 0, 0}}},
    {39, 50, 4, 6000, {{21, 8, 0, 0}}},
    {40, 50, 4, 4525, {{18, 0, 0, 0}}},
    {41, 45, 4, 4500, {{17, 0, 0, 0}}},
    {42, 54, 5, 4300, {{17, 0, 0, 0}}},
    {43, 50, 4, 6800, {{17, 0, 0, 0}, {2, 28, 0, 0}}},
    {44, 54, 4, 8332, {{17, 0, 0, 0}, {3, 30, 0, 0}}},
    {45, 35, 5, 4500, {{17, 0, 0, 0}}},
    {46, 40, 5, 3600, {{18, 0, 0, 0}, {1, 20, 0, 0}, {2, 20, 0, 0}}},
    {47, 31, 5, 2500, {{0, 4000, 0, 0}}},
    {48, 40, 5, 5000, {{17, 0, 0, 0}}},
    {49, 47, 5, 3400, {{17, 0, 0, 0}}},
    {50, 18, 5, 2700, {{17, 0, 0, 0}}},
    {51, 25, 5, 2000, {{23, 0, 18, 1}, {23, 0, 18, 1}}},
    {52, 18, 5, 2040, {{23, 0, 22, 1}, {23, 0, 22, 1}}},
    {53, 28, 5, 2000, {{23, 0, 25, 1}, {23, 0, 25, 1}}},
    {54, 50, 5, 3580, {{17, 0, 0, 0}}},
    {55, 48, 5, 2500, {{17, 0, 0, 0}}},
    {56, 52, 4, 3300, {{17, 0, 0, 0}}},
    {57, 38, 4, 2800, {{17, 0, 0, 0}, {1, 20, 0, 0}}},
    {58, 40, 5, 4800, {{18, 0, 0, 0}}},
    {59, 46, 4, 2790, {{21, 5, 0, 0}}},
    {60, 28, 5, 3200, {{17, 0, 0, 0}, {2, 35, 0, 0}}},
    {61, 30, 6, 1800, {{23, 0, 28, 0}}},
    {62, 35, 5, 3000, {{17, 0, 0, 0}}},
    {63, 45, 5, 3100, {{17, 0, 0, 0}}},
    {64, 42, 5, 2400, {{17, 0, 0, 0}, {1, 20, 0, 0}}},
    {65, 22, 5, 2100, {{17, 0, 0, 0}}},
    {66, 49, 5, 4800, {{17, 0, 0, 0}}},
    {67, 35, 5, 2800, {{23, 0, 20, 1}, {23, 0, 20, 1}, {23, 0, 20, 1}, {23, 0, 20, 1}}},
    {68, 48, 5, 5200, {{17, 0, 0, 0}, {1, 38, 0, 0}}},
    {69, 52, 5, 5500, {{17, 0, 0, 0}}},
    {70, 50, 4, 4500, {{18, 0, 0, 0}}},
    {71, 31, 5, 2350, {{19, 0, 0, 0}}},
    {72, 25, 5, 2500, {{23, 0, 40, 1}}},
    {73, 50, 5, 3800, {{17, 0, 0, 0}}},
    {74, 30, 5, 3200, {{17, 0, 0, 0}}},
    {75, 40, 5, 2800, {{17, 0, 0, 0}}},
    {76, 55, 5, 2500, {{23, 0, 30, 1}, {23, 0, 30, 1}, {23, 0, 30, 1}, {23, 0, 30, 1}}},
    {77, 28, 5, 2000, {{23, 0, 38, 1}}},
    {78, 30, 4, 2300, {{17, 0, 0, 0}}},
    {79, 45, 5, 4600, {{17, 0, 0, 0}, {1, 28, 0, 0}}},
    {80, 22, 5, 2800, {{23, 0, 20, 1}, {23, 0, 20, 1}, {23, 0, 20, 1}}},
    {81, 50, 6, 3200, {{17, 0, 0, 0}}},
    {82, 30, 5, 4300, {{17, 0, 0, 0}}},
    {83, 30, 4, 2288, {{17, 0, 0, 0}}},
    {84, 38, 5, 3800, {{23, 0, 30, 1}, {23, 0, 30, 1}, {23, 0, 30, 1}}},
    {85, 42, 5, 4200, {{17, 0, 0, 0}, {2, 30, 0, 0}, {3, 30, 0, 0}}},
    {86, 30, 5, 3200, {{1, 30, 0, 0}, {2, 30, 0, 0}, {3, 30, 0, 0}}},
    {87, 45, 5, 3200, {{23, 0, 30, 1}, {23, 0, 30, 1}}},
    {88, 40, 5, 3500, {{21, 8, 0, 0}}},
    {89, 50, 5, 4200, {{17, 0, 0, 0}}},
    {90, 25, 5, 3200, {{1, 30, 0, 0}, {2, 30, 0, 0}, {3, 30, 0, 0}}},
    {91, 52, 5, 5500, {{17, 0, 0, 0}, {2, 30, 0, 0}, {3, 30, 0, 0}}},
    {92, 50, 5, 3800, {{17, 0, 0, 0}, {2, 32, 0, 0}, {1, 32, 0, 0}}},
    {93, 24, 5, 2200, {{19, 0, 0, 0}}},
    {94, 30, 5, 2800, {{17, 0, 0, 0}, {2, 25, 0, 0}}},
    {95, 24, 5, 2240, {{23, 0, 30, 1}}},
    {96, 35, 5, 3000, {{1, 28, 0, 0}, {2, 28, 0, 0}, {3, 28, 0, 0}, {4, 28, 0, 0}}},
    {97, 45, 5, 4600, {{17, 0, 0, 0}}},
    {98, 48, 5, 4268, {{18, 0, 0, 0}}},
    {99, 42, 6, 3820, {{1, 30, 0, 0}, {2, 30, 0, 0}, {3, 30, 0, 0}, {4, 30, 0, 0}}},
    {100, 50, 5, 4000, {{18, 0, 0, 0}}},
    {101, 54, 5, 3850, {{19, 0, 0, 0}}},
    {102, 38, 5, 2826, {{17, 0, 0, 0}}},
    {103, 56, 5, 4000, {{17, 0, 0, 0}}},
    {104, 55, 5, 4200, {{17, 0, 0, 0}}},
    {105, 240, 5, 4500, {{17, 0, 0, 0}}},
    {106, 25, 5, 2000, {{23, 0, 22, 1}, {23, 0, 22, 1}}},
    {107, 50, 6, 3400, {{17, 0, 0, 0}, {1, 40, 0, 0}}},
    {108, 40, 5, 3480, {{17, 0, 0, 0}, {1, 38, 0, 0}, {2, 38, 0, 0}}},
    {109, 250, 5, 4845, {{17, 0, 0, 0}, {2, 40, 0, 0}}},
    {110, 25, 5, 3800, {{17, 0, 0, 0}, {1, 20, 0, 0}, {2, 20, 0, 0}, {3, 20, 0, 0}}},
    {111, 26, 5, 2800, {{18, 0, 0, 0}, {1, 20, 0, 0}}},
    {112, 40, 5, 4200, {{17, 0, 0, 0}, {2, 28, 0, 0}}},
    {113, 45, 5, 3850, {{17, 0, 0, 0}, {1, 28, 0, 0}, {2, 28, 0, 0}, {3, 28, 0, 0}}},
    {114, 35, 5, 3250, {{1, 36, 0, 0}, {2, 36, 0, 0}, {3, 36, 0, 0}, {4, 36, 0, 0}}},
    {115, 58, 5, 4000, {{23, 0, 30, 1}, {23, 0, 30, 1}, {23, 0, 30, 1}}},
    {116, 28, 5, 2200, {{23, 0, 30, 1}, {23, 0, 30, 1}}},
    {117, 50, 5, 3150, {{23, 0, 40, 1}}},
    {118, 25, 6, 1500, {{17, 0, 0, 0}}},
    {119, 35, 5, 2000, {{17, 0, 0, 0}}},
    {120, 52, 5, 4000, {{17, 0, 0, 0}, {2, 20, 0, 0}}},
    {121, 35, 5, 3600, {{1, 30, 0, 0}, {2, 30, 0, 0}, {3, 30, 0, 0}, {4, 30, 0, 0}}},
};

// Checks the parser in two stages: first the items exactly as written, then the summary fields
// that are derived from them.
TEST(LevelData, EveryRowParsesToItsTableEntry) {
    // Pins the table to one row per level. Without it, a deleted row would simply go unchecked.
    ASSERT_EQ(std::size(kRows), 121u);
    for (const Row& row : kRows) {
        // Levels count from 1 and the table from 0. The trace prints the rule string itself, which
        // makes a failure readable without looking it up.
        SCOPED_TRACE(LevelData[row.level - 1]);
        LevelRules rules;
        ASSERT_TRUE(levelRulesFor(row.level, rules));
        EXPECT_EQ(rules.level, row.level);
        EXPECT_EQ(rules.limit, row.limit);
        // The time mode is not written in the string but follows from the size of the limit. The
        // largest move limit in the table is 58, at level 115, and the two timed levels have 240
        // and 250, so no row lies near the threshold.
        EXPECT_EQ(rules.timeMode, row.limit >= 60);
        EXPECT_EQ(rules.colourCount, row.colours);
        EXPECT_EQ(rules.starScore, row.star);
        // Must be an ASSERT, because the loop below indexes both lists with the same i.
        ASSERT_EQ(rules.targets.size(), row.targets.size());
        for (size_t i = 0; i < row.targets.size(); ++i) {
            EXPECT_EQ(rules.targets[i].code, row.targets[i].code);
            EXPECT_EQ(rules.targets[i].count, row.targets[i].count);
            EXPECT_EQ(rules.targets[i].extra1, row.targets[i].extra1);
            EXPECT_EQ(rules.targets[i].extra2, row.targets[i].extra2);
        }
        // What the items amount to: the last item of each code wins.
        int expected[kTargetKinds];
        // -1 means that the kind is no target at all. That differs from 0: level 3 lists code 14
        // with count 0, which switches the target on.
        for (int& c : expected) c = -1;
        bool score = false;
        for (const auto& t : row.targets) {
            // Code 0 is the score target. Its count goes to targetScore and expected[0] stays at
            // -1. The star score is separate: level 2 has a target of 2100 and a star score of
            // 1100.
            if (t.code == 0) {
                score = true;
                EXPECT_EQ(rules.targetScore, t.count);
            } else {
                // Plain assignment, so a repeated code overwrites and does not add up. The code is
                // used as an index and has to be below kTargetKinds.
                expected[t.code] = t.count;
            }
            // Code 23 carries its data in the two extras: level 18 has 20 and 1, which gives
            // numberMax 20 and blNumberLink true. The rules hold just one such pair, so this check
            // passes for several items only when they agree, as they do in each row here.
            if (t.code == 23) {
                EXPECT_EQ(rules.numberMax, t.extra1);
                EXPECT_EQ(rules.blNumberLink, t.extra2 != 0);
            }
        }
        EXPECT_EQ(rules.hasScoreTarget, score);
        // Runs over every kind, so a count set for a code that the row doesn't list fails too.
        for (int k = 0; k < kTargetKinds; ++k) EXPECT_EQ(rules.targetCount[k], expected[k]) << k;
    }
}

// Comparing whole sets catches both a level that wrongly became timed and one of the two that
// stopped being so. A new level with a limit of 60 or more has to be added here.
TEST(LevelData, OnlyLevels105And109CountSeconds) {
    std::set<int> timed;
    for (int level = 1; level <= 121; ++level) {
        LevelRules rules;
        ASSERT_TRUE(levelRulesFor(level, rules));
        if (rules.timeMode) timed.insert(level);
    }
    EXPECT_EQ(timed, (std::set<int>{105, 109}));
}

TEST(LevelData, GivenExamples) {
    // Spells out the format on one full example: level 5, limit 38, 4 colours, then the targets as
    // code:count separated by commas, 15 each of codes 1, 2 and 3, and the star score 2000 at the
    // end.
    EXPECT_STREQ(LevelData[4], "5^38#4|1:15,2:15,3:15@2000");
    // Index 104 is level 105, whose limit of 240 puts it in time mode.
    EXPECT_STREQ(LevelData[104], "105^240#5|17:0@4500");
    LevelRules one;
    // ASSERT, since the checks below mean nothing if the string did not parse.
    ASSERT_TRUE(levelRulesFor(1, one));
    EXPECT_EQ(one.limit, 15);
    EXPECT_FALSE(one.timeMode);
    EXPECT_EQ(one.colourCount, 3);
    EXPECT_TRUE(one.hasScoreTarget);
    EXPECT_EQ(one.targetScore, 1000);
    EXPECT_EQ(one.starScore, 1000);
    EXPECT_EQ(one.targetCount[0], -1);  // the score target is not a counted kind
}

// Level 67 repeats the same item four times. The list keeps all four, while the derived fields
// hold the values of one: the count is 0 and the maximum is 20, not 80.
TEST(LevelData, FourNumberItemsSetTheTargetOnce) {
    LevelRules rules;
    ASSERT_TRUE(levelRulesFor(67, rules));
    EXPECT_EQ(rules.targets.size(), 4u);
    // Level 67 has no code other than 23, so ModeCount has to be 23 for this entry to be 0 and not
    // -1.
    EXPECT_EQ(rules.targetCount[ModeCount], 0);
    EXPECT_EQ(rules.numberMax, 20);
    EXPECT_TRUE(rules.blNumberLink);
    // Reuses the object on purpose-built ground: it still holds level 67, so blNumberLink must go
    // from true back to false. The parse has to overwrite old values, not just add to them.
    ASSERT_TRUE(levelRulesFor(17, rules));
    EXPECT_EQ(rules.numberMax, 20);
    EXPECT_FALSE(rules.blNumberLink);
}

// The tables are indexed by enum value, so inserting or reordering an enumerator without the same
// change in its table would pair a tool or colour with the wrong picture name.
TEST(LevelData, NameTables) {
    EXPECT_STREQ(strDaoJuTiShi[DjNone], "");
    EXPECT_STREQ(strDaoJuTiShi[Heng], "dj_heng.png");
    EXPECT_STREQ(strDaoJuTiShi[ZhouWeiBian], "dj_zhouweibian.png");
    EXPECT_STREQ(strDaoJuTiShi[LianJie], "dj_lianjie.png");
    const char* colours[] = {"",
                             "tie_pink.png",
                             "tie_red.png",
                             "tie_green.png",
                             "tie_yellow.png",
                             "tie_blue.png",
                             "tie_purple.png"};
    // Index 0 stands for no colour, and 1 to 6 are the colour numbers that the board uses.
    // EXPECT_STREQ compares the text; EXPECT_EQ would compare only the pointers.
    for (int i = 0; i < 7; ++i) EXPECT_STREQ(csb_XiaoChu[i], colours[i]);
}

}  // namespace
