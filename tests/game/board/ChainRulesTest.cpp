// ChainRules: the start, step and join rules and the dead-board search, on small board pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/board/ChainRules.h"

namespace {

// A picture is rows of cells, top row first; row 0 is the bottom one and the picture is the window.
// A cell is two characters and an optional wall:
//   "1." .. "9."  a piece of that colour; the second character gives its prop:
//                 h row, v column, a area, t same-colour, z recolour, l link,
//                 i under ice, k under link ice
//   "M." the path mover   "T." its destination   "D." a drop item   ".." an empty cell
//   a third character '|' puts a line on the cell's right edge, '_' on its bottom edge.
constexpr std::pair<char, FruitDJ> kPropMarks[] = {
    {'h', Heng}, {'v', Shu}, {'a', ZhouWei}, {'t', TongSe}, {'z', ZhouWeiBian}, {'l', LianJie}};

// Builds the board a test describes: each cell sets a piece, what lies over it and a wall. Codes
// and pieces are filled separately because the rules read both, and the two can disagree, as under
// ice.
BoardState picture(const std::vector<std::string>& rows) {
    BoardState board;
    // Cells the picture does not reach keep kCellNone, which keeps them apart from the ".." cells,
    // marked kCellEmpty.
    board.codes.reset(kCellNone);
    board.heng.reset(0);
    board.shu.reset(0);
    // Starts below column 0 so that the widest row sets the window's last column: "1. .. 1." gives
    // 2.
    board.maxCol = -1;
    board.viewTop = int(rows.size()) - 1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Text runs from the top down but rows count from the bottom up: of three rows, the first
        // is y = 2.
        const int y = int(rows.size() - 1 - r);
        std::istringstream cells(rows[r]);
        std::string cell;
        for (int x = 0; cells >> cell; ++x) {
            board.maxCol = std::max(board.maxCol, x);
            PieceState piece;
            int code = kCellEmpty;
            const char k = cell[0], p = cell[1];
            if (k >= '1' && k <= '9') {
                piece.kind = FruitType(k - '0');
                // A plain piece's code is its colour number, whatever prop it carries; the
                // dead-board search compares these codes.
                code = piece.kind;
            } else if (k == 'M') {
                piece.kind = FromMode;
                code = FromModeHere;
            } else if (k == 'T') {
                piece.kind = FromToMode;
                // The destination shares its code with iced cells, so only the piece's kind tells
                // them apart.
                code = kCellFixed;
            } else if (k == 'D') {
                piece.kind = DjMao;
                code = DjMao;
            }
            for (const auto& [mark, prop] : kPropMarks)
                if (p == mark) piece.prop = prop;
            // Only real ice sets this flag. Link ice changes the code alone, and that difference
            // lets a chain start under link ice but not under ice.
            if (p == 'i') board.iced[x][y] = true;
            // This must follow the choice of code above, since it replaces the colour code. The
            // piece keeps its kind, so "1i" is still Fruit1 under a fixed code.
            if (p == 'i' || p == 'k') code = kCellFixed;
            // A vertical line is stored with the cell on its right: '|' on (1, 1) sets shu[2][1].
            if (cell.size() > 2 && cell[2] == '|') board.shu[x + 1][y] = 1;
            // A horizontal line is stored as the top edge of the cell below it: '_' on (0, 1) sets
            // heng[0][0].
            if (cell.size() > 2 && cell[2] == '_') board.heng[x][y - 1] = 1;
            board.pieces[x][y] = piece;
            board.codes[x][y] = code;
        }
    }
    return board;
}

TEST(ChainRules, AChainStartsOnAPieceAFingerMayDraw) {
    // The first text row is y = 1, so {0, 1} is the plain piece at the top left and {0, 0} the
    // link prop below it.
    const BoardState board = picture({
        "1. 1h 1v 1a 1t 1z",
        "1l 1i 1k M. T. D.",
    });
    struct Case {
        BoardCell cell;
        bool starts;
        const char* name;
    };
    const Case cases[] = {
        {{0, 1}, true, "plain colour"},        {{1, 1}, true, "row prop"},
        {{2, 1}, true, "column prop"},         {{3, 1}, true, "area prop"},
        {{4, 1}, false, "same-colour prop"},   {{5, 1}, false, "recolour prop"},
        {{0, 0}, false, "link prop"},          {{1, 0}, false, "under ice"},
        {{2, 0}, true, "under link ice"},      {{3, 0}, true, "path mover"},
        {{4, 0}, true, "mover's destination"}, {{5, 0}, false, "drop item"},
        {{-1, 0}, false, "off the board"},
    };
    for (const Case& c : cases) EXPECT_EQ(mayStartChain(board, c.cell), c.starts) << c.name;

    BoardState small = picture({"1. .. 1."});
    EXPECT_FALSE(mayStartChain(small, {1, 0})) << "empty cell";
    // The piece at (2, 0) is still there; only the window now ends at column 1.
    small.maxCol = 1;
    EXPECT_FALSE(mayStartChain(small, {2, 0})) << "outside the window";
}

