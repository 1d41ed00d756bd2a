// LevelBoard: the shipped levels read whole, line tiles, map objects, and what is left out.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/resources/FileUtils.h"
#include "engine/resources/TmxMap.h"
#include "game/board/LevelBoard.h"
#include "game/board/LevelValues.h"

namespace {

using Cells = std::vector<BoardCell>;

// A 9 x 27 map with the given tiles ({x, board row, id}) and objects in each group.
struct MapFixture {
    // Row 0 is the bottom row of the board, and x and row must lie inside the grid because layer()
    // indexes its array with them unchecked.
    struct Tile {
        int x, row;
        unsigned id;
    };
    // The first of the cells anchors the object, so the list must hold at least one. An empty
    // helpFile leaves the property out altogether, while an empty name is still written as an
    // empty attribute.
    struct Object {
        std::string group;
        Cells cells;
        std::string name;
        std::string helpFile;
    };
    std::vector<Tile> heng, shu;
    std::vector<Object> objects;

    // Cells without a tile stay 0, the id a map uses for no tile. If two tiles name one cell, the
    // later one wins.
    static std::string layer(const char* name, const std::vector<Tile>& tiles) {
        unsigned ids[kBoardRows][kBoardCols] = {};
        for (const Tile& t : tiles) ids[kBoardRows - 1 - t.row][t.x] = t.id;
        std::string csv;
        // One line after another, left to right. Each id but the very last gets a comma, so the
        // 243 ids carry 242 commas and no empty entry follows the last one.
        for (int t = 0; t < kBoardRows; ++t)
            for (int x = 0; x < kBoardCols; ++x)
                csv += std::to_string(ids[t][x]) +
                       (t + 1 < kBoardRows || x + 1 < kBoardCols ? "," : "");
        // The size is spelled out here, so it has to agree with kBoardCols and kBoardRows, which
        // set how many ids were written.
        return std::string("<layer name=\"") + name + "\" width=\"9\" height=\"27\"><data " +
               "encoding=\"csv\">" + csv + "</data></layer>";
    }
    // Points on cell centres, written as the map editor does: offsets from the first, y down.
    static std::string object(const Object& o) {
        // The half tile of 16 puts the point in the middle of its 32-pixel cell. A portal from (2,
        // 5) to (9, 4) starts at 80, 688 and gets the points "0,0 224,32 ", the second being 7
        // cells right and 1 down.
        const int x0 = 32 * o.cells[0].x + 16, y0 = 32 * (kBoardRows - 1 - o.cells[0].y) + 16;
        std::string points;
        for (const BoardCell& c : o.cells)
            points += std::to_string(32 * c.x + 16 - x0) + "," +
                      std::to_string(32 * (kBoardRows - 1 - c.y) + 16 - y0) + " ";
        std::string text = "<object name=\"" + o.name + "\" x=\"" + std::to_string(x0) + "\" y=\"" +
                           std::to_string(y0) + "\">";
        if (!o.helpFile.empty())
            text += "<properties><property name=\"HelpFileName\" value=\"" + o.helpFile +
                    "\"/></properties>";
        return text + "<polyline points=\"" + points + "\"/></object>";
    }
    // Tiles and objects are not checked here, so a test can also write a map the loader has to
    // turn down.
    std::unique_ptr<engine::TmxMap> parse() const {
        std::string text =
            "<?xml version=\"1.0\"?><map orientation=\"orthogonal\" width=\"9\" height=\"27\" "
            "tilewidth=\"32\" tileheight=\"32\">" +
            layer("heng", heng) + layer("shu", shu);
        // Groups come out in this fixed order whatever the order of the objects list, and objects
        // keep their list order within a group. An object whose group is none of these four is
        // silently dropped.
        for (const char* group : {"obj", "objdown", "objhide", "objhelp"}) {
            text += std::string("<objectgroup name=\"") + group + "\">";
            for (const Object& o : objects)
                if (o.group == group) text += object(o);
            text += "</objectgroup>";
        }
        return engine::TmxMap::parse(text + "</map>", ".");
    }
};

// The level number stands before the ^, the limit after it and the colour count after the #. The
// rejection cases below change one of these at a time.
const char* kRule = "1^15#3|0:1000@1000";
// Entries are column|row|value, joined by ^. These six fill columns 2 to 4 of rows 0 and 1, all
// with value 2.
const char* kCells = "2|0|2^3|0|2^4|0|2^2|1|2^3|1|2^4|1|2";

class LevelBoardTest : public ::testing::Test {
protected:
    // Runs before each test of this fixture, since loadLevelBoard finds the shipped files through
    // the search path. Tests that build their boards from strings use plain TEST and need no path.
    void SetUp() override { engine::FileUtils::getInstance()->addSearchPath(QUENLAR_RES_DIR); }
};

TEST_F(LevelBoardTest, EveryShippedLevelReadsWhole) {
    for (int level = 1; level <= 121; ++level) {
        const LevelBoard board = loadLevelBoard(level);
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_TRUE(board.rulesRead);
        EXPECT_TRUE(board.mapRead);
        // Level 1 has exactly 25 cells, so the bound cannot be raised.
        EXPECT_GE(board.cells.size(), 25u);
        // Adding one failure per rejection prints each reason, where a check that the list is
        // empty would only say that it is not.
        for (const LevelRejection& r : board.rejections) ADD_FAILURE() << r.why;
    }
}

TEST_F(LevelBoardTest, ShippedLevelsGiveTheirCellsLinesAndObjects) {
    const LevelBoard one = loadLevelBoard(1);
    EXPECT_EQ(one.rules.limit, 15);
    EXPECT_EQ(one.rules.targetScore, 1000);
    EXPECT_EQ(one.cells.size(), 25u);
    EXPECT_EQ(one.value(2, 0), kValuePiece);
    EXPECT_FALSE(one.hasCell(1, 0));
    // A column outside the grid is answered with kNoCell, so callers may ask about a neighbour
    // without a range check.
    EXPECT_EQ(one.value(-1, 0), LevelBoard::kNoCell);
    EXPECT_EQ(one.topRow(), 4);
    ASSERT_EQ(one.helpChains.size(), 2u);
    EXPECT_EQ(one.helpChains[1].file, "help_diagonal.png");
    EXPECT_EQ(one.helpChains[1].cells, (Cells{{6, 0}, {5, 1}, {6, 2}, {5, 3}}));

    // Level 13: unbreakable walls (tile 34) left of columns 2 and 6 in rows 0..3.
    const LevelBoard thirteen = loadLevelBoard(13);
    for (int row = 0; row <= 3; ++row) {
        EXPECT_EQ(thirteen.shu[2][row], 99) << row;
        EXPECT_EQ(thirteen.shu[6][row], 99) << row;
    }
    // The wall ends below row 4, and an upright tile leaves heng alone.
    EXPECT_EQ(thirteen.shu[2][4], 0);
    EXPECT_EQ(thirteen.heng[2][0], 0);

    // Level 39: each middle column jumps its fixed cell, and two portals feed each side tower.
    EXPECT_EQ(loadLevelBoard(39).portals, (std::vector<Cells>{{{2, 5}, {2, 3}},
                                                              {{5, 5}, {5, 3}},
                                                              {{2, 5}, {0, 4}},
                                                              {{3, 5}, {0, 4}},
                                                              {{5, 5}, {7, 4}},
                                                              {{4, 5}, {7, 4}}}));
    const LevelBoard hidden = loadLevelBoard(86);
    ASSERT_EQ(hidden.pictures.size(), 2u);
    EXPECT_EQ(hidden.pictures[1].name, "hide_lantern");
    EXPECT_EQ(hidden.pictures[1].cells, (Cells{{4, 4}, {5, 4}, {4, 5}, {5, 5}}));
    const LevelBoard road = loadLevelBoard(66);
    ASSERT_EQ(road.paths.size(), 1u);
    EXPECT_EQ(road.paths[0].size(), 18u);
}

TEST(LineTiles, EachIdSetsOneLayerWithItsStrength) {
    struct Case {
        unsigned id;
        LineTile heng, shu;
    };
    // Ids 24 to 35 form three runs of four with strengths 1, 2 and 99. Within a run come heng,
    // heng on both edges, shu, shu on both edges: 31 is 28 + 3, so shu, strength 2, both edges. 23
    // and 36 lie just outside and set nothing.
    const Case cases[] = {
        {0, {}, {}},           {23, {}, {}},         {24, {1, false}, {}},  {25, {1, true}, {}},
        {26, {}, {1, false}},  {27, {}, {1, true}},  {28, {2, false}, {}},  {31, {}, {2, true}},
        {32, {99, false}, {}}, {33, {99, true}, {}}, {34, {}, {99, false}}, {35, {}, {99, true}},
        {36, {}, {}},
    };
    // Both functions get each id, so an id of one layer must also come back as nothing from the
    // other.
    for (const Case& c : cases) {
        EXPECT_EQ(hengTile(c.id).strength, c.heng.strength) << c.id;
        EXPECT_EQ(hengTile(c.id).bothEdges, c.heng.bothEdges) << c.id;
        EXPECT_EQ(shuTile(c.id).strength, c.shu.strength) << c.id;
        EXPECT_EQ(shuTile(c.id).bothEdges, c.shu.bothEdges) << c.id;
    }
}

TEST(LevelBoardLines, BothEdgeTilesSetTheNextCellInsideTheGridOnly) {
    MapFixture fixture;
    // Neither (3, 4) nor (5, 0) is among the cells of kCells: lines are read for the whole grid,
    // not just for cells in play.
    fixture.heng = {{3, 4, 25}, {5, 0, 29}};
    fixture.shu = {{2, 1, 27}, {8, 1, 35}, {0, 3, 30}};
    const auto map = fixture.parse();
    ASSERT_NE(map, nullptr);
    const LevelBoard board = makeLevelBoard(1, kRule, kCells, map.get());
    EXPECT_EQ(board.heng[3][4], 1);
    EXPECT_EQ(board.heng[3][3], 1);  // the top edge of the cell below
    EXPECT_EQ(board.heng[5][0], 2);  // nothing below row 0
    EXPECT_EQ(board.shu[2][1], 1);
    EXPECT_EQ(board.shu[3][1], 1);   // the left edge of the cell to the right
    EXPECT_EQ(board.shu[8][1], 99);  // nothing right of column 8
    EXPECT_EQ(board.shu[0][3], 2);
    // Tile 30 has the same strength as a both-edges tile of its run but marks only its own left
    // edge, so the neighbour stays open.
    EXPECT_EQ(board.shu[1][3], 0);
    // An edge that would fall outside the grid is dropped quietly and does not count as a
    // rejection.
    EXPECT_TRUE(board.rejections.empty());
}

TEST(LevelBoardObjects, ObjectsOffTheGridOrWithGapsAreLeftOutWithAReason) {
    MapFixture fixture;
    fixture.objects = {
        {"objdown", {{2, 5}, {9, 4}}, "", ""},                // exit off the grid
        {"objdown", {{3, 5}, {3, 3}}, "", ""},                // kept
        {"obj", {{1, 1}, {2, 2}, {2, 1}}, "", ""},            // a diagonal road step
        {"objhelp", {{2, 0}, {3, 1}, {4, 1}}, "", "ok.png"},  // kept: diagonal and side
        {"objhelp", {{2, 0}, {4, 0}}, "", "gap.png"},         // skips a cell
        {"objhide", {{3, 0}, {4, 0}}, "hide_lantern", ""},    // kept
    };
    const auto map = fixture.parse();
    ASSERT_NE(map, nullptr);
    const LevelBoard board = makeLevelBoard(1, kRule, kCells, map.get());
    // The kept portal skips a row, as portal ends need not be neighbours. Roads and help chains
    // must go cell by cell.
    EXPECT_EQ(board.portals, (std::vector<Cells>{{{3, 5}, {3, 3}}}));
    // One bad step drops the whole road; its good part is not kept.
    EXPECT_TRUE(board.paths.empty());
    ASSERT_EQ(board.helpChains.size(), 1u);
    EXPECT_EQ(board.helpChains[0].file, "ok.png");
    ASSERT_EQ(board.pictures.size(), 1u);
    EXPECT_EQ(board.pictures[0].cells, (Cells{{3, 0}, {4, 0}}));
    // Reasons follow the group order of the map, so the road comes before the portal that is
    // listed ahead of it in the fixture. The number in a reason counts from 1 within its group and
    // includes kept objects, which makes gap.png objhelp object 2.
    ASSERT_EQ(board.rejections.size(), 3u);
    for (const LevelRejection& r : board.rejections) EXPECT_EQ(r.part, LevelRejection::Object);
    EXPECT_NE(board.rejections[0].why.find("obj object 1: (2, 2) is not a side neighbour"),
              std::string::npos)
        << board.rejections[0].why;
    EXPECT_NE(board.rejections[1].why.find("objdown object 1: point (9, 4) is off"),
              std::string::npos)
        << board.rejections[1].why;
    EXPECT_NE(board.rejections[2].why.find("objhelp object 2: (4, 0) is not a neighbour"),
              std::string::npos)
        << board.rejections[2].why;
}

TEST(LevelBoardRejections, TheRejectedPartAndItsReason) {
    struct Case {
        const char* rule;
        const char* cells;
        bool withMap;
        LevelRejection::Part part;
        const char* why;
    };
    // Each case spoils a single input and leaves the others good, so exactly one rejection is
    // expected and one part's failure must not spread to the next.
    const Case cases[] = {
        {"2^15#3|0:1000@1000", kCells, true, LevelRejection::Rules, "written as level 2"},
        {"1^15#8|0:1000@1000", kCells, true, LevelRejection::Rules, "colour count not 3..6"},
        {kRule, "2|0|2^2|0|3", true, LevelRejection::Cells, "cell 2 \"2|0|3\": cell listed twice"},
        {kRule, "2|27|2", true, LevelRejection::Cells, "off the 9 x 27 board"},
        {kRule, "", true, LevelRejection::Cells, "empty cell string"},
        {kRule, kCells, false, LevelRejection::Map, "no map"},
    };
    const auto map = MapFixture{}.parse();
    for (const Case& c : cases) {
        const LevelBoard board =
            makeLevelBoard(1, c.rule, c.cells, c.withMap ? map.get() : nullptr);
        SCOPED_TRACE(std::string(c.rule) + " / " + c.cells);
        ASSERT_EQ(board.rejections.size(), 1u);
        EXPECT_EQ(board.rejections[0].part, c.part);
        EXPECT_NE(board.rejections[0].why.find(c.why), std::string::npos)
            << board.rejections[0].why;
        // A limit of 15 stands in both bad rule strings, yet none of a rejected rule is kept.
        if (c.part == LevelRejection::Rules) {
            EXPECT_EQ(board.rules.limit, 0);
        }
        // For the cell listed twice this shows that the first, valid entry for (2, 0) is thrown
        // away with the rest.
        if (c.part == LevelRejection::Cells) {
            EXPECT_FALSE(board.hasCell(2, 0));
        }
    }
}

TEST(LevelValues, WhatEachValuePutsInItsCell) {
    struct Case {
        int value;
        bool piece;
        int land, ice, linkIce, mud;
    };
    // Values 3 to 16 combine layers: land 1 or 2 alone, then ice alone, then both, then the same
    // with linkIce in place of ice. So 9 is land 1 under ice 2, and 15 is land 1 with linkIce 2.
    // No value has both ice and linkIce, and mud comes without a piece.
    const Case cases[] = {
        {kValueFixed, false, 0, 0, 0, 0},
        {kValuePiece, true, 0, 0, 0, 0},
        {3, true, 1, 0, 0, 0},
        {4, true, 2, 0, 0, 0},
        {5, true, 0, 1, 0, 0},
        {6, true, 0, 2, 0, 0},
        {7, true, 1, 1, 0, 0},
        {8, true, 2, 1, 0, 0},
        {9, true, 1, 2, 0, 0},
        {10, true, 2, 2, 0, 0},
        {11, true, 0, 0, 1, 0},
        {12, true, 0, 0, 2, 0},
        {13, true, 1, 0, 1, 0},
        {14, true, 2, 0, 1, 0},
        {15, true, 1, 0, 2, 0},
        {16, true, 2, 0, 2, 0},
        {kValueMud1, false, 0, 0, 0, 1},
        {kValueMud2, false, 0, 0, 0, 2},
        {kValueMonster, false, 0, 0, 0, 0},
        {kValueNumber, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(holdsRandomPiece(c.value), c.piece) << c.value;
        EXPECT_EQ(landStrength(c.value), c.land) << c.value;
        EXPECT_EQ(iceStrength(c.value), c.ice) << c.value;
        EXPECT_EQ(linkIceStrength(c.value), c.linkIce) << c.value;
        EXPECT_EQ(mudStrength(c.value), c.mud) << c.value;
    }
}

}  // namespace
