// GameOver: the loss dialog: score, best score, replay and back to the map.
#pragma once

#include "engine/core/Events.h"
#include "engine/nodes/Scene.h"

class GameOver : public engine::LayerColor {
public:
    static GameOver* create();
    bool init() override;
    void addUI();
    void addTouch();
    void onEnter() override;

    void RunAction(engine::Node* node, float delay);
    void RunActionOver(engine::Node* node, bool done);
    void RunShowAd1();

    void home(engine::Ref* sender);
    void restart(engine::Ref* sender);

    // The layer only holds the panel and swallows touches; its own fill stays transparent.
    void draw(engine::Renderer&, const engine::AffineTransform&, std::uint8_t,
              engine::Color3B) override {}

    int dlgCount = 0;
    int adEvery = 1;
    bool blAdLayout = false;
    bool blLeaveAdShown = false;
    engine::Node* root = nullptr;
    int buttonAnims = 0;

protected:
    GameOver() = default;
    ~GameOver() override = default;
    template <class T, class... A>
    friend T* engine::createAndInit(A&&...);

private:
    // Both buttons share their first steps.
    void leave();

    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
};
