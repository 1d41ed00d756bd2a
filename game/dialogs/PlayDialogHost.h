// PlayDialogHost: what the pause, win, loss and video dialogs call on the play scene they stand on.
#pragma once

class PlayDialogHost {
public:
    // The dialog has gone: touches reach the board again and the timer runs.
    virtual void onTouchResume() = 0;
    // The video offer is over: extra > 0 moves (or seconds) were earned and play goes on,
    // otherwise the level is lost.
    virtual void onShowGameOver(int extra) = 0;

protected:
    ~PlayDialogHost() = default;
};
