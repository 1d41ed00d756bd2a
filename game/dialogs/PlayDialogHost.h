// PlayDialogHost: what the pause, win, loss and video dialogs call on the play scene they stand on.
#pragma once

#include <string>
#include <vector>

#include "game/board/FruitType.h"

// Why a level was lost, as the loss dialog says it.
enum class LossReason { OutOfMoves, OutOfTime, NoMoreMoves };

// A target still open at the loss: its kind and what is left of it (for the score target,
// kind FruitNone, the points still missing), and the level's picture for a hidden-picture target.
struct TargetLeft {
    FruitType kind = FruitNone;
    int left = 0;
    std::string picture;  // a frame name, or "" for the kind's own icon
};

class PlayDialogHost {
public:
    // The dialog has gone: touches reach the board again and the timer runs.
    virtual void onTouchResume() = 0;
    // The video offer is over: extra > 0 moves (or seconds) were earned and play goes on,
    // otherwise the level is lost.
    virtual void onShowGameOver(int extra) = 0;
    // For the loss dialog: why the level ended and which targets it left open, HUD order.
    virtual LossReason lossReason() const = 0;
    virtual std::vector<TargetLeft> targetsLeft() const = 0;

protected:
    ~PlayDialogHost() = default;
};
