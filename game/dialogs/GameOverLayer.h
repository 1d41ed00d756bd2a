// GameOver: the loss dialog: score, best score, replay and back to the map.
#pragma once

#include "game/dialogs/LevelEndDialog.h"

class GameOver : public LevelEndDialog {
public:
    static GameOver* create();
    bool init() override;
    void addUI();
    void addTouch();
    void onEnter() override;

    void RunAction(engine::Node* node, float delay);
    void RunActionOver(engine::Node* node, bool done);

protected:
    GameOver() = default;
    ~GameOver() override = default;
    template <class T, class... A>
    friend T* engine::createAndInit(A&&...);
};