TEST(ChainRules, AStepGoesToAnOpenNeighbourInTheWindow) {
    const BoardState board = picture({
        "1. 1. 1. 1.",
        "1._ 1.| 1. 1i",
        "1. 1. 1. 1.",
    });
    struct Case {
        BoardCell from, to;
        bool open;
        const char* name;
    };
    // Lines block a step from both sides, but ice counts only on the target cell: (2, 0) to (3, 1)
    // is refused while the way back is open.
    const Case cases[] = {
        {{1, 2}, {2, 2}, true, "side"},
        {{1, 2}, {2, 1}, true, "diagonal down-right"},
        {{0, 2}, {1, 1}, true, "diagonal to the walled cell"},
        {{0, 2}, {2, 2}, false, "two cells away"},
        {{1, 1}, {1, 1}, false, "its own cell"},
        {{1, 1}, {2, 1}, false, "line on the right edge"},
        {{2, 1}, {1, 1}, false, "the same line from the other side"},
        {{0, 0}, {0, 1}, false, "line on the bottom edge of the upper cell"},
        {{2, 0}, {3, 1}, false, "onto ice"},
        {{3, 1}, {2, 0}, true, "off ice"},
        {{3, 2}, {4, 2}, false, "out of the window"},
        {{1, 2}, {1, 1}, true, "down past a line on another edge"},
    };
    for (const Case& c : cases) EXPECT_EQ(mayStepTo(board, c.from, c.to), c.open) << c.name;

    // The line on the left edge of (2, 1) and the bottom edge of (0, 1) close no diagonal alone.
    EXPECT_TRUE(mayStepTo(board, {1, 1}, {2, 0}));
    // This step crosses the corner at the right end of the line between (0, 0) and (0, 1); the
    // other segments at that corner are open.
    EXPECT_TRUE(mayStepTo(board, {1, 0}, {0, 1}));
}

