// TurnState: what a turn carries beside the board's cells: the targets' progress, the moves or
// seconds left, the movers, the monsters' turn, the dead-board count and the board's generator.
// A plain value: the play scene fills one from its members (GameScene::turnState), the
// end-of-turn rules (game/board/EndTurnRules.h) return the next one.
#pragma once

#include <vector>

#include "game/board/BoardCell.h"
#include "game/board/BoardRandom.h"

// One target widget: its kind (a FruitType value) and how many are still to collect.
struct TargetProgress {
    int kind = 0;
    int left = 0;
    constexpr bool operator==(const TargetProgress&) const = default;
};

struct TurnState {
    // --- targets ---
    std::vector<TargetProgress> targets;  // in the HUD's order
    int score = 0;
    int targetScore = 0;  // 0: the level has no score target
    bool won = false;     // every target met; stays set for the attempt

    // --- moves or seconds ---
    bool moveMode = true;  // moves are counted; otherwise seconds
    int movesLeft = 0;     // moves, or seconds on a timed level
    int moveStart = 0;     // the level's moves (or seconds) at the start
    int helpSteps = 0;     // the scripted help moves of the level

    // --- movers (the path mover and its destination are pieces of the board state) ---
    std::vector<std::vector<BoardCell>> conveyors;  // each carries its cells' layers one on
    std::vector<BoardCell> numberPieces;            // walking number pieces, in the walk order
    bool numberPiecesLinked = false;  // the level's number pieces walk at the end of a turn
    bool numberPiecesMayWalk = true;  // they take this turn's move (else the conveyors do)
    bool conveyorsMayMove = true;

    // --- monsters and drop items ---
    bool monstersDone = false;  // this turn's spread happened, or a monster was destroyed
    int dropItemTurns = 0;      // chains committed since the last drop item was due
    bool dropItemDue = false;

    // --- the dead board ---
    int deadBoards = 0;  // boards with no chain in a row (each reshuffled, the fourth ends)

    BoardRandom random;  // every draw of the board's rules

    bool operator==(const TurnState&) const = default;
};

// The level is won: every target met (none left) and, on a score-target level, the score
// reached.
inline bool targetsMet(const std::vector<TargetProgress>& targets, int score, int targetScore) {
    for (const TargetProgress& target : targets)
        if (target.left >= 1) return false;
    return targetScore <= 0 || score >= targetScore;
}

// dropItemTurns' mark for "a drop item was collected just now".
inline constexpr int kDropItemJustCollected = 99;

// The drop-item schedule at each new piece: true when this piece is the drop item that is due
// (`placed` of `total` have come so far), which counts it and restarts the wait. Right after a
// collection the first new piece brings none; the next one does.
inline bool takeDueDropItem(bool& due, int& turns, int& placed, int total) {
    if (!due) return false;
    if (turns == kDropItemJustCollected) {
        turns = 0;
        return false;
    }
    if (placed >= total) return false;
    ++placed;
    due = false;
    turns = 0;
    return true;
}
