// Rule-string and cell-string grammar: the split forms, later items winning, malformed input.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/board/LevelRules.h"
#include "game/board/LevelTables.h"

namespace {

using Pieces = std::vector<std::string>;

// Checks the text grammars that describe levels: the split helpers first, then whole rule strings,
// then the cell strings that place pieces on the board. A rule reads as
// level^limit#colours|code:count,...@star score, and a cell list as x|y|v items joined by ^. The
// parsing tests pass a string and read back the filled LevelRules or cell vector, while the
// failure tests also hold a LogCapture and look for a fragment of the logged reason. levelRulesFor
// and levelCellsFor start from a level number and the stored tables instead of a literal string.
TEST(Split, CutsAtEverySeparatorKeepingEmptyPieces) {
    EXPECT_EQ(split("a^b", "^"), (Pieces{"a", "b"}));
    EXPECT_EQ(split("a^^b", "^"), (Pieces{"a", "", "b"}));
    EXPECT_EQ(split("a^", "^"), (Pieces{"a", ""}));
    EXPECT_EQ(split("", "^"), (Pieces{""}));
    EXPECT_EQ(split("a::b", "::"), (Pieces{"a", "b"}));
    EXPECT_EQ(split("5^38#4|1:15@2000", "@"), (Pieces{"5^38#4|1:15", "2000"}));
    EXPECT_EQ(split("abc", ""), Pieces{});
}

TEST(Split, BetweenTwoSeparators) {
    const char* rule = "5^38#4|1:15,2:15,3:15@2000";
    EXPECT_EQ(split(rule, "^", "#"), (Pieces{"38"}));
    EXPECT_EQ(split(rule, "#", "|"), (Pieces{"4"}));
    EXPECT_EQ(split(rule, '|', '@'), (Pieces{"1:15", "2:15", "3:15"}));
    // Nothing between the two marks still counts as one empty piece. An empty result therefore
    // means that a mark is missing or out of order, as the next checks show.
    EXPECT_EQ(split("x|@", '|', '@'), (Pieces{""}));
    EXPECT_EQ(split("5^38", '^', '#'), Pieces{});
    EXPECT_EQ(split("5#38", '^', '#'), Pieces{});
    EXPECT_EQ(split("#1^", '^', '#'), Pieces{});  // close before open
    // The whole separator has to match: a single ^ in the rule does not satisfy "^^".
    EXPECT_EQ(split(rule, "^^", "#"), Pieces{});
}

TEST(LevelRules, ACodeWrittenTwiceKeepsTheLast) {
    LevelRules rules;
    // Codes 23, 1 and 0 appear twice each. All six items stay in targets, but the per-code fields
    // hold the later values: 23:5:30:1 leaves count 5, maximum 30 and the flag set, 1:9 replaces
    // 1:4, and 0:250 replaces 0:100.
    ASSERT_TRUE(parseLevelRules("9^20#4|23:3:20:0,1:4,23:5:30:1,1:9,0:100,0:250@700", rules));
    EXPECT_EQ(rules.targets.size(), 6u);
    EXPECT_EQ(rules.targetCount[ModeCount], 5);
    EXPECT_EQ(rules.numberMax, 30);
    EXPECT_TRUE(rules.blNumberLink);
    EXPECT_EQ(rules.targetCount[1], 9);
    EXPECT_EQ(rules.targetScore, 250);
    // A code the rule does not mention reads -1, which keeps it apart from a written count of 0
    // such as 14:0 in the next test.
    EXPECT_EQ(rules.targetCount[2], -1);
}

TEST(LevelRules, ChainCountItemFields) {
    LevelRules rules;
    // In 24:3:2:7 the fields are count, minimum and maximum, in that order.
    ASSERT_TRUE(parseLevelRules("3^20#5|24:3:2:7,14:0@900", rules));
    EXPECT_EQ(rules.targetCount[ClearMacNumber], 3);
    EXPECT_EQ(rules.numberMin24, 2);
    EXPECT_EQ(rules.numberMax24, 7);
    EXPECT_EQ(rules.targetCount[Ice], 0);
    // The 900 after the @ is the star score. A score target comes from a code 0 item, and this
    // rule has none.
    EXPECT_FALSE(rules.hasScoreTarget);
}

TEST(LevelRules, SixtyIsTheFirstTimedLimit) {
    LevelRules rules;
    ASSERT_TRUE(parseLevelRules("1^59#3|0:1@1", rules));
    EXPECT_FALSE(rules.timeMode);
    // The same struct is parsed again, so the second rule must overwrite the limit mode left by
    // the first.
    ASSERT_TRUE(parseLevelRules("1^60#3|0:1@1", rules));
    EXPECT_TRUE(rules.timeMode);
}

TEST(LevelRules, MalformedRulesAreRejectedWithAReason) {
    struct Case {
        const char* rule;
        const char* reason;
    };
    // Several rows sit right at a limit: colour counts 2 and 7 lie just outside 3..6, code 30 is
    // one past the last code, and 24:2:5:5 fails because a maximum equal to the minimum is not
    // above it. 4:10 is refused because the level has three colours.
    const Case cases[] = {
        {"", "level number"},
        {"x^15#3|0:1@1", "level number"},
        {"1^#3|0:1@1", "limit"},
        {"1^0#3|0:1@1", "limit"},
        {"1^1 5#3|0:1@1", "limit"},
        {"1^15,16#3|0:1@1", "limit"},
        {"1^15#|0:1@1", "colour count"},
        {"1^15#7|0:1@1", "colour count not 3..6"},
        {"1^15#2|0:1@1", "colour count not 3..6"},
        {"1^15#3|@1", "code:count"},
        {"1^15#3|0:1,@1", "code:count"},
        {"1^15#3|0:1", "target list"},
        {"1^15#3|0@1", "code:count"},
        {"1^15#3|0:1:2@1", "number of fields"},
        {"1^15#3|23:0:20@1", "number of fields"},
        {"1^15#3|23:0:x:1@1", "extra field"},
        {"1^15#3|30:1@1", "0..29"},
        {"1^15#3|-1:1@1", "0..29"},
        {"1^15#3|1:-4@1", "negative"},
        {"1^15#3|4:10@1", "beyond the colour count"},
        {"1^15#3|24:2:5:5@1", "above its min"},
        {"1^15#3|0:1@", "star score"},
        {"1^15#3|0:1@1@2", "star score"},
        {"1^15#3|0:1@99999999999", "star score"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        engine::LogCapture log;
        LevelRules rules;
        // A leftover value that a failed parse has to clear. A parser that merely returned false
        // would leave 42 here.
        rules.limit = 42;
        EXPECT_FALSE(parseLevelRules(c.rule, rules));
        EXPECT_TRUE(log.contains(c.reason));
        EXPECT_EQ(rules.limit, 0);  // left empty, not half-filled
        EXPECT_TRUE(rules.targets.empty());
    }
}

TEST(LevelRules, LevelOutsideTheTable) {
    engine::LogCapture log;
    LevelRules rules;
    EXPECT_FALSE(levelRulesFor(0, rules));
    EXPECT_FALSE(levelRulesFor(122, rules));
    EXPECT_TRUE(log.contains("no level 122"));
}

TEST(LevelCells, GivenLevelStrings) {
    // Level 1 is a full 5 by 5 block, columns 2 to 6 and rows 0 to 4, with value 2 in all 25
    // cells.
    auto one = levelCellsFor(1);
    ASSERT_EQ(one.size(), 25u);
    for (const auto& cell : one) {
        EXPECT_GE(cell.x, 2);
        EXPECT_LE(cell.x, 6);
        EXPECT_GE(cell.y, 0);
        EXPECT_LE(cell.y, 4);
        EXPECT_EQ(cell.v, 2);
    }
    EXPECT_EQ(one.front(), (LevelCell{2, 0, 2}));
    EXPECT_EQ(one.back(), (LevelCell{6, 4, 2}));

    auto seventeen = levelCellsFor(17);
    int numbers = 0;
    for (const auto& cell : seventeen)
        if (cell.v == 36) {
            ++numbers;
            EXPECT_EQ(cell, (LevelCell{3, 1, 36}));
        }
    EXPECT_EQ(numbers, 1);

    auto thirtyNine = levelCellsFor(39);
    int drops = 0;
    for (const auto& cell : thirtyNine) {
        EXPECT_NE(cell.x, 1);
        EXPECT_NE(cell.x, 6);
        // The comparison adds 1 for a cell of value 20 and 0 for others.
        drops += cell.v == 20;
    }
    EXPECT_EQ(drops, 2);
    EXPECT_FALSE(levelCellsFor(3).empty());
}

TEST(LevelCells, MalformedCellsAreRejected) {
    struct Case {
        const char* cells;
        const char* reason;
    };
    // Column 9, row 27 and value 901 are each one past the highest accepted, as 8|26|1 and 4|3|900
    // pass in the next test. A trailing or doubled ^ leaves an empty item, which is not a cell.
    // The last row repeats position 0|0 with another value and is still refused.
    const Case cases[] = {
        {"", "empty"},
        {"1|2", "not x|y|v"},
        {"1|2|3|4", "not x|y|v"},
        {"1|2|3^", "not x|y|v"},
        {"1|2|3^^2|2|2", "not x|y|v"},
        {"a|2|3", "not x|y|v"},
        {"9|0|2", "off the"},
        {"0|27|2", "off the"},
        {"-1|0|2", "off the"},
        {"0|0|901", "value"},
        {"0|0|-1", "value"},
        {"0|0|2^1|0|2^0|0|3", "listed twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        engine::LogCapture log;
        // One bad item empties the whole list, even when the items before it were good.
        EXPECT_TRUE(parseLevelCells(c.cells).empty());
        EXPECT_TRUE(log.contains(c.reason));
    }
}

TEST(LevelCells, OrderAndValuesAsWritten) {
    // The cells are deliberately out of position order, so a parser that sorted them would fail
    // here.
    auto cells = parseLevelCells("8|26|1^0|0|19^4|3|900");
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0], (LevelCell{8, 26, 1}));
    EXPECT_EQ(cells[1], (LevelCell{0, 0, 19}));
    EXPECT_EQ(cells[2], (LevelCell{4, 3, 900}));
}

}  // namespace
