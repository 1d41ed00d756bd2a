// ChainRules: the start, step and join rules of a chain, and the dead-board search.
#include "game/board/ChainRules.h"

#include <algorithm>
#include <cstdlib>

#include "game/board/BoardGeometry.h"

namespace {

bool isColour(int code) {
    return code >= Fruit1 && code <= Fruit10;
}

// The pieces the touch hit test sees: the colours, the path mover and its destination.
bool isLinkable(FruitType kind) {
    return (kind != FruitNone && kind < 11) || kind == FromMode || kind == FromToMode;
}

bool neighbours(BoardCell a, BoardCell b) {
    const int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
    // The larger of the two offsets must be exactly 1, so (2,3) to (3,4) passes, while a cell is
    // no neighbour of itself (0) and (2,3) to (4,3) fails (2).
    return std::max(dx, dy) == 1;
}

}  // namespace

bool mayStartChain(const BoardState& board, BoardCell c) {
    const PieceState piece = board.pieceAt(c);
    if (!isLinkable(piece.kind)) return false;
    if (board.icedAt(c) || !board.inWindow(c)) return false;
    return piece.prop != TongSe && piece.prop != ZhouWeiBian && piece.prop != LianJie;
}

bool mayStepTo(const BoardState& board, BoardCell from, BoardCell to) {
    if (!neighbours(from, to) || !board.inWindow(to) || board.icedAt(to)) return false;
    return !linesSeparate(board.heng, board.shu, from, to);
}

// The tests run in order and the first that decides wins, so moving one changes which pieces join.
// Adjacency, ice and walls are not looked at here, so callers need mayStepTo as well.
bool mayTakePiece(const BoardState& board, const ChainCells& chain, BoardCell c) {
    const std::size_t n = chain.size();
    const PieceState candidate = board.pieceAt(c);
    const FruitType kind = candidate.kind;
    if (kind == DjMao) return false;
    // Comes before the empty-chain test, so these two props are accepted even with no chain;
    // mayStartChain is what refuses them as a first piece.
    if (candidate.prop == TongSe || candidate.prop == LianJie) return true;
    if (n == 0) return false;
    const BoardCell first = chain[0];
    const PieceState firstPiece = board.pieceAt(first);
    const PieceState head = board.pieceAt(chain[n - 1]);
    if (head.prop == LianJie) return true;
    // A TongSe head does not match by its own kind; the lookback below finds the kind it has to
    // continue.
    if (head.kind == kind && head.prop != TongSe && kind != FromMode) return true;
    if (firstPiece.kind == FromMode) {
        if (kind == FromMode && c != first) return false;
        // With only the mover in the chain, any kind reaching this line may follow. After that it
        // takes a cell already in the chain (the first, or the one before the head, which is a
        // step back) or the destination.
        if (n == 1 || c == first || kind == FromToMode || (n > 1 && c == chain[n - 2])) return true;
    }
    if (n > 1 && head.prop == TongSe) {
        const PieceState prev = board.pieceAt(chain[n - 2]);
        if (prev.prop == LianJie) return true;
        if (prev.kind == kind && prev.prop != TongSe) return true;
        // Two TongSe in a row are looked through: after red, TongSe, TongSe another red may join.
        // The lookback ends there, so behind a third TongSe that prop's own kind is compared.
        if (n > 2 && prev.prop == TongSe && board.pieceAt(chain[n - 3]).kind == kind) return true;
    }
    return false;
}

bool mayStepSameCode(const BoardState& board, BoardCell from, BoardCell to) {
    if (!BoardGrid<int>::contains(from.x, from.y) || !BoardGrid<int>::contains(to.x, to.y))
        return false;
    const int code = board.codes[from.x][from.y];
    // Checking for a colour first keeps two cells with equal non-colour codes from counting as a
    // match.
    if (!isColour(code) || board.codes[to.x][to.y] != code) return false;
    return mayStepTo(board, from, to);
}

std::optional<ChainWitness> findChainOfThree(const BoardState& board) {
    for (int x = 0; x < kBoardCols; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            if (!isColour(board.codes[x][y])) continue;
            ChainWitness witness{{x, y}, {}};
            for (const BoardCell n : neighboursOf({x, y}))
                if (mayStepSameCode(board, {x, y}, n)) witness.ends.push_back(n);
            // Any chain of three has a middle cell, so testing each cell as the centre with two
            // open neighbours finds it.
            if (witness.ends.size() < 2) continue;
            // The chain would run end, centre, end, so one startable end is enough and the centre
            // itself is not asked.
            if (std::any_of(witness.ends.begin(), witness.ends.end(),
                            [&](BoardCell e) { return mayStartChain(board, e); }))
                return witness;
        }
    return std::nullopt;
}

std::vector<BoardCell> recolourReach(const BoardState& board, BoardCell cell) {
    std::vector<BoardCell> cells;
    for (const BoardCell n : neighboursOf(cell)) {
        if (!board.inWindow(n) || !BoardGrid<int>::contains(n.x, n.y)) continue;
        const FruitType kind = board.pieces[n.x][n.y].kind;
        // Ice is not tested, so an iced piece is included too.
        if (kind != FruitNone && kind != FromMode && kind != FromToMode) cells.push_back(n);
    }
    return cells;
}
