// The movers: number pieces walking onto a neighbour, path conveyors carrying all three layers.
#include <cmath>
#include <cstdlib>

#include "game/play/FillTestBoard.h"

using namespace engine;

namespace {

// Lays out small boards from text and checks single steps of the two movers: number pieces that
// trade places with a neighbour, and conveyors that shift piece, block and floor along a path. The
// last string of a layout is row y = 0, and '#' is a cell without a piece. Tests open the scene,
// lay out the board, register number pieces or paths, then start the step by hand. Starting it
// updates typeMap at once and raises actionCount by the moves begun, so both are read before time
// advances; the conveyor's other maps are read after its animation.
class Mover : public FillTestBoard {
protected:
    // Turns the piece already at (x, y) into a number piece by giving it a count and listing it in
    // numberFruits, which is what the walk is tested on. The cell must hold a piece, since the
    // pointer is used without a check; the piece keeps the type the layout gave it.
    FruitMode* makeNumber(int x, int y) {
        FruitMode* piece = g->boardModel.fruitMap[x][y];
        piece->SetMaxCount(5);
        g->boardModel.numberFruits.push_back(piece);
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
    FruitMode* above = g->boardModel.fruitMap[1][1];
    g->FruitNumberModeAutoMove();
    // One swap counts as two actions, one for each piece that moves.
    EXPECT_EQ(g->boardModel.actionCount, 2);
    EXPECT_EQ(g->boardModel.fruitMap[1][1], number);
    EXPECT_EQ(g->boardModel.fruitMap[1][0], above);
    // The types trade places with the pieces: the 3 from y = 0 is now at y = 1, and the 2 has come
    // down.
    EXPECT_EQ(g->boardModel.typeMap[1][1], 3);
    EXPECT_EQ(g->boardModel.typeMap[1][0], 2);
    settle();
    expectConsistent();
}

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
        // The cases share one scene, so the wall set for the first case has to be wiped before the
        // second.
        g->boardModel.hengMap.reset(0);
        g->boardModel.shuMap.reset(0);
        // A horizontal wall is stored with the cell below it, so this entry closes the top edge of
        // (1, 0). The '#' cells on both sides and the board's bottom close the rest.
        if (c.wallAbove) g->boardModel.hengMap[1][0] = 1;
        // The first layout has '#' at (0, 0), so its number piece is at x = 1. The second has
        // pieces at x = 0 and x = 1, and both become number pieces, each the other's sole
        // neighbour.
        makeNumber(c.rows[2][0] == '#' ? 1 : 0, 0);
        if (!c.wallAbove) makeNumber(1, 0);
        FruitMode* before0 = g->boardModel.fruitMap[0][0];
        FruitMode* before1 = g->boardModel.fruitMap[1][0];
        g->FruitNumberModeAutoMove();
        EXPECT_EQ(g->boardModel.actionCount, 0) << c.name;
        EXPECT_EQ(g->boardModel.fruitMap[0][0], before0) << c.name;
        EXPECT_EQ(g->boardModel.fruitMap[1][0], before1) << c.name;
    }
}

TEST_F(Mover, NumberPiecesThatCannotWalkLetThePathMoveInTheSameEndOfTurn) {
    open();
    layout({"111",  //
            "#2#",  //
            "#3#"});
    g->boardModel.hengMap.reset(0);
    g->boardModel.shuMap.reset(0);
    g->boardModel.hengMap[1][0] = 1;  // the number piece is boxed in
    makeNumber(1, 0);
    // Drives the end-of-turn handler instead of a mover directly, to check that a walk with
    // nothing to move does not use up the turn before the path gets its step.
    g->blNumberLink = true;
    // The path runs along the top row, away from the number piece, so the two movers cannot affect
    // each other's cells.
    g->boardModel.paths = {{{0, 2}, {1, 2}, {2, 2}}};
    g->RunAllDownActionOver();
    EXPECT_FALSE(g->blNumberMove);
    EXPECT_FALSE(g->blPathMove);
    // A walking number piece would have added 2 more, so exactly 9 also shows that it stayed put.
    // The layers count even where they are empty: these cells have no block or floor.
    EXPECT_EQ(g->boardModel.actionCount, 9);  // the path's three cells, three layers each
    settle();
}

