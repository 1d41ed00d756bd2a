// The level tool on the shipped levels (check passes, stats are exact) and on broken fixtures.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/resources/Image.h"
#include "game/support/ToolRun.h"

namespace {

ToolRun runTool(const std::string& args) {
    return runCommand(std::string(QUENLAR_BINARY_DIR) + "/quenlar-levels " + args);
}

const std::string kData = QUENLAR_TEST_DATA "/levels";
const std::string kSourceMaps = QUENLAR_TEST_DATA "/../../assets/level";

TEST(LevelChecker, ShippedLevelsPass) {
    // Both the copied maps the game loads and the authored ones in the source tree.
    for (std::string maps : {std::string(QUENLAR_RES_DIR) + "/level", kSourceMaps}) {
        ToolRun run = runTool("--maps " + maps + " check");
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find("321 levels OK (200 generated)"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("awaiting redesign"), std::string::npos) << run.out;
    }
}

TEST(LevelChecker, ALevelAwaitingRedesignWarnsInsteadOfFailing) {
    // A full row of lines under the top row seals level 5; listed, its fault is a warning.
    ToolRun run = runTool("--awaiting 5 --maps " + kData + "/sealed-by-lines --level 5 check");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("level 5: 29 of 49 piece cells cannot be refilled while the starting "
                           "obstacles and lines stand: (1, 0) (1, 1) (1, 2) (1, 3)"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("(awaiting redesign)"), std::string::npos) << run.out;
}

TEST(LevelChecker, BrokenFixturesFailNamingLevelAndCell) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--cells {data}/cell-out-of-bounds.txt --level 9 check",
         "level 9: cell (8, 0): column outside 0..7"},
        {"--cells {data}/target-without-obstacles.txt --level 8 check",
         "level 8: target 17 asks for land"},
        {"--maps {data}/line-below-row0 --level 8 check",
         "level 8: cell (3, 0): heng tile 25 sets a line below row 0"},
        {"--maps {data}/portal-off-board --level 39 check",
         "level 39: objdown cell (0, 6): not on the board"},
        {"--maps {data}/no-such-dir --level 5 check", "level 5: "},
        // A full row of lines under the top row seals rows 0-4 from the refill.
        {"--maps {data}/sealed-by-lines --level 5 check",
         "level 5: 29 of 49 piece cells cannot be refilled while the starting obstacles and "
         "lines stand: (1, 0) (1, 1) (1, 2) (1, 3)"},
        // Pockets of one or two pieces between mud: no room for chains of three.
        {"--cells {data}/pockets-between-mud.txt --level 40 check",
         "level 40: the largest region of pieces a chain can take and the refill keeps supplied "
         "has 12 cells; 4 colours need 16"},
        // Land under ice walled in on every side: no chain clears beside it, none over it.
        {"--cells {data}/target-out-of-reach.txt --level 64 check",
         "level 64: cell (0, 3): its land is a target no chain can reach"},
        // Every level its own drawing: no copied or mirrored board, no sixth all-land board.
        {"--cells {data}/copied-board.txt check",
         "level 65: 8 obstacle cells the same as level 118 (of 8 and 8)"},
        {"--cells {data}/mirrored-board.txt check",
         "level 65: the same playable shape as level 118"},
        {"--cells {data}/sixth-land-board.txt check",
         "level 57: one of 6 boards with land under nearly every piece (a handful, 5, may be): 57 "
         "63 91 105 109 113"},
        {"--cells {data}/card-without-its-piece.txt --level 59 check",
         "level 59: objhelp card help_drop.png shows what the board does not have"},
        // A help chain dipping onto land under ice: the ice stops the chain.
        {"--maps {data}/help-under-ice --level 22 check",
         "level 22: objhelp cell (3, 3): not a linkable piece cell"},
        {"--maps {data}/picture-on-score-level --level 2 check",
         "level 2: objhide picture \"hide_lantern\" on a score-target level"},
        // A level awaiting redesign whose fault is gone must come off the list.
        {"--awaiting 15 --level 15 check",
         "level 15: listed as awaiting redesign but passes every playable rule"},
    };
    for (const Case& c : cases) {
        std::string args = c.args;
        if (args.find("{data}") != std::string::npos) args.replace(args.find("{data}"), 6, kData);
        ToolRun run = runTool(args);
        EXPECT_EQ(run.status, 1) << args << "\n" << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << args << "\n" << run.out;
    }
}

