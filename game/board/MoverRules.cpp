// MoverRules: the number pieces' walk and the conveyors' step.
#include "game/board/MoverRules.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "game/board/BoardGeometry.h"

namespace {

// Moves number pieces and conveyor contents at the end of a turn. Both entry points take the board
// and turn by value, change the copies inside a TurnResult and return them with the events to
// animate. Walks are applied one after another, so each piece sees the board the earlier ones
// left. Conveyors read most layers from a snapshot taken before the step. Both keep
// turn.numberPieces in line with where the pieces now stand.
bool sideNeighbours(BoardCell a, BoardCell b) {
    return (a.x == b.x && std::abs(a.y - b.y) == 1) || (a.y == b.y && std::abs(a.x - b.x) == 1);
}

template <class T>
void swapCells(BoardGrid<T>& grid, BoardCell a, BoardCell b) {
    std::swap(grid[a.x][a.y], grid[b.x][b.y]);
}

}  // namespace

bool numberPieceMayWalk(const BoardState& board, BoardCell from, BoardCell to) {
    if (!board.inWindow(to)) return false;
    // The window test must come first, as a side cell may lie off the grid.
    const int code = board.codes[to.x][to.y];
    if (code < 0 || code > Fruit10) return false;
    if (linesSeparate(board.heng, board.shu, to, from)) return false;
    // Only a count above zero blocks the way, so a used-up number piece can be swapped with.
    return board.pieces[to.x][to.y].count <= 0;
}

TurnResult walkNumberPieces(BoardState board, TurnState turn) {
    TurnResult result{std::move(board), std::move(turn), {}};
    BoardState& b = result.board;
    std::vector<BoardCell>& walkers = result.turn.numberPieces;
    std::vector<BoardCell> used;
    auto isUsed = [&used](BoardCell c) {
        return std::find(used.begin(), used.end(), c) != used.end();
    };
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        const BoardCell from = walkers[i];
        std::vector<BoardCell> open;
        for (const BoardCell c : sidesOf(from))
            if (numberPieceMayWalk(b, from, c) && !isUsed(c)) open.push_back(c);
        // A piece with no open side takes no draw, so it leaves the random stream as it was.
        if (open.empty()) continue;
        const BoardCell to = open[std::size_t(result.turn.random.below(int(open.size())))];
        if (b.pieces[to.x][to.y].kind == FruitNone) continue;
        // Both ends are closed as destinations for later walkers, so no piece is pushed back or
        // moved on by a second walk.
        used.push_back(to);
        used.push_back(from);
        // Only code and piece change places. Blocks and floors stay with their cells.
        swapCells(b.codes, from, to);
        swapCells(b.pieces, from, to);
        // A walker standing where this one goes (a used-up number piece) now stands here.
        for (BoardCell& other : walkers)
            if (other == to) other = from;
        // Must follow the loop above, which would otherwise match this walker's new cell and set
        // it back to `from`.
        walkers[i] = to;
        TurnEvent walk{.kind = TurnEventKind::NumberPieceWalks};
        walk.from = from;
        walk.to = to;
        walk.duration = turn_timing::kNumberWalkTime;
        result.events.push_back(std::move(walk));
    }
    return result;
}

TurnResult stepConveyors(BoardState board, TurnState turn) {
    TurnResult result{std::move(board), std::move(turn), {}};
    BoardState& b = result.board;
    TurnEvent step{.kind = TurnEventKind::ConveyorsStep};
    step.duration = turn_timing::kConveyorStepTime;
    // Every layer moves at once, so each is read from the board before the step; a code is
    // written as its conveyor steps, so a later conveyor reads the codes the earlier ones left.
    const BoardState before = b;
    const std::vector<BoardCell> walkersBefore = result.turn.numberPieces;
    for (const std::vector<BoardCell>& path : result.turn.conveyors) {
        const std::size_t n = path.size();
        const BoardGrid<int> codesBefore = b.codes;
        for (std::size_t j = 0; j < n; ++j) {
            // The remainder closes the loop: on a path A, B, C the moves are A to B, B to C and C
            // to A. An empty path never gets here.
            const BoardCell from = path[j], to = path[(j + 1) % n];
            const int code = codesBefore[from.x][from.y];
            step.steps.push_back({from, to, j == n - 1 && !sideNeighbours(from, to), code});
            b.codes[to.x][to.y] = code;
            b.pieces[to.x][to.y] = before.pieces[from.x][from.y];
            b.blocks[to.x][to.y] = before.blocks[from.x][from.y];
            b.floors[to.x][to.y] = before.floors[from.x][from.y];
            b.iced[to.x][to.y] = before.iced[from.x][from.y];
            // A walking number piece rides along.
            for (std::size_t k = 0; k < walkersBefore.size(); ++k)
                if (walkersBefore[k] == from) result.turn.numberPieces[k] = to;
        }
    }
    // Added even when there are no conveyors, with an empty list of steps.
    result.events.push_back(std::move(step));
    return result;
}
