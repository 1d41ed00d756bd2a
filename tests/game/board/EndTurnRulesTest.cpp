// EndTurnRules: the end of a turn's steps and their order, the frenzy's flights, the dead board
// and its reshuffle, the scroll, on small board pictures; no scene, no clock.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/board/EndTurnRules.h"
#include "game/board/TurnPicture.h"

namespace {

using K = TurnEventKind;

// Keeps the order of the events, so comparing with an expected list checks both which steps ran
// and their sequence.
std::vector<K> kindsOf(const std::vector<TurnEvent>& events) {
    std::vector<K> kinds;
    for (const TurnEvent& e : events) kinds.push_back(e.kind);
    return kinds;
}

// A turn on a level of 10 moves with 6 left, five pieces to collect and no help steps.
TurnState playing() {
    TurnState turn;
    // An unmet target keeps the level from counting as won, so a case that wants a win has to
    // change the targets or set won itself.
    turn.targets = {{Fruit9, 5}};
    turn.moveStart = 10;
    turn.movesLeft = 6;
    // A fixed seed makes the draws the same on each run.
    turn.random.seed(7);
    return turn;
}

TEST(EndTurnRules, TheStepsOfATurnsEndInTheirOrder) {
    // The live row has three neighbours of one kind, which form a chain; the dead row has no two
    // alike, so its board test fails.
    const std::vector<std::string> live = {"1. 1. 1."}, dead = {"1. 2. 3."};
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        // A plain function pointer, so the lambdas below capture nothing. It runs after
        // turnPicture has been given the turn, which lets a case override what the picture set.
        void (*setUp)(TurnState&);
        // Passed on to endOfTurn. It holds back the level's end: a loss falls through to the board
        // test, and a win yields no event at all.
        bool paused;
        std::vector<K> kinds;
        // Compared only when the last event is LevelEnds; the empty value in the other cases is a
        // filler that nothing reads.
        TurnEnd end;  // of the last LevelEnds
    };
    // The expected lists show one fixed sequence: monsters spread, then a win or loss is decided,
    // then the board is tested for a chain, and a live board goes on to the walkers, conveyors or
    // help steps. A loss by moves or time therefore has no BoardTested before it, while a loss by
    // dead boards does.
    const Case cases[] = {
        {"a live board", live, [](TurnState&) {}, false, {K::BoardTested}, {}},
        {"out of moves",
         live,
         [](TurnState& t) { t.movesLeft = 0; },
         false,
         {K::LevelEnds},
         TurnEnd::OutOfMoves},
        {"out of time",
         live,
         [](TurnState& t) {
             t.movesLeft = 0;
             // With moveMode off, movesLeft counts seconds, so the same zero ends the level as
             // OutOfTime.
             t.moveMode = false;
         },
         false,
         {K::LevelEnds},
         TurnEnd::OutOfTime},
        {"out of moves under a dialog: play goes on",
         live,
         [](TurnState& t) { t.movesLeft = 0; },
         true,
         {K::BoardTested},
         {}},
        {"a dead board is reshuffled",
         dead,
         [](TurnState&) {},
         false,
         {K::BoardTested, K::Reshuffles},
         {}},
        {"the third dead board in a row too",
         dead,
         [](TurnState& t) { t.deadBoards = 2; },
         false,
         {K::BoardTested, K::Reshuffles},
         {}},
        {"the fourth ends the level",
         dead,
         [](TurnState& t) { t.deadBoards = 3; },
         false,
         {K::BoardTested, K::LevelEnds},
         TurnEnd::DeadBoard},
        {"the monster spreads first",
         {"G. 2. 1. 1. 1."},
         [](TurnState&) {},
         false,
         {K::MonsterSpreads, K::BoardTested},
         {}},
        {"once a turn",
         {"G. 2. 1. 1. 1."},
         [](TurnState& t) { t.monstersDone = true; },
         false,
         {K::BoardTested},
         {}},
        {"the monster spreads before the loss",
         {"G. 2. 1. 1. 1."},
         [](TurnState& t) { t.movesLeft = 0; },
         false,
         {K::MonsterSpreads, K::LevelEnds},
         TurnEnd::OutOfMoves},
        {"the last move met the targets: a win, not a loss",
         live,
         [](TurnState& t) {
             // Both counts are at zero, so the win is found before the empty move count can turn
             // into a loss.
             t.targets = {{Ice, 0}, {Fruit2, 0}};
             t.movesLeft = 0;
         },
         false,
         {K::LevelEnds},
         TurnEnd::Won},
        {"a target left: the loss",
         live,
         [](TurnState& t) {
             // One unmet target out of two is enough to lose.
             t.targets = {{Ice, 0}, {Fruit2, 1}};
             t.movesLeft = 0;
         },
         false,
         {K::LevelEnds},
         TurnEnd::OutOfMoves},
        {"the score target short: the loss",
         live,
         [](TurnState& t) {
             // Without piece targets the score alone decides, and 490 of 500 falls short.
             t.targets.clear();
             t.targetScore = 500;
             t.score = 490;
             t.movesLeft = 0;
         },
         false,
         {K::LevelEnds},
         TurnEnd::OutOfMoves},
        {"the score target reached",
         live,
         [](TurnState& t) {
             t.targets.clear();
             t.targetScore = 500;
             // Exactly the target is enough: 500 of 500 wins.
             t.score = 500;
             t.movesLeft = 0;
         },
         false,
         {K::LevelEnds},
         TurnEnd::Won},
        {"won: the board's props fire",
         {"1h 2. 3."},
         [](TurnState& t) { t.won = true; },
         false,
         {K::FrenzyFires},
         {}},
        {"won: the moves left fly",
         live,
         [](TurnState& t) {
             // A won turn takes another path that does not test the board. With no prop on the
             // board to fire first, the two moves left become two flights, one move for each.
             t.won = true;
             t.movesLeft = 2;
         },
         false,
         {K::PropFlies, K::PropFlies},
         {}},
        {"won and nothing left to fly",
         live,
         [](TurnState& t) {
             t.won = true;
             // No prop to fire and no move to spend, so the frenzy is over and the level can end
             // as Won.
             t.movesLeft = 0;
         },
         false,
         {K::LevelEnds},
         TurnEnd::Won},
        {"won under a dialog: the win waits",
         live,
         [](TurnState& t) {
             t.won = true;
             t.movesLeft = 0;
         },
         true,
         {},
         {}},
        {"number pieces walk on their turn",
         {"1n 1. 1. 1."},
         [](TurnState& t) { t.numberPiecesLinked = true; },
         false,
         {K::BoardTested, K::NumberPieceWalks},
         {}},
        {"then the conveyors",
         live,
         [](TurnState& t) {
             // Taking the flag down passes this turn to the conveyors. The board has no number
             // piece, so the flag alone makes the choice.
             t.numberPiecesMayWalk = false;
             t.conveyors = {{{0, 0}, {1, 0}}};
         },
         false,
         {K::BoardTested, K::ConveyorsStep},
         {}},
        {"a conveyor does not move a dead board",
         dead,
         [](TurnState& t) {
             t.conveyors = {{{0, 0}, {1, 0}}};
         },
         false,
         {K::BoardTested, K::Reshuffles},
         {}},
        {"a help step shows once a move is spent",
         live,
         [](TurnState& t) {
             // With moveStart at 10, 8 moves left means 2 spent, which is below the 3 help steps,
             // so one is shown.
             t.helpSteps = 3;
             t.movesLeft = 8;
         },
         false,
         {K::BoardTested, K::HelpStepShown},
         {}},
        {"the last help step shows nothing after it",
         live,
         [](TurnState& t) {
             t.helpSteps = 3;
             // Now 10 - 7 = 3 moves are spent, which reaches helpSteps, and the list stops at the
             // board test.
             t.movesLeft = 7;
         },
         false,
         {K::BoardTested},
         {}},
    };
    for (const Case& c : cases) {
        TurnState turn = playing();
        const BoardState board = turnPicture(c.rows, &turn);
        c.setUp(turn);
        const TurnResult r = endOfTurn(board, turn, c.paused, {});
        EXPECT_EQ(kindsOf(r.events), c.kinds) << c.name;
        // The empty check comes first because the win under a dialog expects no events, and back()
        // on an empty vector is undefined.
        if (!r.events.empty() && r.events.back().kind == K::LevelEnds) {
            EXPECT_EQ(r.events.back().end, c.end) << c.name;
        }
        // Holds for each case, also where no monster stands on the board or the win has to wait.
        EXPECT_TRUE(r.turn.monstersDone) << c.name;
    }
}

