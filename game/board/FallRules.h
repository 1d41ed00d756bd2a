// FallRules: where a piece falls from its cell, which piece a cell just left pulls in, which
// cells get a new piece, and which cells the refill can reach at all: functions of a board state.
#pragma once

#include <optional>
#include <vector>

#include "game/board/BoardState.h"

// Every fall step takes this long, whatever its length; a portal takes two halves (the piece
// shrinks at the entry and grows at the exit); a landing bounce is four steps.
constexpr int kFallStepMs = 100;
constexpr int kPortalHalfMs = 40;
constexpr int kBounceStepMs = 60;
constexpr int kBounceSteps = 4;

// The portals of a level's map as play pairs them: the n-th entry with the n-th exit, counting
// every point after a portal's first as an exit.
std::vector<Portal> pairPortals(const std::vector<std::vector<BoardCell>>& mapPortals);

// The cell's code; off the grid a no-cell.
int fallCodeAt(const BoardState& board, BoardCell c);
// No line separates the two cells; cells off the grid are never separated by one.
bool fallLineOpen(const BoardState& board, BoardCell a, BoardCell b);
// A piece stands in the cell (one on its way in counts once it is placed there).
bool pieceStandsAt(const BoardState& board, BoardCell c);
// A code whose piece a cell below may pull: codes 0 to 15 (the colours, the mover's pieces)
// and the drop item.
bool holdsPullablePiece(int code);
// A straight fall passes over no-cells and cells of code 0 in one step.
bool fallsAcross(int code);

bool isPortalEntry(const BoardState& board, BoardCell c);
// The cell c is fixed or a line lies on the edge under it: nothing falls straight from c into the
// cell under it, which only a slide from the side can reach.
bool fallBarredBelow(const BoardState& board, BoardCell c);
// No fall from above can reach c: between c and the window's top a fixed cell or a line closes
// the column before any piece (or anything but empty cells and no-cells) stands in it.
bool columnClosedAbove(const BoardState& board, BoardCell c);

// The second row from the window's top gets new pieces where the row above it has no cells
// (the three cells above, or the window's edge).
bool spawnsUnderNoCells(const BoardState& board, BoardCell c);
// An empty cell that no fall can reach gets a new piece: the top row of the window, or a cell
// under no-cells.
bool needsNewPiece(const BoardState& board, BoardCell c);
// A cell a falling piece just left gets a new piece (if still empty): the window's top row, or
// a cell under no-cells.
bool refillsWhenLeft(const BoardState& board, BoardCell c);

enum class FallKind { Portal, Straight, SlideLeft, SlideRight };
struct FallMove {
    FallKind kind;
    BoardCell to;
    constexpr bool operator==(const FallMove&) const = default;
};
// Where the piece in `from` goes next, if anywhere: the first portal from the cell whose exit is
// empty; else straight down (across no-cells and code-0 cells in one step); else a diagonal
// slide, left first, into a cell no fall from above can reach.
std::optional<FallMove> fallMoveFrom(const BoardState& board, BoardCell from);

// The cell whose piece the empty cell `c` wakes: a portal's entry when c is its exit; else the
// piece straight above (across no-cells); else, when nothing above will feed c, the piece up
// left, then up right.
std::optional<BoardCell> pieceToPull(const BoardState& board, BoardCell c);

// The cells the refill can ever fill on this board: every cell of code kCellEmpty counts as a
// cell that holds pieces and starts empty; a cell is reached when it gets new pieces or when a
// piece in a reached cell may fall, slide or pass a portal into it.
BoardGrid<bool> refillReach(const BoardState& board);
