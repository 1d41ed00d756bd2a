// MoverRules: the number pieces' walk and the conveyors' step, on small board pictures.
#include <gtest/gtest.h>

#include "game/board/MoverRules.h"
#include "game/board/TurnPicture.h"

namespace {

TEST(MoverRules, ANumberPieceDrawsAmongItsSidesLeftUpRightDown) {
    TurnState turn;
    const BoardState board = turnPicture(
        {
            "1. 2. 3.",
            "4. 5n 6.",
            "7. 8. 9.",
        },
        &turn);
    const BoardCell order[4] = {{0, 1}, {1, 2}, {2, 1}, {1, 0}};
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        turn.random.seed(seed);
        BoardRandom probe = turn.random;
        const BoardCell to = order[probe.below(4)];
        const TurnResult r = walkNumberPieces(board, turn);
        ASSERT_EQ(r.events.size(), 1u);
        EXPECT_EQ(r.events[0].from, (BoardCell{1, 1}));
        EXPECT_EQ(r.events[0].to, to) << "seed " << seed;
        EXPECT_EQ(r.events[0].duration, turn_timing::kNumberWalkTime);
        // The two swap: pieces and codes.
        EXPECT_EQ(r.board.pieces[to.x][to.y].count, 3);
        EXPECT_EQ(r.board.codes[1][1], board.codes[to.x][to.y]);
        EXPECT_EQ(r.turn.numberPieces, (std::vector<BoardCell>{to}));
        EXPECT_EQ(r.turn.random, probe);
    }
}

TEST(MoverRules, ANumberPieceWalksOnlyOntoAnOpenSide) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool walks;
        bool draws;
    };
    const Case cases[] = {
        {"a plain piece", {"1n 2."}, true, true},
        {"a piece with a prop", {"1n 2h"}, true, true},
        {"a used-up number piece", {"1n 2u"}, true, true},
        {"a code-0 cell: drawn, nothing moves", {"1n 0."}, false, true},
        {"an empty cell", {"1n .."}, false, false},
        {"a number piece with a count", {"1n 2n"}, false, false},
        {"ice", {"1n 2i"}, false, false},
        {"a monster", {"1n G."}, false, false},
        {"a line between", {"1n| 2."}, false, false},
    };
    for (const Case& c : cases) {
        TurnState turn;
        const BoardState board = turnPicture(c.rows, &turn);
        turn.numberPieces.resize(1);  // only the left piece walks
        const TurnResult r = walkNumberPieces(board, turn);
        EXPECT_EQ(r.events.size(), c.walks ? 1u : 0u) << c.name;
        EXPECT_EQ(r.turn.random != turn.random, c.draws) << c.name;
    }
}

TEST(MoverRules, AWalkUsesBothItsCellsForTheTurn) {
    // The first walker goes left; the plain piece it leaves at (1, 0) is the only side the second
    // could walk to, and that cell is used.
    TurnState turn;
    const BoardState board = turnPicture({"2. 1n 3n"}, &turn);
    const TurnResult r = walkNumberPieces(board, turn);
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].to, (BoardCell{0, 0}));

    // A used-up walker swapped by an earlier one walks on from its new cell.
    TurnState next;
    const BoardState two = turnPicture({"1n 2u 3."}, &next);
    const TurnResult s = walkNumberPieces(two, next);
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_EQ(s.turn.numberPieces, (std::vector<BoardCell>{{1, 0}, {0, 0}}));
}

TEST(MoverRules, ConveyorsCarryEveryLayerOneOnAndWrapAtAGap) {
    const BoardState board = turnPicture({
        "1. 2f 9.",
        "4. G. 5i",
    });
    TurnState turn;
    // A closed loop of four and an open path whose last cell jumps back to its first.
    turn.conveyors = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {{2, 0}, {2, 1}}};
    const TurnResult r = stepConveyors(board, turn);
    EXPECT_EQ(pieceRows(r.board), (std::vector<std::string>{"415", "G29"}));
    EXPECT_EQ(r.board.floors[1][0], Land);
    EXPECT_EQ(r.board.blocks[0][0], GuaiWu);
    EXPECT_EQ(r.board.codes[0][0], kCellFixed);
    EXPECT_TRUE(r.board.iced[2][1]);
    EXPECT_EQ(r.board.codes[2][0], 9);
    ASSERT_EQ(r.events.size(), 1u);
    const TurnEvent& e = r.events[0];
    EXPECT_EQ(e.kind, TurnEventKind::ConveyorsStep);
    EXPECT_EQ(e.duration, turn_timing::kConveyorStepTime);
    const std::vector<ConveyorMove> expected = {
        {{0, 0}, {0, 1}, false, 4},          {{0, 1}, {1, 1}, false, 1},
        {{1, 1}, {1, 0}, false, 2},          {{1, 0}, {0, 0}, false, kCellFixed},
        {{2, 0}, {2, 1}, false, kCellFixed}, {{2, 1}, {2, 0}, false, 9},
    };
    EXPECT_EQ(e.steps, expected);

    // Two cells apart on one row: only the step back to the first one wraps.
    turn.conveyors = {{{0, 1}, {2, 1}}};
    const TurnResult gap = stepConveyors(board, turn);
    EXPECT_FALSE(gap.events[0].steps[0].wraps);
    EXPECT_TRUE(gap.events[0].steps[1].wraps);
}

}  // namespace