// Whose turn it is to move lives in the TurnState that endOfTurn returns, so the test plays four
// turns in a chain rather than four separate ones. The second half does the same for the dead
// board count.
TEST(EndTurnRules, TheMoversTakeTurnsAndTheDeadBoardsAreCounted) {
    TurnState turn = playing();
    turn.numberPiecesLinked = true;
    // The conveyor starts at (1, 0), the cell next to the number piece at (0, 0), so the walk of
    // the first turn can put the piece on it for the second.
    turn.conveyors = {{{1, 0}, {2, 0}}};
    BoardState board = turnPicture({"1n 1. 1. 1."}, &turn);
    // Walk, then the conveyor (the walker rides it), then a turn with neither, then the walk.
    const std::vector<K> turns[] = {{K::BoardTested, K::NumberPieceWalks},
                                    {K::BoardTested, K::ConveyorsStep},
                                    {K::BoardTested},
                                    {K::BoardTested, K::NumberPieceWalks}};
    for (const std::vector<K>& expected : turns) {
        // endOfTurn leaves this flag set; clearing it stands for the start of a new turn.
        turn.monstersDone = false;
        const TurnResult r = endOfTurn(board, turn, false, {});
        EXPECT_EQ(kindsOf(r.events), expected);
        // Board and turn must both be carried over: with the old turn each round would expect a
        // walk again, and with the old board the walker's cell and its piece would part.
        board = r.board;
        turn = r.turn;
        ASSERT_EQ(turn.numberPieces.size(), 1u);
        // The picture's number piece has count 3, and the other pieces have none, so finding 3 at
        // the recorded cell shows that list and board moved together.
        const BoardCell w = turn.numberPieces[0];
        EXPECT_EQ(board.pieces[w.x][w.y].count, 3) << "the walker is where its piece is";
    }

    TurnState deadTurn = playing();
    deadTurn.deadBoards = 2;
    const TurnResult dead = endOfTurn(turnPicture({"1. 2. 3."}), deadTurn, false, {});
    EXPECT_EQ(dead.turn.deadBoards, 3);
    // Feeds in the turn whose count has just gone from 2 to 3; a single live board puts it back to
    // 0, so only dead boards in a row add up.
    const TurnResult live = endOfTurn(turnPicture({"1. 1. 1."}), dead.turn, false, {});
    EXPECT_EQ(live.turn.deadBoards, 0);
}

