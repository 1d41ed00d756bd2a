// The movers: number pieces walking onto a neighbour, path conveyors carrying all three layers.
#include <cstdlib>

#include "game/play/FillTestBoard.h"

using namespace engine;

namespace {

// Adds one helper to the shared board: it turns a piece that is already laid out into a number
// piece, so each test can pick its walkers by cell.
class Mover : public FillTestBoard {
protected:
    // Creates nothing: it takes the piece standing at the cell, so layout() must run first and the
    // cell must not be a '#', which leaves a null entry in fruitMap. The piece keeps its colour,
    // and its place in numberFruits follows the order of the calls.
    FruitMode* makeNumber(int x, int y) {
        FruitMode* piece = g->fruitMap[x][y];
        piece->SetMaxCount(5);
        g->numberFruits.push_back(piece);
        return piece;
    }
};

TEST_F(Mover, ANumberPieceSwapsWithAColouredNeighbour) {
    open();
    layout({"111",  //
            "#2#",  //
            "#3#"});
    g->blNumberMove = false;  // this test starts the walk itself
    FruitMode* number = makeNumber(1, 0);
    FruitMode* above = g->fruitMap[1][1];
    g->FruitNumberModeAutoMove();
    // One move for each of the two pieces that change places. The maps are read before settle(),
    // so they have to be swapped when the walk starts, not when the animation ends.
    EXPECT_EQ(g->actionCount, 2);
    EXPECT_EQ(g->fruitMap[1][1], number);
    EXPECT_EQ(g->fruitMap[1][0], above);
    // Colour codes travel with their pieces: the number piece was laid out as a 3 at (1, 0), the
    // one above it as a 2.
    EXPECT_EQ(g->typeMap[1][1], 3);
    EXPECT_EQ(g->typeMap[1][0], 2);
    settle();
    expectConsistent();
}

// In the first case the piece at (1, 0) has '#' on both sides, the window edge below and a wall on
// its top edge. In the second, the pieces at (0, 0) and (1, 0) have '#' above them and otherwise
// just each other, and neither may swap with a number piece.
TEST_F(Mover, BoxedInNumberPiecesStayWhereTheyAre) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool wallAbove;
    };
    const Case cases[] = {
        {"walls of obstacles and the window edge", {"111", "#2#", "#3#"}, true},
        {"another number piece", {"111", "###", "23#"}, false},
    };
    open();
    for (const Case& c : cases) {
        layout(c.rows);
        // Walls outlive layout(), so the one set for the first case has to be wiped before the
        // second.
        g->hengMap.reset(0);
        g->shuMap.reset(0);
        if (c.wallAbove) g->hengMap[1][0] = 1;
        // The bottom row "#3#" puts the piece at x = 1, while "23#" puts one at x = 0 and the next
        // line adds the second at x = 1.
        makeNumber(c.rows[2][0] == '#' ? 1 : 0, 0);
        if (!c.wallAbove) makeNumber(1, 0);
        FruitMode* before0 = g->fruitMap[0][0];
        FruitMode* before1 = g->fruitMap[1][0];
        g->FruitNumberModeAutoMove();
        EXPECT_EQ(g->actionCount, 0) << c.name;
        EXPECT_EQ(g->fruitMap[0][0], before0) << c.name;
        EXPECT_EQ(g->fruitMap[1][0], before1) << c.name;
    }
}

TEST_F(Mover, NumberPiecesThatCannotWalkLetThePathMoveInTheSameEndOfTurn) {
    open();
    layout({"111",  //
            "#2#",  //
            "#3#"});
    g->hengMap.reset(0);
    g->shuMap.reset(0);
    g->hengMap[1][0] = 1;  // the number piece is boxed in
    makeNumber(1, 0);
    g->blNumberLink = true;
    // The path is the top row, apart from the boxed-in piece at (1, 0), so the nine moves counted
    // below can come from the path alone.
    g->paths = {{{0, 2}, {1, 2}, {2, 2}}};
    g->RunAllDownActionOver();
    EXPECT_FALSE(g->blNumberMove);
    EXPECT_FALSE(g->blPathMove);
    EXPECT_EQ(g->actionCount, 9);  // the path's three cells, three layers each
    settle();
}

// Both number pieces have the 3 at (1, 0) as their one neighbour. The first in the list swaps with
// it; the second then finds a number piece there and stays. Two moves mean one swap; a second swap
// would make four.
TEST_F(Mover, TwoNumberPiecesNeverTakeTheSamePiece) {
    open();
    layout({"111",  //
            "###",  //
            "232"});
    FruitMode* first = makeNumber(0, 0);
    FruitMode* second = makeNumber(2, 0);
    FruitMode* shared = g->fruitMap[1][0];
    g->blNumberMove = false;
    g->FruitNumberModeAutoMove();
    EXPECT_EQ(g->fruitMap[1][0], first);
    EXPECT_EQ(g->fruitMap[0][0], shared);
    EXPECT_EQ(g->fruitMap[2][0], second);
    EXPECT_EQ(g->actionCount, 2);
}

