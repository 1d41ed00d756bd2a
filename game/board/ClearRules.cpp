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
    if (piece.kind == FruitNone)
        return isLineOrArea(blast) && obstacle ? BlastReach::StandIn : BlastReach::Nothing;
    if (piece.kind == DjMao || piece.kind == FromMode || piece.kind == FromToMode)
        return BlastReach::Nothing;
    if (blast == TongSe) {
        if (isWild(piece.prop) || piece.kind != colour) return BlastReach::Nothing;
    } else if (!isLineOrArea(blast)) {
        return BlastReach::Nothing;
    }
    return piece.count >= 1 ? BlastReach::NumberPiece : BlastReach::Piece;
}

std::vector<LineEdge> lineEdgesAround(BoardCell c, int maxCol) {
    std::vector<LineEdge> edges{{true, c}};
    if (c.y > 0) edges.push_back({true, {c.x, c.y - 1}});
    edges.push_back({false, c});
    if (c.x < maxCol && c.x + 1 < kBoardCols) edges.push_back({false, {c.x + 1, c.y}});
    return edges;
}