TEST_F(Mover, TwoNumberPiecesNeverTakeTheSamePiece) {
    open();
    layout({"111",  //
            "###",  //
            "232"});
    FruitMode* first = makeNumber(0, 0);
    FruitMode* second = makeNumber(2, 0);
    // The lone coloured piece lies between both number pieces, and the row above is '#', so they
    // compete for it.
    FruitMode* shared = g->boardModel.fruitMap[1][0];
    g->blNumberMove = false;
    g->FruitNumberModeAutoMove();
    EXPECT_EQ(g->boardModel.fruitMap[1][0], first);
    EXPECT_EQ(g->boardModel.fruitMap[0][0], shared);
    // Once the first has swapped, the second's neighbour at (1, 0) is a number piece, which cannot
    // be taken, so it stays and the count is 2 rather than 4.
    EXPECT_EQ(g->boardModel.fruitMap[2][0], second);
    EXPECT_EQ(g->boardModel.actionCount, 2);
}

TEST_F(Mover, AnOpenPathCarriesPiecesAndObstaclesOneCellOn) {
    open();
    layout({"111",  //
            "234"});
    g->boardModel.paths = {{{0, 0}, {1, 0}, {2, 0}}};
    g->blPathMove = false;  // this test starts the conveyor itself
    FruitMode* p0 = g->boardModel.fruitMap[0][0];
    FruitMode* p1 = g->boardModel.fruitMap[1][0];
    FruitMode* p2 = g->boardModel.fruitMap[2][0];
    // The last argument picks the layer: true puts the block in blockMap, false in floorMap.
    FruitBlock* ice = addBlock(2, 0, Ice, true);
    g->boardModel.typeMap[2][0] = kCellFixed;
    FruitBlock* land = addBlock(1, 0, Land, false);
    g->FromPathMove();
    EXPECT_EQ(g->boardModel.actionCount, 9);  // three cells, three layers each
    // The codes shift before anything is animated: the last cell's fixed code wraps to (0, 0),
    // while 2 and 3 each move one cell on.
    EXPECT_EQ(g->boardModel.typeMap[0][0], kCellFixed);
    EXPECT_EQ(g->boardModel.typeMap[1][0], 2);
    EXPECT_EQ(g->boardModel.typeMap[2][0], 3);
    // A step lasts about 0.1 s, so this is its middle. On an open path the last cell is not next
    // to the first, so its contents shrink away here and grow back at the start.
    world.runner().advance(0.05);
    EXPECT_NEAR(ice->getScale(), 0.0f, 0.05f);  // the wrap step jumps
    world.runner().advance(0.06);
    EXPECT_EQ(g->boardModel.actionCount, 0);
    EXPECT_EQ(g->boardModel.fruitMap[1][0], p0);
    EXPECT_EQ(g->boardModel.fruitMap[2][0], p1);
    EXPECT_EQ(g->boardModel.fruitMap[0][0], p2);
    EXPECT_EQ(g->boardModel.blockMap[0][0], ice);
    // Cell (1, 0) had no block to pass on, so (2, 0) ends up with none; the old pointer must not
    // linger. The floor at (1, 0) is cleared for the same reason.
    EXPECT_EQ(g->boardModel.blockMap[2][0], nullptr);
    EXPECT_FLOAT_EQ(ice->getScale(), 1.0f);
    EXPECT_TRUE(ice->getPosition().equals(g->boardModel.getPostionByVec2(0, 0)));
    EXPECT_EQ(g->boardModel.floorMap[2][0], land);
    EXPECT_EQ(g->boardModel.floorMap[1][0], nullptr);
    EXPECT_TRUE(land->getPosition().equals(g->boardModel.getPostionByVec2(2, 0)));
    // The blocks' own coordinates must follow the maps, not just their positions on screen.
    EXPECT_EQ(ice->GetX(), 0);
    EXPECT_EQ(land->GetX(), 2);
}

