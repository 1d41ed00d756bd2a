// ObstacleRules: the spread and its side order, the picture's flight and which blocks stop a
// chain, on small board pictures; no scene, no clock.
#include <gtest/gtest.h>

#include "game/board/ObstacleKinds.h"
#include "game/board/ObstacleRules.h"
#include "game/board/TurnPicture.h"

namespace {

// The cell a spread takes with the generator seeded so.
BoardCell spreadTarget(const BoardState& board, std::uint32_t seed) {
    TurnState turn;
    turn.random.seed(seed);
    const TurnResult result = spreadObstacles(board, turn);
    EXPECT_EQ(result.events.size(), 1u);
    return result.events.empty() ? BoardCell{-1, -1} : result.events[0].to;
}

TEST(ObstacleRules, AMonsterDrawsAmongItsSidesLeftRightUpDown) {
    const BoardState board = turnPicture({
        "1. 2. 3.",
        "4. G. 5.",
        "6. 7. 8.",
    });
    // The candidates are listed left, right, up, down: draw i takes the i-th of them.
    const BoardCell order[4] = {{0, 1}, {2, 1}, {1, 2}, {1, 0}};
    bool seen[4] = {};
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        BoardRandom probe;
        probe.seed(seed);
        const int i = probe.below(4);
        seen[i] = true;
        EXPECT_EQ(spreadTarget(board, seed), order[i]) << "seed " << seed;
    }
    for (bool s : seen) EXPECT_TRUE(s);
}

TEST(ObstacleRules, MonstersListTheirSidesByColumnsThenRows) {
    // (0, 1) may take only (0, 2), (1, 0) only (2, 0); by columns (0, 1) comes first.
    const BoardState board = turnPicture({
        "1. ## ##",
        "G. ## ##",
        "## G. 2.",
    });
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        BoardRandom probe;
        probe.seed(seed);
        const BoardCell expected = probe.below(2) == 0 ? BoardCell{0, 2} : BoardCell{2, 0};
        EXPECT_EQ(spreadTarget(board, seed), expected) << "seed " << seed;
    }
}

TEST(ObstacleRules, ASpreadTakesOnlyAnOpenSide) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool spreads;
    };
    const Case cases[] = {
        {"a plain piece", {"G. 1."}, true},
        {"an empty cell", {"G. .."}, true},
        {"a piece with a prop", {"G. 1h"}, true},
        {"a used-up number piece", {"G. 1u"}, true},
        {"a number piece with a count", {"G. 1n"}, false},
        {"ice", {"G. 1i"}, false},
        {"mud", {"G. N."}, false},
        {"a fixed cell", {"G. ##"}, false},
        {"no cell", {"G. xx"}, false},
        {"a line between", {"G.| 1."}, false},
        {"the window's edge", {"G."}, false},
    };
    for (const Case& c : cases) {
        TurnState turn;
        const TurnResult r = spreadObstacles(turnPicture(c.rows, &turn), turn);
        EXPECT_EQ(!r.events.empty(), c.spreads) << c.name;
        // No open side: nothing is drawn.
        if (!c.spreads) {
            EXPECT_EQ(r.turn.random, turn.random) << c.name;
        }
    }
}

TEST(ObstacleRules, ASpreadEatsThePieceFixesTheCellAndAsksOneMore) {
    TurnState turn;
    const BoardState board = turnPicture({"G. 2u"}, &turn);
    turn.targets = {{GuaiWu, 1}, {Fruit2, 4}};
    const TurnResult r = spreadObstacles(board, turn);
    ASSERT_EQ(r.events.size(), 1u);
    const TurnEvent& e = r.events[0];
    EXPECT_EQ(e.kind, TurnEventKind::MonsterSpreads);
    EXPECT_EQ(e.from, (BoardCell{0, 0}));
    EXPECT_EQ(e.to, (BoardCell{1, 0}));
    EXPECT_EQ(e.value, GuaiWu);
    EXPECT_EQ(r.board.pieces[1][0], PieceState{});
    EXPECT_EQ(r.board.blocks[1][0], GuaiWu);
    EXPECT_EQ(r.board.codes[1][0], kCellFixed);
    EXPECT_TRUE(r.turn.numberPieces.empty());
    EXPECT_EQ(r.turn.targets, (std::vector<TargetProgress>{{GuaiWu, 2}, {Fruit2, 4}}));
    EXPECT_NE(r.turn.random, turn.random);
}

TEST(ObstacleRules, APictureFliesOnceNoFloorIsLeftOverIt) {
    const BoardState board = turnPicture({"1c 2. 3f"});
    struct Case {
        std::vector<BoardCell> cells;
        bool flies;
    };
    const Case cases[] = {
        {{{1, 0}}, true},
        {{{0, 0}, {1, 0}}, false},   // a cover left
        {{{1, 0}, {2, 0}}, false},   // land counts as a floor over it too
        {{{1, 0}, {40, 40}}, true},  // off the board: nothing there
    };
    for (const Case& c : cases) EXPECT_EQ(pictureUncovered(board, c.cells), c.flies);
    EXPECT_EQ(pictureTargetKind(), HideImg);
}

TEST(ObstacleRules, OnlyIceAmongTheBlocksStopsAChain) {
    for (const ObstacleKind& row : kObstacleKinds)
        EXPECT_EQ(blockStopsChain(row.kind), row.kind == Ice) << row.name;
    EXPECT_FALSE(blockStopsChain(FruitNone));
}

}  // namespace
