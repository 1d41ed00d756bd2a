// WinLayer: the win dialog: score, best score, spinning stars, replay, next level and the map.
#pragma once

#include "game/dialogs/LevelEndDialog.h"

namespace engine {
class Sprite;
}  // namespace engine

class WinLayer : public LevelEndDialog {
public:
    static constexpr int kLastLevelWithNext = 170;  // no "btNext" on this level

    static WinLayer* create();
    bool init() override;
    void addUI();
    void addTouch();
    void onEnter() override;

    void RunXingAction();
    void RunXingAction(engine::Node* star, int index);
    void RunAction(engine::Node* node, float delay);
    void RunActionOver(engine::Node* node, bool done);
    void next(engine::Ref* sender);

    int stars = 0;
    engine::Node* star1 = nullptr;
    engine::Node* star2 = nullptr;
    engine::Node* star3 = nullptr;

protected:
    WinLayer() = default;
    ~WinLayer() override = default;
    template <class T, class... A>
    friend T* engine::createAndInit(A&&...);
};
