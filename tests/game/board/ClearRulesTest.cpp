// ClearRules: the colour a same-colour blast clears, what a blast reaches in a cell and the line
// edges a clear hits, on plain values.
#include <gtest/gtest.h>

#include <vector>

#include "game/board/ClearRules.h"

namespace {

// The first chain entry whose prop is neither TongSe nor LianJie gives the colour, so Fruit3 with
// LianJie, Fruit4 with TongSe, Fruit5, Fruit6 expects Fruit5. A Heng prop does not disqualify its
// piece. With only those two props in the chain the last entry's kind is used.
TEST(ClearRules, ASameColourBlastTakesTheEarliestPlainPiecesColour) {
    struct Case {
        std::vector<PieceState> chain;
        FruitType colour;
        const char* name;
    };
    const Case cases[] = {
        {{{Fruit2}, {Fruit2}, {Fruit2, TongSe}}, Fruit2, "a plain chain ending on the prop"},
        {{{Fruit3, TongSe}, {Fruit1}, {Fruit1}},
         Fruit1,
         "the prop first: the plain piece after it"},
        {{{Fruit3, LianJie}, {Fruit4, TongSe}, {Fruit5}, {Fruit6}},
         Fruit5,
         "link and same-colour props are passed over"},
        {{{Fruit2, Heng}, {Fruit2}, {Fruit5, LianJie}, {Fruit5}},
         Fruit2,
         "a row prop is a plain piece"},
        {{{Fruit3, TongSe}, {Fruit4, LianJie}}, Fruit4, "only wild pieces: the last one's"},
        {{}, FruitNone, "no chain"},
    };
    for (const Case& c : cases) EXPECT_EQ(sameColourPropColour(c.chain), c.colour) << c.name;
}

TEST(ClearRules, ABlastReachesTheCellsItsRuleAllows) {
    using R = BlastReach;
    struct Case {
        PieceState piece;
        // Changes the outcome only where no piece stands: the iced prop still gives Piece, while
        // FruitNone with an obstacle gives StandIn for a row blast and Nothing for a TongSe blast.
        bool obstacle;
        FruitDJ blast;
        // Set in the TongSe cases alone, where a plain Fruit3 against Fruit2 is passed over; the
        // other blasts hand in FruitNone.
        FruitType colour;
        BlastReach reach;
        const char* name;
    };
    const Case cases[] = {
        {{Fruit1}, false, Heng, FruitNone, R::Piece, "row blast, plain piece"},
        {{Fruit1, ZhouWei}, true, ZhouWei, FruitNone, R::Piece, "area blast, iced prop"},
        {{Fruit1, TongSe},
         false,
         Shu,
         FruitNone,
         R::Piece,
         "column blast takes a same-colour prop"},
        {{FruitNone}, true, Heng, FruitNone, R::StandIn, "mud in an empty cell"},
        {{FruitNone}, true, TongSe, Fruit1, R::Nothing, "same-colour blast passes mud"},
        {{FruitNone}, false, ZhouWei, FruitNone, R::Nothing, "an empty cell"},
        {{DjMao}, false, Heng, FruitNone, R::Nothing, "drop item"},
        {{FromMode}, false, Shu, FruitNone, R::Nothing, "path mover"},
        {{FromToMode}, false, ZhouWei, FruitNone, R::Nothing, "mover's destination"},
        {{Fruit2, DjNone, 3}, false, Heng, FruitNone, R::NumberPiece, "live number piece"},
        {{Fruit2}, false, TongSe, Fruit2, R::Piece, "same-colour blast, its colour"},
        {{Fruit3}, false, TongSe, Fruit2, R::Nothing, "same-colour blast, another colour"},
        {{Fruit2, Heng}, false, TongSe, Fruit2, R::Piece, "same-colour blast takes a row prop"},
        {{Fruit2, TongSe},
         false,
         TongSe,
         Fruit2,
         R::Nothing,
         "same-colour blast, same-colour prop"},
        {{Fruit2, LianJie}, false, TongSe, Fruit2, R::Nothing, "same-colour blast, link prop"},
        {{Fruit2, DjNone, 1}, false, TongSe, Fruit2, R::NumberPiece, "same-colour, number piece"},
        {{Fruit2}, false, ZhouWeiBian, FruitNone, R::Nothing, "no blast of a recolour prop"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blastReach(c.piece, c.obstacle, c.blast, c.colour), c.reach) << c.name;
}

// An edge is a flag and a grid index. True names a horizontal line: index (x, y) is the cell's top
// edge and (x, y - 1) its bottom one. False names a vertical line: (x, y) is the left edge and (x
// + 1, y) the right one.
TEST(ClearRules, AClearHitsTheLinesOnItsFourEdges) {
    struct Case {
        BoardCell cell;
        // At x equal to maxCol the right edge is left out: (6, 2) with maxCol 6 expects no (7, 2).
        // Row 0 drops the bottom edge in the same way.
        int maxCol;
        std::vector<LineEdge> edges;
        const char* name;
    };
    const Case cases[] = {
        {{3, 4}, 8, {{true, {3, 4}}, {true, {3, 3}}, {false, {3, 4}}, {false, {4, 4}}}, "inside"},
        {{3, 0}, 8, {{true, {3, 0}}, {false, {3, 0}}, {false, {4, 0}}}, "bottom row"},
        {{6, 2}, 6, {{true, {6, 2}}, {true, {6, 1}}, {false, {6, 2}}}, "window's last column"},
        {{8, 0}, 8, {{true, {8, 0}}, {false, {8, 0}}}, "bottom right corner"},
    };
    for (const Case& c : cases) {
        // Two to four edges come back, so they are copied into a vector that compares length and
        // order (top, bottom, left, right) at once.
        const LineEdges edges = lineEdgesAround(c.cell, c.maxCol);
        EXPECT_EQ(std::vector<LineEdge>(edges.begin(), edges.end()), c.edges) << c.name;
    }
}

}  // namespace