// generate and limits take their options strictly, as the other commands do: exit 2 and one
// line, nothing played.
TEST(LevelChecker, GenerateRefusesWhatItDoesNotTake) {
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"generate", "generate needs a generated level from 121 to 999"},
        {"generate 120", "generate needs a generated level from 121 to 999"},
        {"generate 1000", "generate needs a generated level from 121 to 999"},
        {"generate 121 122", "122"},
        {"generate 121 --difficulty 4", "--difficulty needs a win share from 5 to 95"},
        {"generate 121 --difficulty 50 --difficulty 40", "--difficulty"},
        {"generate 121 --out", "--out needs a folder"},
        {"generate 121 --jobs 0", "--jobs needs a count of jobs from 1 to 64"},
        {"check --difficulty 50", "--difficulty is not an option of check"},
        {"limits", "limits needs a file"},
        {"limits table.cpp --out here", "--out is not an option of limits"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(c.args);
        EXPECT_EQ(run.status, 2) << c.args << "\n" << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.args << "\n" << run.out;
        EXPECT_EQ(run.out.find("draw"), std::string::npos) << c.args << "\n" << run.out;
    }
}

// The refill's reach is the game's fall rules: a cell under a cell nothing refills is closed
// above, so a piece beside it slides in (the play's columnClosedAbove), and only the cell under
// the fixed cells is starved. The tool's own copy of the rules called the three under it
// starved too.
TEST(LevelChecker, TheRefillReachesWhatTheGamesFallReaches) {
    ToolRun run = runTool("--cells " + kData + "/under-a-starved-cell.txt --level 1 check");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("level 1: cell (2, 3): no fall, slide or portal can ever refill it"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("check: 1 refill fault(s)"), std::string::npos) << run.out;
}

TEST(LevelChecker, StatsMatchTheTable) {
    ToolRun run = runTool("stats");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "cells 6491\nmin 25\nmax 72\n"
              "1 903\n2 3301\n3 194\n4 1098\n6 147\n7 27\n8 103\n9 63\n10 210\n"
              "17 18\n18 289\n19 97\n20 4\n36 37\n");
}

TEST(LevelChecker, ShowPrintsRulesAndBoardFromTheTop) {
    ToolRun run = runTool("show 17");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("rule     17^20#4|23:0:20:0@890"), std::string::npos) << run.out;
    // row 1 of level 17: the number piece at column 3 between fixed cells at 1 and 6
    EXPECT_NE(run.out.find("  1  . # o N o o # . ."), std::string::npos) << run.out;
    EXPECT_LT(run.out.find("  7 "), run.out.find("  0 "));
}

// The contact sheet draws each cell as the level model reads its value: ice of strength 1 (5),
// link ice alone (11, 12) and over land (13-16) each look unlike a plain piece (2) and unlike
// one another. Level 4 has no lines or map objects over its thumbnail.
TEST(LevelChecker, RenderDrawsEveryLayerOfACell) {
    const int values[] = {2, 5, 6, 11, 12, 13, 14, 15, 16};
    std::string cells;
    // Appended piece by piece: gcc 12 warns (-Wrestrict) about a literal plus a temporary.
    for (int x = 0; x < 9; ++x) {
        if (x) cells += '^';
        cells += std::to_string(x);
        cells += "|0|";
        cells += std::to_string(values[x]);
    }
    const std::string dir = std::string(QUENLAR_BINARY_DIR) + "/test-data";
    const std::string file = dir + "/render-cells.txt", png = dir + "/render-cells.png";
    std::filesystem::create_directories(dir);
    std::ofstream(file) << "4|" << cells << "\n";
    const ToolRun run = runTool("--cells " + file + " render " + png);
    ASSERT_EQ(run.status, 0) << run.out;
    std::ifstream in(png, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    engine::Image sheet;
    ASSERT_TRUE(sheet.initWithImageData(bytes.data(), bytes.size()));
    // Level 4 is the fourth thumbnail of the first row (131 px wide); its row 0 starts 7 px in
    // and 134 px down, 13 px a cell.
    // Blocks kept as strings: gcc 12 warns (-Wstringop-overread) on comparing byte vectors.
    std::map<std::string, int> seen;
    for (int x = 0; x < 9; ++x) {
        std::string block;
        for (int y = 1; y < 12; ++y) {
            const std::size_t row = std::size_t(134 + y) * sheet.width();
            const std::size_t at = (row + 3 * 131 + 7 + x * 13 + 1) * 4;
            block.insert(block.end(), sheet.rgba().begin() + at, sheet.rgba().begin() + at + 44);
        }
        const auto [it, fresh] = seen.emplace(block, values[x]);
        EXPECT_TRUE(fresh) << "value " << values[x] << " is drawn as value " << it->second;
    }
    std::remove(file.c_str());
    std::remove(png.c_str());
}

}  // namespace