TEST(EndTurnRules, AFrenzyBatchFliesUpToFivePropsToPlainPieces) {
    struct Case {
        const char* name;
        bool moveMode;
        int moves;
        // The count left after each flight; its length is also the expected number of flights.
        // Seven moves give 6, 5, 4, 3, 2 and leave two for a later batch. Twelve seconds give 12 -
        // 5 = 7, then 2, then 0, as the last prop takes what is left instead of going below zero.
        std::vector<int> movesAfter;
    };
    const Case cases[] = {
        {"moves: one a prop, five at most", true, 7, {6, 5, 4, 3, 2}},
        {"seconds: five a prop", false, 12, {7, 2, 0}},
        {"a last second", false, 3, {0}},
    };
    // Pieces with a prop or a count, and the held cell, take no flight.
    const std::vector<BoardCell> held = {{0, 0}};
    // The held cell (0, 0) has a plain piece, so only the held list can rule it out. The pictures'
    // rows run from top to bottom, which makes it the first cell of the last row. Twelve other
    // plain pieces remain, more than the five a batch can need.
    for (const Case& c : cases) {
        TurnState turn = playing();
        turn.won = true;
        turn.moveMode = c.moveMode;
        turn.movesLeft = c.moves;
        const BoardState board =
            turnPicture({"1. 2. 3. 4. 5.", "6. 7l 8n 9. 1.", "2. 3. 4. 5. 6."}, &turn);
        const TurnResult r = flyRemainingMoves(board, turn, held);
        // Stops the test on a wrong length, since the loop reads movesAfter by the event's index.
        ASSERT_EQ(r.events.size(), c.movesAfter.size()) << c.name;
        std::set<std::pair<int, int>> targets;
        for (std::size_t i = 0; i < r.events.size(); ++i) {
            const TurnEvent& e = r.events[i];
            EXPECT_EQ(e.kind, K::PropFlies) << c.name;
            EXPECT_EQ(e.moves, c.movesAfter[i]) << c.name;
            EXPECT_FLOAT_EQ(e.delay, float(i) * turn_timing::kPropFlightStagger) << c.name;
            EXPECT_EQ(e.duration, turn_timing::kPropFlightTime);
            EXPECT_TRUE(e.value == Heng || e.value == Shu || e.value == ZhouWei) << c.name;
            // Read from the board before the flight: the target had to be plain when it was
            // picked.
            EXPECT_EQ(board.pieces[e.to.x][e.to.y].prop, DjNone) << c.name;
            EXPECT_EQ(board.pieces[e.to.x][e.to.y].count, 0) << c.name;
            EXPECT_NE(e.to, held[0]) << c.name;
            // The returned board already has the prop in place, although the event still has a
            // delay and a duration to play out.
            EXPECT_EQ(r.board.pieces[e.to.x][e.to.y].prop, e.value) << c.name;
            // A cell picked twice would collapse into one entry here and make the set smaller than
            // the event list.
            targets.insert({e.to.x, e.to.y});
        }
        EXPECT_EQ(targets.size(), r.events.size()) << c.name << ": a piece takes one prop";
        EXPECT_EQ(r.turn.movesLeft, c.movesAfter.back()) << c.name;
    }
}

