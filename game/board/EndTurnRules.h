// EndTurnRules: the end of a turn as functions of the board and turn state: the monsters' spread,
// the after-win frenzy and its flights, the loss, the dead board and its reshuffle, the movers, the
// window's scroll and the help step, in that order. The play scene runs endOfTurn once the fall,
// the risen props and the drop items (collectDropItems) are done, and turns its events into
// actions.
#pragma once

#include <optional>
#include <vector>

#include "game/board/BoardCell.h"
#include "game/board/BoardRandom.h"
#include "game/board/BoardState.h"
#include "game/board/TurnEvents.h"
#include "game/board/TurnState.h"

// The drop items collected before the end of a turn: in each window column, the items standing on
// row 0 or on items collected just below them, bottom up; each leaves its cell empty (DropItemGoes,
// the n-th of its column kDropItemStagger * n after the first). The turn's end waits for them.
TurnResult collectDropItems(BoardState board, TurnState turn);

// Where a flying prop lands: up to 800 draws of a cell in the window (column, then row) until one
// holds a plain piece (codes 0 to 10) with no prop and no count, outside `held` (a chain being
// drawn and its ring). None on a window with no such piece after the draws.
std::optional<BoardCell> propFlightTarget(const BoardState& board, BoardRandom& random,
                                          const std::vector<BoardCell>& held);

// The dead-board test (BoardTested): a board with a chain of three resets the count of dead boards;
// a dead one counts one more and, up to the third in a row, is reshuffled (every piece of codes 0
// to 10 in the window drawn into pairs that swap: Reshuffles); the fourth ends the level (LevelEnds
// DeadBoard). `hasChain` says which.
struct DeadBoardResult {
    TurnResult result;
    bool hasChain = false;
};
inline constexpr int kMaxReshuffles = 3;
DeadBoardResult testDeadBoard(BoardState board, TurnState turn);

// The pieces' order of a reshuffle: the cells of codes 0 to 10 in the window shuffled (each in
// turn swapped with a drawn one), then taken two by two; a pair with an empty cell moves nothing.
std::vector<CellPair> reshufflePairs(const BoardState& board, BoardRandom& random);

// The props on the board a won level fires at once: every piece in the window with a row,
// column, area or same-colour prop, by columns then rows. Empty: the frenzy is over.
std::vector<BoardCell> frenzyProps(const BoardState& board);

// One batch of a won level's remaining moves (or 5-second steps): up to five become row, column
// or area props (drawn), each flying to a piece propFlightTarget picks, `kPropFlightStagger`
// apart. A batch whose props find no piece spends its moves all the same and the next one tries,
// until a prop flies or no move is left.
TurnResult flyRemainingMoves(BoardState board, TurnState turn, const std::vector<BoardCell>& held);

// The window moves on to the rows below it (windowBelow, game/board/PlayWindow.h) once no floor or
// block of a target kind is left in it: WindowScrolls, the board node moving up kWindowRows rows.
// None while a target obstacle is left or no rows are below.
bool windowMayScroll(const BoardState& board, const TurnState& turn);
std::optional<TurnEvent> windowScroll(const BoardState& board, const TurnState& turn);

// The end of the turn. A level whose targets are met is won from here on; the drop-item count makes
// one due after ten chains on a move level; the turn's spread runs once; then a won level fires its
// props (FrenzyFires) or flies its remaining moves, and ends won when nothing flies; a level out of
// moves (or time) ends lost; otherwise the dead-board test, and on a board with a chain the number
// pieces walk (on their turn) or the conveyors step (on theirs), else both get their next turn;
// then the window may scroll and the next help move's mask shows. `paused`: a dialog is open, no
// level ends by moves or a win.
TurnResult endOfTurn(BoardState board, TurnState turn, bool paused,
                     const std::vector<BoardCell>& held);
