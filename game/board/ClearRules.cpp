// ClearRules: the colour of a same-colour blast, the cells blasts reach and the lines a clear hits.
#include "game/board/ClearRules.h"

#include "game/board/BoardGrid.h"

namespace {

bool isLineOrArea(FruitDJ prop) {
    return prop == Heng || prop == Shu || prop == ZhouWei;
}

bool isWild(FruitDJ prop) {
    return prop == TongSe || prop == LianJie;
}

}  // namespace

FruitType sameColourPropColour(const std::vector<PieceState>& chain) {
    if (chain.empty()) return FruitNone;
    for (const PieceState& piece : chain)
        if (!isWild(piece.prop)) return piece.kind;
    return chain.back().kind;
}

BlastReach blastReach(PieceState piece, bool obstacle, FruitDJ blast, FruitType colour) {
    // A standing piece makes `obstacle` irrelevant: a block over a takeable piece still gives
    // Piece or NumberPiece. Only a line or area blast can yield StandIn, so a same-colour blast
    // gets Nothing from an empty cell even with mud on it.
    if (piece.kind == FruitNone)
        return isLineOrArea(blast) && obstacle ? BlastReach::StandIn : BlastReach::Nothing;
    if (piece.kind == DjMao || piece.kind == FromMode || piece.kind == FromToMode)
        return BlastReach::Nothing;
    if (blast == TongSe) {
        if (isWild(piece.prop) || piece.kind != colour) return BlastReach::Nothing;
    } else if (!isLineOrArea(blast)) {
        return BlastReach::Nothing;
    }
    // Comes after the colour test, so a number piece of another colour is Nothing to a same-colour
    // blast.
    return piece.count >= 1 ? BlastReach::NumberPiece : BlastReach::Piece;
}

LineEdges lineEdgesAround(BoardCell c, int maxCol) {
    LineEdges e;
    e.edges[e.count++] = {true, c};
    if (c.y > 0) e.edges[e.count++] = {true, {c.x, c.y - 1}};
    e.edges[e.count++] = {false, c};
    // Both limits matter, since c.x + 1 must also be a grid column.
    if (c.x < maxCol && c.x + 1 < kBoardCols) e.edges[e.count++] = {false, {c.x + 1, c.y}};
    return e;
}
