// ObstacleRules: what obstacles do on their own, as functions of a board state: the monster's
// spread at the end of a turn, the hidden picture's flight once uncovered, and which blocks stop a
// chain. Which kind does what is its row in the obstacle table (game/board/ObstacleKinds.h).
#pragma once

#include <array>
#include <vector>

#include "game/board/BoardCell.h"
#include "game/board/BoardState.h"
#include "game/board/TurnEvents.h"
#include "game/board/TurnState.h"

// The sides a spreading obstacle looks at, in the order its candidates are listed: left, right,
// up, down. The order decides which cell a draw picks, so a seed replays the same spread.
inline constexpr std::array<BoardCell, 4> kSpreadSteps = {{{-1, 0}, {1, 0}, {0, 1}, {0, -1}}};

// A block of this kind over a piece stops a chain there (ice does, link ice does not).
bool blockStopsChain(int blockKind);

// A spreading obstacle at `from` may take its side `to`: inside the window, a cell that is empty or
// holds a piece (codes -1 to 14; ice, mud and other fixed cells are not), no line wall between,
// and no number piece with a count left.
bool spreadMayTake(const BoardState& board, BoardCell from, BoardCell to);

// The spread of the end of a turn: every (obstacle, open side) pair, obstacles by columns then
// rows from the window's bottom left, sides in kSpreadSteps order; one pair drawn. Its side
// becomes that kind at strength 1 (cell fixed), the piece there is eaten (and leaves the walking
// number pieces), and every target of the kind asks one more. No pair: nothing, and no draw.
// Event: MonsterSpreads (from, to, value the kind).
TurnResult spreadObstacles(BoardState board, TurnState turn);

// A hidden picture over these cells may fly: none of them holds a floor any more.
bool pictureUncovered(const BoardState& board, const std::vector<BoardCell>& cells);
// The target kind an uncovered picture counts for: the kind whose row covers pictures.
int pictureTargetKind();
