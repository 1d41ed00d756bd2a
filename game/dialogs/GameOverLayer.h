// GameOver: the loss dialog: why the level ended, the targets left, score, best score, replay
// and back to the map.
#pragma once

#include <vector>

#include "game/dialogs/LevelEndDialog.h"
#include "game/dialogs/PlayDialogHost.h"

class GameOver : public LevelEndDialog {
public:
    static GameOver* create();
    bool init() override;
    void addUI();
    void addTouch();
    void onEnter() override;

    void RunAction(engine::Node* node, float delay);
    void RunActionOver(engine::Node* node, bool done);

    void showReason(LossReason reason);
    void showTargetsLeft(const std::vector<TargetLeft>& left);

protected:
    static engine::Node* scoreTargetLeft(int points);
    bool outcomeShown = false;
    GameOver() = default;
    ~GameOver() override = default;
    template <class T, class... A>
    friend T* engine::createAndInit(A&&...);
};
