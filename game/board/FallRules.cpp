// FallRules: falls, slides, portals and where new pieces appear, on a board state.
#include "game/board/FallRules.h"

#include "game/board/BoardGeometry.h"

std::vector<Portal> pairPortals(const std::vector<std::vector<BoardCell>>& mapPortals) {
    std::vector<BoardCell> entries, exits;
    for (const std::vector<BoardCell>& portal : mapPortals)
        for (std::size_t i = 0; i < portal.size(); ++i)
            (i == 0 ? entries : exits).push_back(portal[i]);
    std::vector<Portal> pairs;
    for (std::size_t i = 0; i < entries.size() && i < exits.size(); ++i)
        pairs.push_back({entries[i], exits[i]});
    return pairs;
}

int fallCodeAt(const BoardState& board, BoardCell c) {
    return BoardGrid<int>::contains(c.x, c.y) ? board.codes[c.x][c.y] : kCellNone;
}

bool fallLineOpen(const BoardState& board, BoardCell a, BoardCell b) {
    if (!BoardGrid<int>::contains(a.x, a.y) || !BoardGrid<int>::contains(b.x, b.y)) return true;
    return !linesSeparate(board.heng, board.shu, a, b);
}

bool pieceStandsAt(const BoardState& board, BoardCell c) {
    return board.pieceAt(c).kind != FruitNone;
}

bool holdsPullablePiece(int code) {
    return (code >= 0 && code <= 15) || code == DjMao;
}

bool fallsAcross(int code) {
    return code <= 0 && code != kCellEmpty;
}

bool isPortalEntry(const BoardState& board, BoardCell c) {
    for (const Portal& p : board.portals)
        if (p.in == c) return true;
    return false;
}

bool fallBarredBelow(const BoardState& board, BoardCell c) {
    return fallCodeAt(board, c) == kCellFixed || !fallLineOpen(board, {c.x, c.y - 1}, c);
}

bool columnClosedAbove(const BoardState& board, BoardCell c) {
    for (int g = c.y; g <= board.viewTop; ++g) {
        const int code = fallCodeAt(board, {c.x, g});
        if (code != kCellEmpty && code != kCellNone) return false;
        if (fallBarredBelow(board, {c.x, g + 1})) return true;
    }
    return false;
}

bool spawnsUnderNoCells(const BoardState& board, BoardCell c) {
    if (c.y != board.viewTop - 1 || fallCodeAt(board, c) != kCellEmpty) return false;
    for (int x = c.x - 1; x <= c.x + 1; ++x)
        if (x >= board.minCol && x <= board.maxCol && fallCodeAt(board, {x, c.y + 1}) != kCellNone)
            return false;
    return true;
}

bool needsNewPiece(const BoardState& board, BoardCell c) {
    return (c.y == board.viewTop && fallCodeAt(board, c) == kCellEmpty) ||
           spawnsUnderNoCells(board, c);
}

bool refillsWhenLeft(const BoardState& board, BoardCell c) {
    return c.y == board.viewTop || spawnsUnderNoCells(board, c);
}