TEST_F(Mover, AnEmptyPathCellHandsEmptinessForward) {
    open();
    layout({"111",  //
            "2#3"});
    g->boardModel.paths = {{{0, 0}, {1, 0}, {2, 0}}};
    g->blPathMove = false;
    FruitMode* two = g->boardModel.fruitMap[0][0];
    FruitMode* three = g->boardModel.fruitMap[2][0];
    FruitBlock* ice = addBlock(2, 0, Ice, true);
    g->FromPathMove();
    world.runner().advance(0.11);
    EXPECT_EQ(g->boardModel.fruitMap[1][0], two);
    EXPECT_EQ(g->boardModel.fruitMap[0][0], three);
    EXPECT_EQ(g->boardModel.blockMap[0][0], ice);
    // Cell (1, 0) had nothing in any layer, so all three maps of the next cell must be overwritten
    // with null rather than skipped.
    EXPECT_EQ(g->boardModel.fruitMap[2][0], nullptr);
    EXPECT_EQ(g->boardModel.blockMap[2][0], nullptr);
    EXPECT_EQ(g->boardModel.floorMap[2][0], nullptr);
    EXPECT_EQ(g->boardModel.typeMap[2][0], kCellFixed);  // the empty cell's code went with it
}

TEST_F(Mover, AClosedPathSlidesEvenTheWrapStep) {
    open();
    layout({"111",  //
            "23_",  //
            "45_"});
    // The last cell (1, 0) touches the first (0, 0), which makes the path closed.
    g->boardModel.paths = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    g->blPathMove = false;
    FruitMode* last = g->boardModel.fruitMap[1][0];
    g->FromPathMove();
    world.runner().advance(0.05);
    EXPECT_FLOAT_EQ(last->getScale(), 1.0f);
    // Halfway through the step the wrapping piece is midway between the two cells at full size,
    // unlike on an open path.
    EXPECT_TRUE(last->getPosition().equals(
        (g->boardModel.getPostionByVec2(1, 0) + g->boardModel.getPostionByVec2(0, 0)) * 0.5f,
        0.5f));
    world.runner().advance(0.06);
    EXPECT_EQ(g->boardModel.fruitMap[0][0], last);
}

}  // namespace

// The belt says which way it runs: an arrow on each edge the pieces cross, pointing from a cell
// to the next; a conveyor step carries each arrow to the next one's place, then it stands back.
TEST_F(Mover, BeltArrowsPointTheWayAndGlideOnWithAStep) {
    open();
    layout({"111",  //
            "222"});
    g->boardModel.paths = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    // Drops the arrows recorded so far, so that the count and indexes below belong to this path
    // alone.
    g->pathArrows.clear();
    g->addPathArrows(g->boardModel.paths[0]);
    ASSERT_EQ(g->pathArrows.size(), 4u);  // a loop: every step is an edge
    for (std::size_t i = 0; i < 4; ++i) {
        const BoardCell a = g->boardModel.paths[0][i], b = g->boardModel.paths[0][(i + 1) % 4];
        const Vec2 pa = g->boardModel.getPostionByVec2(a.x, a.y),
                   pb = g->boardModel.getPostionByVec2(b.x, b.y);
        const GameScene::PathArrow& arrow = g->pathArrows[i];
        EXPECT_TRUE(arrow.sprite->getPosition().equals((pa + pb) * 0.5f)) << i;
        // The arrow art points along +x; turned clockwise by its rotation it points a -> b.
        const float r = arrow.sprite->getRotation() * float(M_PI) / 180;
        // Rotation runs clockwise while y points up, hence the negated sine. Neighbouring centres
        // are 60 apart, so dividing gives a unit vector: a step from (1, 0) to (1, 1) wants (0,
        // 1).
        const Vec2 way(std::cos(r), -std::sin(r)), want = (pb - pa) * (1.0f / 60);
        EXPECT_NEAR(way.x, want.x, 1e-4) << i;
        EXPECT_NEAR(way.y, want.y, 1e-4) << i;
        // The index wraps, so the fourth arrow glides to the home of the first.
        EXPECT_TRUE(arrow.next.equals(g->pathArrows[(i + 1) % 4].home)) << i;
    }
    g->blPathMove = false;
    g->FromPathMove();
    world.runner().advance(0.05);
    const GameScene::PathArrow& first = g->pathArrows[0];
    EXPECT_TRUE(first.sprite->getPosition().equals((first.home + first.next) * 0.5f));
    // That makes 0.15 s in total, past the end of the step, so the arrows have had time to return
    // to their own edges and rotations.
    world.runner().advance(0.1);
    for (const GameScene::PathArrow& a : g->pathArrows) {
        EXPECT_TRUE(a.sprite->getPosition().equals(a.home));
        EXPECT_FLOAT_EQ(a.sprite->getRotation(), a.rotation);
    }
}
