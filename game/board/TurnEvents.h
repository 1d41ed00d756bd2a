// TurnEvent: one thing the end-of-turn rules decided, in the order the play scene shows them,
// with the times the scene animates it in. The scene turns each into actions, sounds and labels
// and decides nothing of its own.
#pragma once

#include <vector>

#include "game/board/BoardCell.h"
#include "game/board/BoardState.h"
#include "game/board/PlayWindow.h"
#include "game/board/TurnState.h"

// How a level ends.
enum class TurnEnd { Won, OutOfMoves, OutOfTime, DeadBoard };

enum class TurnEventKind {
    DropItemGoes,      // the drop item at `to` leaves for its target after `delay`, for `duration`
    MonsterSpreads,    // from -> to; the piece at `to` (if any) is eaten; sound; target +1
    FrenzyFires,       // cells: the props on the board, fired together after `delay`
    PropFlies,         // prop `value` flies to `to` after `delay`, for `duration`; label `moves`
    MovesShown,        // a frenzy batch found no piece: the label shows `moves`
    LevelEnds,         // `end`
    BoardTested,       // the dead-board test ran: `value` 1 when the board holds a chain
    Reshuffles,        // sound; then `pairs` swap their pieces over `duration`
    NumberPieceWalks,  // the number piece at `from` and the piece at `to` swap, over `duration`
    ConveyorsStep,     // every conveyor carries each cell's layers one on (`steps`)
    WindowScrolls,     // the window becomes `window`, the board moving `value` rows over `duration`
    HelpStepShown,     // the scripted help move `value` is over: the next one's mask shows
};

// One cell's layers carried by a conveyor; a wrap jumps from the last cell to the first.
struct ConveyorMove {
    BoardCell from, to;
    bool wraps = false;
    int code = 0;  // the code `from` held, now `to`'s
    constexpr bool operator==(const ConveyorMove&) const = default;
};

struct CellPair {
    BoardCell a, b;
    constexpr bool operator==(const CellPair&) const = default;
};

struct TurnEvent {
    TurnEventKind kind;
    BoardCell from{}, to{};
    int value = 0;
    int moves = 0;
    TurnEnd end = TurnEnd::Won;
    float delay = 0;
    float duration = 0;
    WindowRows window{};
    std::vector<BoardCell> cells{};
    std::vector<CellPair> pairs{};
    std::vector<ConveyorMove> steps{};
    bool operator==(const TurnEvent&) const = default;
};

// A rule's answer: the state after it and what happened, in order.
struct TurnResult {
    BoardState board;
    TurnState turn;
    std::vector<TurnEvent> events;
};

// The times the scene animates the events in, in seconds.
namespace turn_timing {
inline constexpr float kDropItemStagger = 0.12f;  // between the items of one column
inline constexpr float kDropItemFlightTime = 0.5f;
inline constexpr float kFrenzyDelay = 0.5f;         // before the board's props fire
inline constexpr float kPropFlightStagger = 0.35f;  // between the props of one frenzy batch
inline constexpr float kPropFlightTime = 0.6f;
inline constexpr float kReshuffleSwapTime = 0.6f;
inline constexpr float kNumberWalkTime = 0.1f;
inline constexpr float kConveyorStepTime = 0.1f;  // a wrap: shrink and grow, half each
inline constexpr float kWindowScrollTime = 1.2f;
}  // namespace turn_timing
