// ChainRules: who may start, extend and join a chain, as functions of a board state. The drag,
// the dead-board test, the idle hint and the playtest bot all ask these.
#pragma once

#include <optional>
#include <vector>

#include "game/board/BoardCell.h"
#include "game/board/BoardState.h"

// A chain in link order: the cells of its pieces, first to last.
using ChainCells = std::vector<BoardCell>;

// A finger may start a chain on the piece at c: a piece the hit test sees (a colour, the path
// mover or its destination), in the window, not iced, and no prop that recolours or joins any
// colour.
bool mayStartChain(const BoardState& board, BoardCell c);

// A chain whose last cell is `from` may step onto `to`: a neighbour (diagonals included) inside
// the window, with no ice over it and no line wall between the two.
bool mayStepTo(const BoardState& board, BoardCell from, BoardCell to);

// The piece at c may follow `chain` (or, when it is already in the chain, be stepped back onto):
// the colour and prop rules. The step itself is mayStepTo's.
bool mayTakePiece(const BoardState& board, const ChainCells& chain, BoardCell c);

// `to` may follow `from` in a chain counted on the cell codes alone, as the dead-board test and
// the idle hint count one: both hold the same colour code (1 to 10; a piece under ice or link
// ice holds none, a wild prop counts as its own colour) and the step is open.
bool mayStepSameCode(const BoardState& board, BoardCell from, BoardCell to);

// A centre and its linked neighbours that show a chain of three is possible.
struct ChainWitness {
    BoardCell centre;
    std::vector<BoardCell> ends;
};

// The dead-board test: the first centre (columns, then rows, from the bottom left) with two or
// more same-code neighbours it may step to, at least one of which a chain may start on; none on a
// dead board. The centre need not lie in the window.
std::optional<ChainWitness> findChainOfThree(const BoardState& board);

// The pieces a recolour prop at `cell` turns to its colour as it joins or leaves a chain: its
// eight neighbours (neighboursOf order) in the window that hold a piece other than the path
// mover and its destination.
std::vector<BoardCell> recolourReach(const BoardState& board, BoardCell cell);
