// LevelEndDialog: what the win and loss dialogs share: the opening ad counter, the leave ad,
// the touch barrier, and replaying the level or going back to the map.
#pragma once

#include "engine/core/Events.h"
#include "engine/nodes/Scene.h"

class LevelEndDialog : public engine::LayerColor {
public:
    // The leave ad: once, and only on the openings that did not show the interstitial.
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
    // The colour layer, then one step of the opening counter shared by both dialogs.
    bool initDialog();
    // Claims every touch while the dialog stands; logLine is written on each touch begin.
    void addTouchBarrier(const char* logLine);
    // Every button's first steps: the leave ad, the barrier off, play resumed, the dialog gone.
    void leave();

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