TEST_F(Mover, AnOpenPathCarriesPiecesAndObstaclesOneCellOn) {
    open();
    layout({"111",  //
            "234"});
    g->paths = {{{0, 0}, {1, 0}, {2, 0}}};
    g->blPathMove = false;  // this test starts the conveyor itself
    FruitMode* p0 = g->fruitMap[0][0];
    FruitMode* p1 = g->fruitMap[1][0];
    FruitMode* p2 = g->fruitMap[2][0];
    FruitBlock* ice = addBlock(2, 0, Ice, true);
    // The code is set by hand to match the iced cell, so that the test can see it wrap round to
    // (0, 0) with the ice.
    g->typeMap[2][0] = kCellFixed;
    FruitBlock* land = addBlock(1, 0, Land, false);
    g->FromPathMove();
    EXPECT_EQ(g->actionCount, 9);  // three cells, three layers each
    // Codes 2, 3 and fixed become fixed, 2 and 3, and they do so before the runner has advanced at
    // all.
    EXPECT_EQ(g->typeMap[0][0], kCellFixed);
    EXPECT_EQ(g->typeMap[1][0], 2);
    EXPECT_EQ(g->typeMap[2][0], 3);
    // About halfway through the step. The last cell is not next to the first, so what wraps round
    // shrinks away and grows back instead of sliding across the row.
    world.runner().advance(0.05);
    EXPECT_NEAR(ice->getScale(), 0.0f, 0.05f);  // the wrap step jumps
    world.runner().advance(0.06);
    EXPECT_EQ(g->actionCount, 0);
    EXPECT_EQ(g->fruitMap[1][0], p0);
    EXPECT_EQ(g->fruitMap[2][0], p1);
    EXPECT_EQ(g->fruitMap[0][0], p2);
    EXPECT_EQ(g->blockMap[0][0], ice);
    EXPECT_EQ(g->blockMap[2][0], nullptr);
    EXPECT_FLOAT_EQ(ice->getScale(), 1.0f);
    EXPECT_TRUE(ice->getPosition().equals(g->getPostionByVec2(0, 0)));
    EXPECT_EQ(g->floorMap[2][0], land);
    EXPECT_EQ(g->floorMap[1][0], nullptr);
    EXPECT_TRUE(land->getPosition().equals(g->getPostionByVec2(2, 0)));
    // Each block's own coordinates must follow it too, not just the map entry and the position on
    // screen.
    EXPECT_EQ(ice->GetX(), 0);
    EXPECT_EQ(land->GetX(), 2);
}

// The gap at (1, 0) moves to (2, 0) as null entries. Were empty cells skipped, the 3 and its ice
// would still be listed at (2, 0) as well as at (0, 0), where they wrapped to.
TEST_F(Mover, AnEmptyPathCellHandsEmptinessForward) {
    open();
    layout({"111",  //
            "2#3"});
    g->paths = {{{0, 0}, {1, 0}, {2, 0}}};
    g->blPathMove = false;
    FruitMode* two = g->fruitMap[0][0];
    FruitMode* three = g->fruitMap[2][0];
    FruitBlock* ice = addBlock(2, 0, Ice, true);
    g->FromPathMove();
    world.runner().advance(0.11);
    EXPECT_EQ(g->fruitMap[1][0], two);
    EXPECT_EQ(g->fruitMap[0][0], three);
    EXPECT_EQ(g->blockMap[0][0], ice);
    EXPECT_EQ(g->fruitMap[2][0], nullptr);
    EXPECT_EQ(g->blockMap[2][0], nullptr);
    EXPECT_EQ(g->floorMap[2][0], nullptr);
    EXPECT_EQ(g->typeMap[2][0], kCellFixed);  // the empty cell's code went with it
}

// The path is a 2 by 2 ring, so its last cell (1, 0) borders its first (0, 0). The wrap is then an
// ordinary slide: full scale, and at half time the midpoint between the two cells, within half a
// unit.
TEST_F(Mover, AClosedPathSlidesEvenTheWrapStep) {
    open();
    layout({"111",  //
            "23_",  //
            "45_"});
    g->paths = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    g->blPathMove = false;
    FruitMode* last = g->fruitMap[1][0];
    g->FromPathMove();
    world.runner().advance(0.05);
    EXPECT_FLOAT_EQ(last->getScale(), 1.0f);
    EXPECT_TRUE(last->getPosition().equals(
        (g->getPostionByVec2(1, 0) + g->getPostionByVec2(0, 0)) * 0.5f, 0.5f));
    world.runner().advance(0.06);
    EXPECT_EQ(g->fruitMap[0][0], last);
}

}  // namespace
