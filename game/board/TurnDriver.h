// TurnDriver: whole turns on plain state: a committed chain's clear, the fills after it, the
// risen prop's flight, the drop items and the end of turn (frenzy, win and loss, the dead board
// and its reshuffles, movers, monsters), in the order the play scene runs them and with its
// draws from the board's generator. No scene, no nodes, no clock.
#pragma once

#include <optional>
#include <vector>

#include "game/board/BoardState.h"
#include "game/board/ChainClear.h"
#include "game/board/FillPass.h"
#include "game/board/TurnEvents.h"
#include "game/board/TurnState.h"

// What a level fixes for its whole play beside the state: the colours new pieces are drawn
// from, the drop items it brings, the score that fills the star bar.
struct PlayLevel {
    std::vector<int> colours;
    int colourCount = 0;
    int dropItems = 0;  // drop items the level brings in all (0: none)
    int starScore = 0;
};

// A play as it stands between turns.
struct PlayState {
    BoardState board;
    TurnState turn;
    int dropItemsPlaced = 0;
    std::vector<std::vector<BoardCell>> pictures;  // the hidden pictures still covered, by cells
    int stars = 0;                                 // star marks passed, 0 to 3
    std::optional<TurnEnd> ended;                  // the level is over
};

// What one turn did, in order: each clear (the chain, then the frenzy's), each fill pass, the
// end-of-turn events; and its length in game time from the events' own times.
struct TurnRecord {
    std::vector<ClearOutcome> clears;
    std::vector<FillResult> fills;
    std::vector<TurnEvent> events;
    double seconds = 0;
};

// The kind of the next new piece: the drop item when one is due and some are left to come,
// else one of the level's colours from the board's generator.
int drawNewPiece(PlayState& state, const PlayLevel& level);

// The drag: the finger passes over `touched` in order and each piece joins as the touch's rules
// allow on the board as the drag has it then (a recolour prop that joins turns the pieces around
// it to its colour, or back). The chain it holds at the lift; `board` recoloured as the drag left
// it.
ChainCells dragChain(BoardState& board, const ChainCells& touched);

// One turn from a board at rest: the finger drags over `touched` (dragChain) and lifts; a chain
// of three or more is committed, and everything after it runs until the board rests again or the
// level ends. A shorter one is dropped: no turn (the record is empty, the state unchanged).
TurnRecord playTurn(PlayState& state, const PlayLevel& level, const ChainCells& touched);
