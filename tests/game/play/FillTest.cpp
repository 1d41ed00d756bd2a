// The fill pass: falls in 0.1 s steps, no-cells, blocked cells, diagonal slides, portals, refill.
#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "game/play/FillTestBoard.h"

using namespace engine;

namespace {

class Fill : public FillTestBoard {};

// Column 0 keeps a chain on the board, so the end of the turn finds one and moves nothing.
TEST_F(Fill, ColumnFallsOneCellPerStepAndRefillsFromTheTop) {
    open();
    layout({"12",  //
            "13",  //
            "1.",  //
            "1."});
    FruitMode* three = g->boardModel.fruitMap[1][2];
    FruitMode* two = g->boardModel.fruitMap[1][3];
    LogCapture log;
    g->TianKongHang();
    EXPECT_EQ(g->boardModel.typeMap[1][1], kCellIncoming);
    EXPECT_EQ(g->boardModel.typeMap[1][2], kCellIncoming);
    world.runner().advance(0.05);
    // Halfway through its first step, one cell down.
    EXPECT_NEAR(three->getPositionY(), g->boardModel.getPostionByVec2(1, 1).y + 30, 0.5);
    world.runner().advance(0.06);
    EXPECT_EQ(three->GetY(), 1);  // landed once, now on its second step
    EXPECT_EQ(g->boardModel.typeMap[1][0], kCellIncoming);
    world.runner().advance(0.1);
    EXPECT_EQ(three->GetY(), 0);
    EXPECT_EQ(g->boardModel.fruitMap[1][0], three);
    settle();
    EXPECT_EQ(g->boardModel.fruitMap[1][1], two);
    for (int y : {2, 3}) {
        ASSERT_NE(g->boardModel.fruitMap[1][y], nullptr);
        const int kind = g->boardModel.fruitMap[1][y]->GetType();
        EXPECT_NE(std::find(g->boardModel.colours.begin(), g->boardModel.colours.end(), kind),
                  g->boardModel.colours.end());
    }
    expectConsistent();
    EXPECT_EQ(g->boardModel.fillPass.inFlight(), 0);
    EXPECT_EQ(g->boardModel.downCount, 0);
    EXPECT_TRUE(g->blFillDone);
    EXPECT_EQ(countLines(log, "Have Line OK"), 1) << "the end of the turn ran once";
}

TEST_F(Fill, FallAcrossNoCellsIsOneStepAndNoCellsStayEmpty) {
    open();
    layout({"12",  //
            "1_",  //
            "1_",  //
            "1."});
    FruitMode* two = g->boardModel.fruitMap[1][3];
    g->TianKongHang();
    world.runner().advance(0.05);
    EXPECT_NEAR(two->getPositionY(), g->boardModel.getPostionByVec2(1, 1).y + 30, 0.5);
    world.runner().advance(0.06);
    EXPECT_EQ(g->boardModel.fruitMap[1][0], two);
    settle();
    for (int y : {1, 2}) {
        EXPECT_EQ(g->boardModel.typeMap[1][y], kCellNone);
        EXPECT_EQ(g->boardModel.fruitMap[1][y], nullptr);
    }
    ASSERT_NE(g->boardModel.fruitMap[1][3], nullptr);
    EXPECT_EQ(g->boardModel.fruitMap[1][0], two);
}

// The 3 under the gap slides into column 2 after column 1 was handled: the 2 above the gap
// must still fall across it in the same pass. (Levels 46, 74, 88 and 113 left such a piece
// hanging over an empty cell until the next turn.)
TEST_F(Fill, APieceAboveAGapFallsAcrossItWhenTheCellUnderTheGapEmptiesLater) {
    open();
    layout({"122",  //
            "1_3",  //
            "13#",  //
            "11."});
    FruitMode* two = g->boardModel.fruitMap[1][3];
    FruitMode* three = g->boardModel.fruitMap[1][1];
    LogCapture log;
    g->TianKongHang();
    settle();
    EXPECT_EQ(g->boardModel.fruitMap[2][0], three);
    EXPECT_EQ(g->boardModel.fruitMap[1][1], two);
    EXPECT_EQ(g->boardModel.typeMap[1][2], kCellNone);
    EXPECT_NE(g->boardModel.fruitMap[1][3], nullptr);
    expectConsistent();
    EXPECT_EQ(countLines(log, "Have Line OK"), 1) << "the end of the turn ran once";
}

TEST_F(Fill, CellsUnderABlockedCellFillOnlyByDiagonalSlides) {
    open();
    layout({"123",  //
            "1#2",  //
            "1.3",  //
            "1.2"});
    FruitMode* above = g->boardModel.fruitMap[1][3];
    FruitMode* left = g->boardModel.fruitMap[0][2];
    g->TianKongHang();
    settle();
    EXPECT_EQ(g->boardModel.typeMap[1][2], kCellFixed);
    EXPECT_EQ(g->boardModel.fruitMap[1][3], above);
    // The left neighbour is preferred to the right one and slides first, then falls.
    EXPECT_EQ(g->boardModel.fruitMap[1][0], left);
    ASSERT_NE(g->boardModel.fruitMap[1][1], nullptr);
    expectConsistent();
}

// The 3 lands beside an empty cell whose column still has the 2 coming down: no slide.
TEST_F(Fill, NoDiagonalSlideIntoAColumnFedFromAbove) {
    open();
    layout({"121",  //
            "3.1",  //
            "..1",  //
            "1.1"});
    FruitMode* two = g->boardModel.fruitMap[1][3];
    FruitMode* three = g->boardModel.fruitMap[0][2];
    g->TianKongHang();
    settle();
    EXPECT_EQ(g->boardModel.fruitMap[1][0], two);
    EXPECT_EQ(g->boardModel.fruitMap[0][1], three);
    expectConsistent();
}

// A spawn cell standing on a line (the line on the top edge of the cell under it) has nothing
// to fall from and its column's pass stops at the line; it still gets a new piece. Level 86's
// top cell (2, 6) was left empty at rest whenever a cell under its line emptied too.
TEST_F(Fill, ASpawnCellStandingOnALineIsRefilled) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int spawnY;  // the spawn cell in column 1; the line lies under it
    };
    const Case cases[] = {
        {"the window's top row", {"1.1", "121", "1.1"}, 2},
        {"a cell under no-cells", {"___", "1.1", "121", "1.1"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        layout(c.rows);
        g->boardModel.hengMap[1][c.spawnY - 1] = 1;
        g->TianKongHang();
        settle();
        EXPECT_NE(g->boardModel.fruitMap[1][c.spawnY], nullptr);
        expectConsistent();
    }
}

TEST_F(Fill, PortalCarriesAPieceFromEntryToExit) {
    open();
    layout({"13",  //
            "12",  //
            "1#",  //
            "1."});
    g->boardModel.downInCells = {{1, 2}};
    g->boardModel.downOutCells = {{1, 0}};
    FruitMode* two = g->boardModel.fruitMap[1][2];
    FruitMode* three = g->boardModel.fruitMap[1][3];
    g->TianKongHang();
    world.runner().advance(0.04);
    EXPECT_NEAR(two->getScale(), 0.0f, 0.05f);  // it shrinks at the entry
    world.runner().advance(0.05);
    EXPECT_TRUE(two->getPosition().equals(g->boardModel.getPostionByVec2(1, 0)));
    settle();
    EXPECT_EQ(g->boardModel.fruitMap[1][0], two);
    EXPECT_FLOAT_EQ(two->getScale(), 1.0f);
    EXPECT_EQ(g->boardModel.fruitMap[1][2], three);
    EXPECT_EQ(g->boardModel.typeMap[1][1], kCellFixed);
    expectConsistent();
}

TEST_F(Fill, APortalWithItsExitTakenLetsThePieceFallButStillJumps) {
    open();
    layout({"13",  //
            "12",  //
            "1.",  //
            "1#"});
    g->boardModel.downInCells = {{1, 2}};
    g->boardModel.downOutCells = {{0, 0}};
    FruitMode* two = g->boardModel.fruitMap[1][2];
    g->TianKongHang();
    world.runner().advance(0.04);
    EXPECT_NEAR(two->getScale(), 0.0f, 0.05f);
    settle();
    EXPECT_EQ(g->boardModel.fruitMap[1][1], two);
    EXPECT_FLOAT_EQ(two->getScale(), 1.0f);
    expectConsistent();
}

TEST_F(Fill, APassWithNothingEmptyEndsTheTurnAtOnce) {
    open();
    layout({"12",  //
            "13",  //
            "12"});
    LogCapture log;
    g->TianKongHang();
    EXPECT_TRUE(g->blFillDone);
    EXPECT_EQ(countLines(log, "Have Line OK"), 1);
}

TEST_F(Fill, TheNextNewPieceAfterACollectedDropItemIsOrdinaryAndTheOneAfterIsTheItem) {
    open();
    layout({"1..",  //
            "1##",  //
            "1##"});
    g->boardModel.targetCount[DjMao] = 5;
    g->catPlaced = 0;
    g->blCatDue = true;
    g->catTurns = 99;
    g->TianKongHang();
    settle();
    // Column 1 refilled first: an ordinary piece; then column 2 got the drop item.
    EXPECT_NE(g->boardModel.fruitMap[1][2]->GetType(), DjMao);
    EXPECT_EQ(g->boardModel.fruitMap[2][2]->GetType(), DjMao);
    EXPECT_EQ(g->boardModel.typeMap[2][2], DjMao);
    EXPECT_EQ(g->catPlaced, 1);
    EXPECT_FALSE(g->blCatDue);
}

}  // namespace

namespace {

// A whole turn: the chain is dragged, cleared, the board falls and refills, and the turn ends.
TEST_F(Fill, AClearedChainIsRefilledAndTheTurnEndsOnce) {
    open();
    layout({"234",  //
            "342",  //
            "111"});
    g->boardModel.boardRandom.seed(3);
    const int moves = g->moveCount;
    std::vector<Vec2> points;
    for (int x = 0; x < 3; ++x)
        points.push_back(
            g->boardModel.boardNode->convertToWorldSpace(g->boardModel.getPostionByVec2(x, 0)));
    LogCapture log;
    world.runner().drag(points);
    settle();
    EXPECT_EQ(g->moveCount, moves - 1);
    expectConsistent();
    for (int x = 0; x < 3; ++x) EXPECT_NE(g->boardModel.fruitMap[x][2], nullptr);
    // One fill pass, and the turn ends once (with a reshuffle and its re-test if the new
    // pieces left no chain).
    EXPECT_EQ(countLines(log, "HideClear"), 1);
    EXPECT_EQ(countLines(log, "Have Line OK"), 1);
}

}  // namespace
