// MoverRules: what moves on its own at the end of a turn, as functions of the board and turn
// state: the number pieces' walk and the conveyors' step. The play scene animates the events.
#pragma once

#include "game/board/BoardState.h"
#include "game/board/TurnEvents.h"
#include "game/board/TurnState.h"

// A number piece at `from` may walk to its side `to`: inside the window, a plain piece or an
// empty cell (codes 0 to 10), no line wall between, no number piece with a count there.
bool numberPieceMayWalk(const BoardState& board, BoardCell from, BoardCell to);

// Each number piece in turn.numberPieces order draws one of its open sides (left, up, right,
// down) that no walk of this turn used, and swaps with the piece there (a drawn empty cell moves
// nothing, its draw spent). Events: NumberPieceWalks (from, to, over kNumberWalkTime) in order;
// none when no piece could walk.
TurnResult walkNumberPieces(BoardState board, TurnState turn);

// Every conveyor carries each cell's layers (piece, block, floor, code; a walking number piece
// with its piece) to the next of its cells,
// the last to the first; the step from the last to the first wraps when they are not side
// neighbours. Event: ConveyorsStep, its moves by conveyor then cell, over kConveyorStepTime.
TurnResult stepConveyors(BoardState board, TurnState turn);