// Two boards are played from the same won turn. The first still has a prop, which must fire before
// any move is spent; the second has only number pieces, which take no flight, so the moves run
// down without one.
TEST(EndTurnRules, MovesWithNoPieceToTakeThemAreSpentAndTheLevelIsWon) {
    TurnState turn = playing();
    turn.won = true;
    turn.movesLeft = 7;
    const BoardState board = turnPicture({"1h 2n .."}, &turn);
    const TurnResult r = endOfTurn(board, turn, false, {});
    ASSERT_EQ(kindsOf(r.events), (std::vector<K>{K::FrenzyFires}));
    // Only the cell with the prop fires; the number piece beside it is not in the list.
    EXPECT_EQ(r.events[0].cells, (std::vector<BoardCell>{{0, 0}}));
    EXPECT_EQ(r.events[0].delay, turn_timing::kFrenzyDelay);

    const TurnResult spent = endOfTurn(turnPicture({"1n 2n .."}), turn, false, {});
    // The moves go down in steps of five even with nothing to fly: 7 - 5 = 2, then 0, and only
    // then does the level end. One call returns all three events.
    ASSERT_EQ(kindsOf(spent.events), (std::vector<K>{K::MovesShown, K::MovesShown, K::LevelEnds}));
    EXPECT_EQ(spent.events[0].moves, 2);
    EXPECT_EQ(spent.events[1].moves, 0);
    EXPECT_EQ(spent.events[2].end, TurnEnd::Won);
    EXPECT_EQ(spent.turn.movesLeft, 0);
}

// The pairs in the event are what the scene has to show, so they must describe exactly how the
// returned board differs from the old one, in pieces and codes alike.
TEST(EndTurnRules, AReshuffleSwapsPairsOfPiecesAndKeepsTheCodesInStep) {
    TurnState turn = playing();
    const BoardState board = turnPicture({"1. 2. 3.", "4n 0. ##", "5. 6. ##"}, &turn);
    const DeadBoardResult dead = testDeadBoard(board, turn);
    ASSERT_FALSE(dead.hasChain);
    ASSERT_EQ(kindsOf(dead.result.events), (std::vector<K>{K::BoardTested, K::Reshuffles}));
    const TurnEvent& e = dead.result.events[1];
    EXPECT_EQ(e.duration, turn_timing::kReshuffleSwapTime);
    // The same draws give the same pairs: seven plain cells, three pairs at most, the code-0 one
    // in none.
    BoardRandom probe = turn.random;
    EXPECT_EQ(e.pairs, reshufflePairs(board, probe));
    // The generator must also end in the same state, so the dead board test makes no draw beyond
    // those for the pairs. A copy is used because reshufflePairs moves the generator on.
    EXPECT_EQ(dead.result.turn.random, probe);
    std::set<std::pair<int, int>> seen;
    for (const CellPair& p : e.pairs) {
        for (BoardCell c : {p.a, p.b}) {
            // insert reports false for a cell already seen, so no piece can be in two pairs. That
            // is what lets the swaps below be checked against the old board in any order.
            EXPECT_TRUE(seen.insert({c.x, c.y}).second);
            EXPECT_NE(c, (BoardCell{1, 1}));
        }
        EXPECT_EQ(dead.result.board.pieces[p.a.x][p.a.y], board.pieces[p.b.x][p.b.y]);
        EXPECT_EQ(dead.result.board.pieces[p.b.x][p.b.y], board.pieces[p.a.x][p.a.y]);
        // Codes have to travel with their pieces, or a cell's code would describe the piece that
        // has left it.
        EXPECT_EQ(dead.result.board.codes[p.a.x][p.a.y], board.codes[p.b.x][p.b.y]);
    }
    // Without this an empty pair list would pass the loop unchecked.
    EXPECT_FALSE(e.pairs.empty());
    // The walking number piece is where its piece went.
    const BoardCell w = dead.result.turn.numberPieces.at(0);
    // Count 3 marks the number piece of the picture, so the turn's record has followed it through
    // any swap.
    EXPECT_EQ(dead.result.board.pieces[w.x][w.y].count, 3);
}

