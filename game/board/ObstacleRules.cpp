// ObstacleRules: the spread, the picture's flight and the chain stop, from the obstacle table.
#include "game/board/ObstacleRules.h"

#include <algorithm>

#include "game/board/BoardGeometry.h"
#include "game/board/ObstacleKinds.h"

namespace {

// The cell codes a spread may take: an empty cell (-1), a code-0 cell, a piece's colour and the
// codes above it up to 14 (no cell holds those in play).
constexpr int kSpreadLowestCode = kCellEmpty;
constexpr int kSpreadHighestCode = 14;

struct SpreadPair {
    BoardCell from, to;
    int kind;
};

bool kindSpreads(int kind) {
    // A null row, for a kind the table does not list, counts as not spreading.
    const ObstacleKind* row = obstacleKind(kind);
    return row && row->spreads;
}

}  // namespace

bool blockStopsChain(int blockKind) {
    const ObstacleKind* row = obstacleKind(blockKind);
    return row && row->stopsChain;
}

bool spreadMayTake(const BoardState& board, BoardCell from, BoardCell to) {
    // This test comes first because a step from an edge cell can leave the grid: from x = minCol,
    // left gives minCol - 1, which must not index the arrays below.
    if (!board.inWindow(to)) return false;
    const int code = board.codes[to.x][to.y];
    if (code < kSpreadLowestCode || code > kSpreadHighestCode) return false;
    if (linesSeparate(board.heng, board.shu, from, to)) return false;
    return board.pieces[to.x][to.y].count <= 0;
}

TurnResult spreadObstacles(BoardState board, TurnState turn) {
    // Pairs are gathered before anything changes, so an obstacle placed by this call cannot spread
    // again in it.
    std::vector<SpreadPair> pairs;
    for (int x = board.minCol; x <= board.maxCol; ++x)
        for (int y = board.viewBottom; y <= board.viewTop; ++y) {
            const int kind = board.blocks[x][y];
            if (!kindSpreads(kind)) continue;
            for (const BoardCell step : kSpreadSteps) {
                const BoardCell to{x + step.x, y + step.y};
                if (spreadMayTake(board, {x, y}, to)) pairs.push_back({{x, y}, to, kind});
            }
        }
    TurnResult result{std::move(board), std::move(turn), {}};
    if (pairs.empty()) return result;

    // A cell open to several obstacles is listed once for each, which raises its odds: with
    // spreaders at (2,3) and (4,3), the cell (3,3) fills two entries.
    const SpreadPair pick = pairs[std::size_t(result.turn.random.below(int(pairs.size())))];
    BoardState& b = result.board;
    const BoardCell n = pick.to;
    if (b.pieces[n.x][n.y].kind != FruitNone) {
        // The list holds cells, not pieces, so an entry left here would point at the new obstacle.
        std::vector<BoardCell>& walkers = result.turn.numberPieces;
        walkers.erase(std::remove(walkers.begin(), walkers.end(), n), walkers.end());
    }
    b.pieces[n.x][n.y] = {};
    b.blocks[n.x][n.y] = pick.kind;
    b.iced[n.x][n.y] = false;
    b.codes[n.x][n.y] = kCellFixed;
    // A target already met opens again: left goes from 0 to 1.
    for (TargetProgress& target : result.turn.targets)
        if (target.kind == pick.kind) ++target.left;
    TurnEvent spread{.kind = TurnEventKind::MonsterSpreads};
    spread.from = pick.from;
    spread.to = n;
    spread.value = pick.kind;
    result.events.push_back(std::move(spread));
    return result;
}

bool pictureUncovered(const BoardState& board, const std::vector<BoardCell>& cells) {
    // An empty cell list counts as uncovered.
    return std::none_of(cells.begin(), cells.end(),
                        [&](BoardCell c) { return board.floorAt(c) != FruitNone; });
}

int pictureTargetKind() {
    // The first row in table order that covers pictures wins; FruitNone means no row does.
    for (const ObstacleKind& row : kObstacleKinds)
        if (row.pictureCover) return row.kind;
    return FruitNone;
}