namespace {

// A diagonal slide from `from` into the cell below on side dx: empty, no line between, and no
// fall from above reaches it.
bool maySlide(const BoardState& board, BoardCell from, int dx) {
    const BoardCell to{from.x + dx, from.y - 1};
    return fallCodeAt(board, to) == kCellEmpty && fallLineOpen(board, from, to) &&
           columnClosedAbove(board, to);
}

// Every way a piece in `from` may go on this board, in the order fallMoveFrom tries them: the
// portals from the cell with an empty exit, straight down (across no-cells and code-0 cells),
// the slide left, the slide right. `visit` returns true to stop.
template <class Visit>
void forEachFallWay(const BoardState& board, BoardCell from, Visit visit) {
    const int a = from.x, b = from.y;
    for (const Portal& p : board.portals)
        if (p.in == from && fallCodeAt(board, p.out) == kCellEmpty &&
            visit(FallMove{FallKind::Portal, p.out}))
            return;
    int r = b - 1;
    while (r >= 0 && fallsAcross(fallCodeAt(board, {a, r}))) --r;
    if (r >= 0 && fallCodeAt(board, {a, r}) == kCellEmpty &&
        fallLineOpen(board, from, {a, b - 1}) && visit(FallMove{FallKind::Straight, {a, r}}))
        return;
    const BoardCell left{a - 1, b - 1};
    // The right slide is tried when the left cell is open but fed from above, and, at the
    // window's right edge, only then.
    const bool leftOpen = fallCodeAt(board, left) == kCellEmpty && fallLineOpen(board, from, left);
    if (leftOpen && columnClosedAbove(board, left) && visit(FallMove{FallKind::SlideLeft, left}))
        return;
    if ((leftOpen || a < board.maxCol) && maySlide(board, from, 1))
        visit(FallMove{FallKind::SlideRight, {a + 1, b - 1}});
}

}  // namespace

std::optional<FallMove> fallMoveFrom(const BoardState& board, BoardCell from) {
    std::optional<FallMove> first;
    forEachFallWay(board, from, [&](const FallMove& m) {
        first = m;
        return true;
    });
    return first;
}

std::optional<BoardCell> pieceToPull(const BoardState& board, BoardCell c) {
    const int x = c.x, y = c.y;
    for (const Portal& p : board.portals)
        if (p.out == c && holdsPullablePiece(fallCodeAt(board, p.in)) && pieceStandsAt(board, p.in))
            return p.in;
    // Fed from above: a piece (or one on its way) stands higher up with no barrier between.
    bool fed = false;
    for (int d = y + 1; d <= board.viewTop; ++d) {
        const int code = fallCodeAt(board, {x, d});
        if (fallBarredBelow(board, {x, d})) break;
        if ((code >= 0 && code <= 14) || code == kCellIncoming || code == DjMao) {
            fed = true;
            break;
        }
    }
    // Straight above, across a gap of no-cells: a piece over the gap falls across it in one
    // step, as its own settle would take it.
    int above = y + 1;
    while (above < board.viewTop && fallsAcross(fallCodeAt(board, {x, above}))) ++above;
    const BoardCell candidates[3] = {{x, above}, {x - 1, y + 1}, {x + 1, y + 1}};
    const int count = fed ? 1 : 3;
    for (int i = 0; i < count; ++i) {
        const BoardCell from = candidates[i];
        if (from.x < board.minCol || from.x > board.maxCol || from.y > board.viewTop) continue;
        if (!BoardGrid<int>::contains(from.x, from.y)) continue;
        if (!holdsPullablePiece(board.codes[from.x][from.y]) || !pieceStandsAt(board, from))
            continue;
        // The line that counts is the one the piece leaves through.
        const BoardCell through = i == 0 ? BoardCell{x, from.y - 1} : c;
        if (fallLineOpen(board, through, from)) return from;
    }
    return std::nullopt;
}

BoardGrid<bool> refillReach(const BoardState& board) {
    BoardGrid<bool> reach;
    reach.reset(false);
    std::vector<BoardCell> todo;
    auto reached = [&](BoardCell c) {
        if (reach[c.x][c.y]) return;
        reach[c.x][c.y] = true;
        todo.push_back(c);
    };
    for (int x = board.minCol; x <= board.maxCol; ++x)
        for (int y = board.viewBottom; y <= board.viewTop; ++y)
            if (needsNewPiece(board, {x, y})) reached({x, y});
    // From a reached cell a piece may take each way fallMoveFrom could send it, once the ways
    // before it are full.
    while (!todo.empty()) {
        const BoardCell from = todo.back();
        todo.pop_back();
        forEachFallWay(board, from, [&](const FallMove& m) {
            reached(m.to);
            return false;
        });
    }
    return reach;
}
