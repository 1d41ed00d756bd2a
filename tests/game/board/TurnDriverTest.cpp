// TurnDriver: whole turns on board pictures, no scene and no clock.
#include <gtest/gtest.h>

#include "TurnPicture.h"
#include "game/board/ChainProp.h"
#include "game/board/TurnDriver.h"

namespace {

// Four columns of four: a red row at the bottom to chain, the rest in blue and green.
const std::vector<std::string> kBoard = {
    "2. 3. 2. 3.",
    "3. 2. 3. 2.",
    "2. 3. 2. 3.",
    "1. 1. 1. 3.",
};

PlayLevel fourColours() {
    return PlayLevel{{Fruit1, Fruit2, Fruit3, Fruit4}, 4, 0, 1000};
}

PlayState start(int movesLeft, int redsLeft) {
    PlayState s;
    s.turn.targets = {{Fruit1, redsLeft}};
    s.turn.moveStart = 10;
    s.turn.movesLeft = movesLeft;
    s.turn.random.seed(11);
    s.board = turnPicture(kBoard, &s.turn);
    return s;
}

const ChainCells kRedRow = {{0, 0}, {1, 0}, {2, 0}};

bool anyEmpty(const BoardState& b) {
    for (int x = b.minCol; x <= b.maxCol; ++x)
        for (int y = b.viewBottom; y <= b.viewTop; ++y)
            if (b.pieces[x][y].kind == FruitNone) return true;
    return false;
}

}  // namespace

// How a turn ends, by the moves and targets left before it.
TEST(TurnDriver, ATurnEndsAsTheMovesAndTargetsLeftSay) {
    struct Case {
        const char* name;
        int movesLeft, redsLeft;
        std::optional<TurnEnd> end;
        int movesAfter;
    };
    const Case cases[] = {
        {"moves and targets left: play goes on", 5, 6, std::nullopt, 4},
        {"the last move with targets open: lost", 1, 6, TurnEnd::OutOfMoves, 0},
        // The win flies the moves left as props and fires them before the level ends.
        {"the chain meets the targets: won, the moves spent by the frenzy", 5, 3, TurnEnd::Won, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayState s = start(c.movesLeft, c.redsLeft);
        const TurnRecord turn = playTurn(s, fourColours(), kRedRow);
        EXPECT_EQ(s.ended, c.end);
        EXPECT_EQ(s.turn.movesLeft, c.movesAfter);
        EXPECT_FALSE(anyEmpty(s.board)) << "the fills leave the window full";
        EXPECT_GT(turn.seconds, 0.0);
        if (c.end == TurnEnd::Won) {
            EXPECT_GE(turn.clears.size(), 2u) << "the frenzy's props clear as a chain of their own";
            EXPECT_EQ(s.turn.targets[0].left, 0);
        } else {
            EXPECT_EQ(s.turn.targets[0].left, c.redsLeft - 3);
        }
    }
}

// The new pieces come from the board's generator in the order the fill asks for them, and the
// turn's clear scores as the clear rule says.
TEST(TurnDriver, TheFillDrawsFromTheBoardsGeneratorAfterTheClear) {
    PlayState s = start(5, 6);
    const PlayState before = s;
    const TurnRecord turn = playTurn(s, fourColours(), kRedRow);

    const ClearOutcome clear = commitChain(before.board, kRedRow, false);
    PlayState alone = before;
    const FillResult fill = runFillPass(clear.board, [&](BoardCell) {
        return fourColours().colours[std::size_t(alone.turn.random.below(4))];
    });
    ASSERT_EQ(turn.fills.size(), 1u);
    EXPECT_EQ(turn.fills[0].events, fill.events);
    EXPECT_EQ(s.board.pieces, fill.board.pieces);
    EXPECT_EQ(s.turn.random, alone.turn.random) << "no draw besides the new pieces";
    EXPECT_EQ(s.turn.score, clear.points);
}

// A chain long enough for a prop: the prop rises and, once the fill is done, lands on a plain
// piece the generator picks (one more draw after the new pieces').
TEST(TurnDriver, ALongChainsPropLandsAfterTheFill) {
    PlayState s;
    s.turn.targets = {{Fruit1, 20}};
    s.turn.moveStart = 10;
    s.turn.movesLeft = 5;
    s.turn.random.seed(3);
    s.board = turnPicture({"2. 3. 2. 3.", "1. 1. 1. 1.", "3. 2. 3. 1.", "1. 1. 1. 1."}, &s.turn);
    const ChainCells seven = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}};
    ASSERT_EQ(propForChainLength(int(seven.size())), LianJie);
    playTurn(s, fourColours(), seven);
    int props = 0;
    for (int x = 0; x <= 3; ++x)
        for (int y = 0; y <= 3; ++y) props += s.board.pieces[x][y].prop == LianJie;
    EXPECT_EQ(props, 1);
    EXPECT_EQ(s.turn.targets[0].left, 20 - 7);
}

// A drop item on the bottom row goes once the fill is done and counts for its target; the cell
// it leaves takes a colour, and the next item waits for the next new piece after that.
TEST(TurnDriver, ADropItemOnTheBottomRowIsCollectedAndTheNextOneComes) {
    PlayState s;
    s.turn.targets = {{DjMao, 2}, {Fruit1, 9}};
    s.turn.moveStart = 10;
    s.turn.movesLeft = 5;
    s.turn.random.seed(5);
    s.board = turnPicture({"2. 3. 2. 3.", "3. 2. D. 2.", "2. 3. 1. 3.", "1. 1. 1. 3."}, &s.turn);
    PlayLevel level = fourColours();
    level.dropItems = 2;
    s.dropItemsPlaced = 1;
    playTurn(s, level, {{0, 0}, {1, 0}, {2, 0}, {2, 1}});
    EXPECT_EQ(s.turn.targets[0].left, 1);
    EXPECT_EQ(s.dropItemsPlaced, 1);
    int items = 0;
    for (int x = 0; x <= 3; ++x)
        for (int y = 0; y <= 3; ++y) items += s.board.pieces[x][y].kind == DjMao;
    EXPECT_EQ(items, 0);
    EXPECT_TRUE(s.turn.dropItemDue);
    EXPECT_EQ(s.turn.dropItemTurns, 0);
    EXPECT_EQ(drawNewPiece(s, level), DjMao);
}
