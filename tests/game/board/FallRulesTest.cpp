// FallRules: where a piece falls, which piece an empty cell pulls, where new pieces come in and
// the refill's reach, on small board pictures.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/board/FallPicture.h"
#include "game/board/FallRules.h"

namespace {

using Edit = std::function<void(BoardState&)>;

// A piece tries a portal first, then the fall, then the slide to the left and last the one to the
// right. A slide enters only an empty cell that nothing feeds from above, so in the picture .1#
// over three empty cells the left side is ruled out and the piece goes right, under the fixed
// cell.
TEST(FallRules, APieceTakesAPortalThenFallsStraightThenSlidesLeftFirst) {
    const Edit none = [](BoardState&) {};
    // Closes the way straight down from (1, 1), so that only the slides are left to choose from.
    const Edit lineUnderTheMiddle = [](BoardState& b) { lineUnder(b, 1, 1); };
    const Edit portal = [](BoardState& b) { b.portals.push_back({{0, 1}, {1, 0}}); };
    struct Case {
        std::vector<std::string> rows;
        // Lines and portals have no character in a picture, so a case adds them to the finished
        // board.
        Edit edit;
        BoardCell from;
        // No value means that the piece stays where it is.
        std::optional<FallMove> move;
        const char* name;
    };
    using K = FallKind;
    const Case cases[] = {
        {{"1", "."}, none, {0, 1}, FallMove{K::Straight, {0, 0}}, "into the empty cell below"},
        {{"1", ".", "."}, none, {0, 2}, FallMove{K::Straight, {0, 1}}, "one cell a step"},
        {{"1", "_", "0", "."},
         none,
         {0, 3},
         FallMove{K::Straight, {0, 0}},
         "across no-cells and code-0 cells in one step"},
        {{"1", "_", "2"}, none, {0, 2}, std::nullopt, "a gap of no-cells onto a piece"},
        {{"#1#", "..."},
         lineUnderTheMiddle,
         {1, 1},
         FallMove{K::SlideLeft, {0, 0}},
         "a line under it: the slide left into a cell closed above"},
        {{".1#", "..."},
         lineUnderTheMiddle,
         {1, 1},
         FallMove{K::SlideRight, {2, 0}},
         "the left cell fed from above: the slide right"},
        {{".1.", "..."}, lineUnderTheMiddle, {1, 1}, std::nullopt, "both sides fed from above"},
        {{"#1#", "..."},
         [](BoardState& b) {
             // The corner can be passed by going down and then left, or left and then down. The
             // line under the piece shuts the first way and the line on the right edge of (0, 1)
             // the second; with the first line alone the slide left is still open.
             lineUnder(b, 1, 1);
             lineRight(b, 0, 1);
         },
         {1, 1},
         FallMove{K::SlideRight, {2, 0}},
         "two lines close the corner to the left"},
        {{"#1#", "2.."},
         lineUnderTheMiddle,
         {1, 1},
         FallMove{K::SlideRight, {2, 0}},
         "the left cell full"},
        {{"#1#", "..."},
         [](BoardState& b) { b.codes[1][0] = kCellIncoming; },
         {1, 1},
         FallMove{K::SlideLeft, {0, 0}},
         "the cell below taken by a piece on its way"},
        {{"1_", ".."}, portal, {0, 1}, FallMove{K::Portal, {1, 0}}, "the portal before the fall"},
        {{"1_", ".2"}, portal, {0, 1}, FallMove{K::Straight, {0, 0}}, "the portal's exit full"},
        {{"1_", "._", "_."},
         [](BoardState& b) {
             b.portals.push_back({{0, 2}, {1, 1}});  // its exit is a no-cell: never open
             // Same entry as the portal before it, so the search has to go on past a closed exit
             // instead of giving up at the first match.
             b.portals.push_back({{0, 2}, {1, 0}});
         },
         {0, 2},
         FallMove{K::Portal, {1, 0}},
         "the first portal with an empty exit"},
    };
    for (const Case& c : cases) {
        BoardState board = fallPicture(c.rows);
        c.edit(board);
        EXPECT_EQ(fallMoveFrom(board, c.from), c.move) << c.name;
    }
}

// The same rules seen from the empty cell. It looks up its own column first, and a side piece may
// come only when nothing can arrive from there. A piece two rows up, or one still on its way in,
// is enough to keep the side pieces waiting.
TEST(FallRules, AnEmptyCellPullsThePieceAboveElseOneFromTheSide) {
    const Edit none = [](BoardState&) {};
    struct Case {
        std::vector<std::string> rows;
        Edit edit;
        BoardCell cell;
        std::optional<BoardCell> pulled;
        const char* name;
    };
    const Case cases[] = {
        {{"1", "."}, none, {0, 0}, BoardCell{0, 1}, "the piece straight above"},
        {{"1", "_", "."}, none, {0, 0}, BoardCell{0, 2}, "across a gap of no-cells"},
        {{".4.", "2.3", "..."},
         none,
         {1, 0},
         std::nullopt,
         "a piece higher up comes: the side pieces wait"},
        {{".*.", "2.3", "..."}, none, {1, 0}, std::nullopt, "so does a piece on its way"},
        {{"2#3", "..."}, none, {1, 0}, BoardCell{0, 1}, "closed above: up left first"},
        {{"2#3", "..."},
         [](BoardState& b) {
             // The two lines are the right edges of (0, 1) and (0, 0). One shuts the way across
             // and then down, the other the way down and then across, so the piece up left is cut
             // off and the one up right is pulled.
             lineRight(b, 0, 1);
             lineRight(b, 0, 0);
         },
         {1, 0},
         BoardCell{2, 1},
         "up left behind a line: up right"},
        {{"2_3", "..."}, none, {1, 0}, BoardCell{0, 1}, "a no-cell above feeds nothing"},
        {{"1", "."},
         [](BoardState& b) { lineUnder(b, 0, 1); },
         {0, 0},
         std::nullopt,
         "a line under the piece above"},
        {{"#", "."}, none, {0, 0}, std::nullopt, "a fixed cell above"},
        {{"1_", ".."},
         [](BoardState& b) {
             // The cell above the exit is a no-cell and feeds nothing, so the piece can come only
             // through the portal.
             b.portals.push_back({{0, 1}, {1, 0}});
         },
         {1, 0},
         BoardCell{0, 1},
         "a portal's exit pulls its entry"},
        {{"D.", ".."}, none, {0, 0}, BoardCell{0, 1}, "a drop item falls like a piece"},
    };
    for (const Case& c : cases) {
        BoardState board = fallPicture(c.rows);
        c.edit(board);
        EXPECT_EQ(pieceToPull(board, c.cell), c.pulled) << c.name;
    }
}

TEST(FallRules, NewPiecesComeInTheWindowsTopRowAndUnderNoCells) {
    // The one cell of the top row, (2, 2), lies straight above (2, 1) and diagonally above (1, 1)
    // and (3, 1). A second-row cell gets new pieces only if the three places above it are no-cells
    // or outside the window, which leaves (0, 1) and (4, 1).
    const BoardState board = fallPicture({
        "__.__",  //
        ".....",  //
        ".....",  //
    });
    struct Case {
        BoardCell cell;
        bool spawns;
        const char* name;
    };
    const Case cases[] = {
        {{2, 2}, true, "the top row"},
        {{0, 1}, true, "under two no-cells and the window's edge"},
        {{4, 1}, true, "the same at the right edge"},
        {{1, 1}, false, "a cell up right"},
        {{3, 1}, false, "a cell up left"},
        {{2, 1}, false, "a cell straight above"},
        {{0, 0}, false, "the third row from the top"},
    };
    for (const Case& c : cases) EXPECT_EQ(needsNewPiece(board, c.cell), c.spawns) << c.name;

    BoardState full = board;
    // Only the codes are filled in, not the pieces, so the answer depends on the code.
    full.codes[2][2] = Fruit1;
    full.codes[0][1] = Fruit2;
    EXPECT_FALSE(needsNewPiece(full, {2, 2})) << "a piece in the top row";
    EXPECT_FALSE(needsNewPiece(full, {0, 1})) << "a piece under no-cells";
    // Asks about the place and not its present content: the same full cells that need no piece now
    // would be refilled once their piece goes.
    EXPECT_TRUE(refillsWhenLeft(full, {2, 2})) << "left: the top row refills";
    EXPECT_TRUE(refillsWhenLeft(board, {0, 1})) << "left: the cell under no-cells refills";
    EXPECT_FALSE(refillsWhenLeft(board, {2, 1})) << "left: a cell fed from above";

    BoardState lower = board;
    lower.viewTop = 1;  // the window one row down: its top row is the spawn row now
    EXPECT_TRUE(needsNewPiece(lower, {2, 1}));
    // Row 0 is the second row now, but (0, 1) above it is a real cell, so it is fed by falling.
    EXPECT_FALSE(needsNewPiece(lower, {0, 0}));
}

// The refill's reach: '.' cells start empty; 'o' marks a cell the refill reaches.
std::vector<std::string> reachOf(const BoardState& board) {
    // The marks are drawn over the picture, so a cell that is still a dot in the result is one the
    // refill cannot get to.
    const BoardGrid<bool> reach = refillReach(board);
    std::vector<std::string> rows = drawFall(board);
    // The drawn rows start at the top, so row y is found at index viewTop - y.
    for (int y = board.viewTop; y >= board.viewBottom; --y)
        for (int x = board.minCol; x <= board.maxCol; ++x)
            if (reach[x][y]) rows[std::size_t(board.viewTop - y)][std::size_t(x)] = 'o';
    return rows;
}

TEST(FallRules, TheRefillReachesWhatFallsSlidesPortalsAndNewPiecesReach) {
    const Edit none = [](BoardState&) {};
    struct Case {
        std::vector<std::string> rows;
        Edit edit;
        std::vector<std::string> reach;
        const char* name;
    };
    // In the picture that starts with ##. the only source is (2, 3). It feeds the column below and
    // slides to (1, 2), which is closed above. (0, 2) has fixed cells above and up right, so it
    // starves. (0, 1) then counts as closed above, although the cell over it is empty, and is
    // reached by a slide from (1, 2).
    const Case cases[] = {
        {{"...", "...", "..."}, none, {"ooo", "ooo", "ooo"}, "an open board"},
        {{".#.", "...", "..."}, none, {"o#o", "ooo", "ooo"}, "under a fixed cell: by a slide"},
        {{"###", "...", "..."}, none, {"###", "...", "..."}, "a row of fixed cells starves all"},
        {{"#_#", "...", "..."},
         none,
         {"#_#", "...", "..."},
         "a no-cell among fixed cells spawns nothing"},
        {{"___", "...", "..."}, none, {"___", "ooo", "ooo"}, "under a row of no-cells"},
        {{".#.", ".#.", "..."},
         [](BoardState& b) {
             // Together the lines shut each way from row 1 into row 0: the row above is refilled
             // and the bottom one stays empty.
             lineRight(b, 0, 0);
             lineRight(b, 1, 0);
             lineUnder(b, 0, 1);
             lineUnder(b, 1, 1);
             lineUnder(b, 2, 1);
         },
         {"o#o", "o#o", "..."},
         "walled off by lines"},
        {{"##.", "...", "...", "..."},
         none,
         {"##o", ".oo", "ooo", "ooo"},
         "under a cell nothing refills: closed above, by a slide"},
        {{"._#", "._.", "_.."},
         [](BoardState& b) {
             // New pieces enter at (0, 2), fall to (0, 1) and leave through the portal to (1, 0).
             // The right column stays empty, as its top is fixed and a piece does not move
             // sideways along a row.
             b.portals.push_back({{0, 1}, {1, 0}});
         },
         {"o_#", "o_.", "_o."},
         "through a portal"},
    };
    for (const Case& c : cases) {
        BoardState board = fallPicture(c.rows);
        c.edit(board);
        EXPECT_EQ(reachOf(board), c.reach) << c.name;
    }
}

}  // namespace