TEST(EndTurnRules, AFlightLandsOnAPlainPieceInTheWindowOrNowhere) {
    BoardRandom random;
    const BoardState props = turnPicture({"1h 2n ## ..", "3. 4t 0. G."});
    // Only (0, 0) holds a plain piece: every pick is there until it is held.
    EXPECT_EQ(propFlightTarget(props, random, {}), (BoardCell{0, 0}));
    // With its one candidate held the pick gives no value, and does not fall back to a prop, a
    // number piece or the code-0 cell.
    EXPECT_EQ(propFlightTarget(props, random, {{0, 0}}), std::nullopt);
    BoardState closed = props;
    // A last column left of the first makes a window without columns.
    closed.maxCol = closed.minCol - 1;
    const BoardRandom before = random;
    EXPECT_EQ(propFlightTarget(closed, random, {}), std::nullopt);
    // With no cell to choose from, no draw is made, so later picks stay the same.
    EXPECT_EQ(random, before);
}

TEST(EndTurnRules, TheWindowScrollsOnceNoTargetObstacleIsLeftInIt) {
    struct Case {
        const char* name;
        // The window's lowest row. A scroll moves nine rows down, so 9 just leaves room for one
        // and 8 does not.
        int bottom;
        std::vector<std::string> rows;
        // Only an obstacle that a target asks for holds the window: the first case has land and a
        // monster in view, but its target is Fruit1, so it scrolls.
        std::vector<TargetProgress> targets;
        bool scrolls;
    };
    const Case cases[] = {
        {"rows below and nothing to break", 9, {"1. 2f", "G. 3."}, {{Fruit1, 4}}, true},
        {"land left of a land target", 9, {"1. 2f", "3. 4."}, {{Land, 1}}, false},
        {"a monster of a monster target", 9, {"1. G.", "3. 4."}, {{GuaiWu, 1}}, false},
        {"ice of an ice target", 9, {"1i 2.", "3. 4."}, {{Ice, 1}}, false},
        {"the bottom screen", 8, {"1. 2.", "3. 4."}, {}, false},
    };
    for (const Case& c : cases) {
        TurnState turn = playing();
        turn.targets = c.targets;
        // These cases need nothing filled into the turn, so the picture gets a null pointer for
        // it.
        const BoardState board = turnPicture(c.rows, nullptr, c.bottom);
        EXPECT_EQ(windowMayScroll(board, turn), c.scrolls) << c.name;
    }
    // At the end of a turn the window moves a screen down the map.
    TurnState turn = playing();
    // The picture has a single row at 9, yet the window afterwards covers rows 0 to 8, a full
    // screen of nine.
    const TurnResult r = endOfTurn(turnPicture({"1. 1. 1."}, nullptr, 9), turn, false, {});
    ASSERT_EQ(kindsOf(r.events), (std::vector<K>{K::BoardTested, K::WindowScrolls}));
    EXPECT_EQ(r.events[1].value, 9);
    EXPECT_EQ(r.events[1].window, (WindowRows{0, 8}));
    EXPECT_EQ(r.events[1].duration, turn_timing::kWindowScrollTime);
    EXPECT_EQ(r.board.viewBottom, 0);
    EXPECT_EQ(r.board.viewTop, 8);
}

