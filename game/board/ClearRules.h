// ClearRules: what the props a release sets off reach, as functions of board values. The clear,
// the chain preview and the playtest bot's forecast all ask these.
#pragma once

#include <array>
#include <vector>

#include "game/board/BoardCell.h"
#include "game/board/BoardState.h"

// The colour a same-colour prop clears: that of the earliest chain piece that is neither a
// same-colour nor a link prop; the last piece's when all are; FruitNone for no chain.
FruitType sameColourPropColour(const std::vector<PieceState>& chain);

enum class BlastReach {
    Nothing,      // no piece, a piece no blast takes, or another colour than a same-colour blast's
    Piece,        // the piece is taken
    NumberPiece,  // a live number piece: the preview marks it, the clear leaves it standing
    StandIn,      // mud or a monster in an empty cell, hit through a hidden stand-in piece
};

// What a row, column or area blast (Heng, Shu, ZhouWei) or a same-colour blast (TongSe, of
// `colour`) reaches in a cell of the window holding `piece` (kind FruitNone for none) and, when
// `obstacle`, a block over or instead of it. Drop items and the path mover's pieces are never
// taken; a same-colour blast passes over same-colour and link props.
BlastReach blastReach(PieceState piece, bool obstacle, FruitDJ blast, FruitType colour);

// An edge that may hold a line: the top edge (heng) or the left edge (shu) of `cell`.
struct LineEdge {
    bool top;
    BoardCell cell;
    constexpr bool operator==(const LineEdge&) const = default;
};

// At most four edges, in order.
struct LineEdges {
    std::array<LineEdge, 4> edges{};
    int count = 0;
    const LineEdge* begin() const { return edges.data(); }
    const LineEdge* end() const { return edges.data() + count; }
};

// The edges of c a clear there hits, in the order it hits them: its top edge, its bottom edge
// (off the board's bottom row there is none), its left edge, its right edge (only left of the
// window's last column).
LineEdges lineEdgesAround(BoardCell c, int maxCol);