// Some pairs here are not neighbours, such as (1, 1) and (4, 1): mayTakePiece judges colour and
// prop alone, and distance and walls are left to mayStepTo.
TEST(ChainRules, APieceJoinsByColourAndProp) {
    const BoardState board = picture({
        "1. 2. 1t 2t 1l 3.",
        "M. 2. T. D. 1. 1.",
    });
    struct Case {
        ChainCells chain;
        BoardCell candidate;
        bool takes;
        const char* name;
    };
    // The colour to follow is found by looking back past same-colour props. After 2., 1t and 2t it
    // is still the 2 of the first piece, so (1, 0) joins and (5, 0), a 1, does not. A link prop
    // instead frees the next piece: after 1l the 3 at (5, 1) joins. In the two step-back cases the
    // candidate is the last cell but one of the chain.
    const Case cases[] = {
        {{{4, 0}}, {5, 0}, true, "same colour"},
        {{{4, 0}}, {1, 0}, false, "other colour"},
        {{}, {4, 0}, false, "nothing to follow"},
        {{{1, 1}}, {2, 1}, true, "same-colour prop joins any colour"},
        {{{1, 1}}, {4, 1}, true, "link prop joins any colour"},
        {{{5, 0}, {4, 1}}, {5, 1}, true, "after a link prop, any colour"},
        {{{1, 1}, {2, 1}}, {1, 0}, true, "after a same-colour prop, the colour before it"},
        {{{1, 1}, {2, 1}}, {5, 0}, false, "after a same-colour prop, not its own colour"},
        {{{1, 1}, {2, 1}, {3, 1}}, {1, 0}, true, "after two same-colour props, the colour before"},
        {{{1, 1}, {2, 1}, {3, 1}}, {5, 0}, false, "after two same-colour props, another colour"},
        {{{4, 0}, {4, 1}}, {3, 0}, false, "a drop item never, even after a link prop"},
        {{{0, 0}}, {1, 0}, true, "the mover takes any second piece"},
        {{{0, 0}, {1, 0}}, {5, 0}, false, "the mover's chain follows its second piece"},
        {{{0, 0}, {1, 0}}, {2, 0}, true, "the mover's chain takes the destination"},
        {{{0, 0}, {4, 0}, {1, 0}}, {4, 0}, true, "the mover's chain steps back"},
        {{{0, 0}, {1, 0}}, {0, 0}, true, "the mover's chain steps back onto the mover"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mayTakePiece(board, c.chain, c.candidate), c.takes) << c.name;
}

TEST(ChainRules, TheDeadBoardSearchCountsCodesAndAStartablePiece) {
    struct Case {
        std::vector<std::string> rows;
        bool holdsChain;
        const char* name;
    };
    // Three equal codes around a centre are needed, and at least one end must be a piece a finger
    // may start on. "1t 1. 1z" has three codes of 1 but no such end, while "1t 1. 1." has one. Ice
    // and link ice both hide the centre's colour behind a fixed code.
    const std::vector<Case> cases = {
        {{"1. 1. 1.", "2. 3. 2."}, true, "a row of three"},
        {{"1. 2. 1.", "2. 1. 3."}, true, "a vee through the middle"},
        {{"1. 2. 1.", "3. 4. 3."}, false, "no three"},
        {{"1. 1i 1.", "2. 3. 2."}, false, "the centre under ice"},
        {{"1. 1k 1.", "2. 3. 2."}, false, "the centre under link ice"},
        {{"1.| 1. 1.", "2. 3. 2."}, false, "a line parts the row"},
        {{"1t 1. 1z", "2. 3. 2."}, false, "only wild ends, which no finger starts on"},
        {{"1t 1. 1.", "2. 3. 2."}, true, "one end a finger starts on"},
        {{"1. 2l 1.", "3. 4. 3."}, false, "a link prop counts as its own colour"},
        {{"M. 1. 1.", "2. 3. 2."}, false, "the mover holds no colour code"},
    };
    for (const Case& c : cases) {
        const std::optional<ChainWitness> found = findChainOfThree(picture(c.rows));
        EXPECT_EQ(found.has_value(), c.holdsChain) << c.name;
    }

    // The centre may stand above the window; its neighbours must be inside it.
    BoardState above = picture({"1. 2. 1.", "3. 4. 3."});
    // The picture has two rows, so the window ends at row 1 and this hand-made centre stands in
    // row 2. Code and piece are set together, as picture does. Its diagonal neighbours (0, 1) and
    // (2, 1) are the other two 1s.
    above.codes[1][2] = Fruit1;
    above.pieces[1][2] = {Fruit1, DjNone};
    const std::optional<ChainWitness> found = findChainOfThree(above);
    // Stops the test here on an empty result, because the lines below read through the optional.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->centre, (BoardCell{1, 2}));
    // The vectors are compared in order, so a change in the order neighbours are scanned shows up
    // here.
    EXPECT_EQ(found->ends, (std::vector<BoardCell>{{2, 1}, {0, 1}}));  // neighbour order
    // Row 1 now lies above the window, which rules out both ends although the pieces have not
    // changed.
    above.viewTop = 0;
    EXPECT_FALSE(findChainOfThree(above).has_value()) << "ends outside the window";
}

}  // namespace

TEST(ChainRules, ARecolourPropTurnsTheNeighbouringPiecesInTheWindowButNotTheMover) {
    BoardState board = picture({
        "1. M. 2.",
        ".. 3z 4.",
        "5. T. 6.",
    });
    // The board is captured by reference, so each call sees the current window. Sorting leaves the
    // order of the reach untested.
    auto reached = [&] {
        std::vector<std::pair<int, int>> cells;
        for (const BoardCell c : recolourReach(board, {1, 1})) cells.push_back({c.x, c.y});
        std::sort(cells.begin(), cells.end());
        return cells;
    };
    using Cells = std::vector<std::pair<int, int>>;
    // Of the eight cells around (1, 1), the empty (0, 1), the mover at (1, 2) and its destination
    // at (1, 0) drop out, which leaves five.
    EXPECT_EQ(reached(), (Cells{{0, 0}, {0, 2}, {2, 0}, {2, 1}, {2, 2}}));
    board.maxCol = 1;  // the right column outside the window
    // Narrowing the window takes away the three cells of column 2 and leaves the two in column 0.
    EXPECT_EQ(reached(), (Cells{{0, 0}, {0, 2}}));
}