TEST(EndTurnRules, DropItemsGoFromTheBottomRowUpTwelveHundredthsApart) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        // The order counts: column by column from the left, and upwards from row 0 in each. The
        // collected items form an unbroken stack standing on row 0, so the D above a piece, an
        // empty cell or a code-0 cell stays.
        std::vector<BoardCell> collected;
    };
    const Case cases[] = {
        {"a stack on row 0", {"1.", "D.", "D."}, {{0, 0}, {0, 1}}},
        {"an item over a piece stays", {"D.", "1."}, {}},
        {"an item over an empty cell stays", {"D.", ".."}, {}},
        {"an item over a code-0 cell stays", {"D.", "0."}, {}},
        {"columns left to right", {"D. 1. D.", "D. ## D."}, {{0, 0}, {0, 1}, {2, 0}, {2, 1}}},
    };
    for (const Case& c : cases) {
        const TurnResult r = collectDropItems(turnPicture(c.rows), playing());
        ASSERT_EQ(r.events.size(), c.collected.size()) << c.name;
        for (std::size_t i = 0; i < r.events.size(); ++i) {
            const TurnEvent& e = r.events[i];
            EXPECT_EQ(e.kind, K::DropItemGoes);
            EXPECT_EQ(e.to, c.collected[i]) << c.name;
            // The delay follows the row and not the place in the list: the item at (2, 0) is
            // third, yet leaves at once together with the one at (0, 0).
            EXPECT_FLOAT_EQ(e.delay, float(e.to.y) * turn_timing::kDropItemStagger) << c.name;
            EXPECT_EQ(e.duration, turn_timing::kDropItemFlightTime);
            EXPECT_EQ(r.board.pieces[e.to.x][e.to.y].kind, FruitNone) << c.name;
            // Piece and code are both cleared, so the cell reads as empty to code that looks at
            // either.
            EXPECT_EQ(r.board.codes[e.to.x][e.to.y], kCellEmpty) << c.name;
        }
    }
    // Rows below a scrolled window count: the bottom is row 0, not the window's.
    const BoardState tall = turnPicture({"D.", "D."}, nullptr, 3);
    // The lowest item stands at row 3, the window's own bottom, and that is not enough to collect
    // it.
    EXPECT_TRUE(collectDropItems(tall, playing()).events.empty());
}

TEST(EndTurnRules, ADueDropItemComesWithTheSecondNewPieceAfterACollection) {
    // The new pieces after the last item of a turn was collected: none, then the item, then none
    // again until the next one is due; never more than the level's count.
    bool due = true;
    // The call updates due, turns and placed in place. The first new piece only moves turns on,
    // the second takes the item, so placed goes from 1 to 2 and due is cleared, and the third
    // finds nothing due.
    int turns = kDropItemJustCollected, placed = 1;
    std::vector<bool> items;
    for (int piece = 0; piece < 3; ++piece) items.push_back(takeDueDropItem(due, turns, placed, 2));
    EXPECT_EQ(items, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(due);
    EXPECT_EQ(placed, 2);
    EXPECT_EQ(turns, 0);
    due = true;
    // An item is due again, but placed has reached the limit of 2, so the call refuses and the
    // count stays.
    EXPECT_FALSE(takeDueDropItem(due, turns, placed, 2)) << "every item of the level has come";
    EXPECT_EQ(placed, 2);
}

// Each block starts again from b = a and changes one thing, so a failure points to the field that
// the comparison leaves out.
TEST(TurnState, IsAValueThatComparesEveryField) {
    TurnState a = playing();
    a.targets = {{Ice, 3}};
    a.conveyors = {{{0, 0}, {1, 0}}};
    TurnState b = a;
    EXPECT_EQ(a, b);
    b.random.next();
    EXPECT_NE(a, b);
    b = a;
    // Changes an element inside a vector. It also shows that the copy has its own vector, since a
    // shared one would leave the two equal.
    b.targets[0].left = 2;
    EXPECT_NE(a, b);
    b = a;
    // Shortens an inner list, so the comparison has to reach into the conveyors and not just count
    // them.
    b.conveyors[0].pop_back();
    EXPECT_NE(a, b);
    b = a;
    b.deadBoards = 1;
    EXPECT_NE(a, b);
}

}  // namespace
