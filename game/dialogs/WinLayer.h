// WinLayer: the win dialog: score, best score, spinning stars, replay, next level and the map.
#pragma once

#include "engine/core/Events.h"
#include "engine/nodes/Scene.h"

namespace engine {
class Sprite;
}  // namespace engine

class WinLayer : public engine::LayerColor {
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
    void RunShowAd1();

    void home(engine::Ref* sender);
    void next(engine::Ref* sender);
    void restart(engine::Ref* sender);

    // The layer only holds the panel and swallows touches; its own fill stays transparent.
    void draw(engine::Renderer&, const engine::AffineTransform&, std::uint8_t,
              engine::Color3B) override {}

    int stars = 0;
    int dlgCount = 0;
    int adEvery = 1;
    bool blAdLayout = false;
    bool blLeaveAdShown = false;
    engine::Node* star1 = nullptr;
    engine::Node* star2 = nullptr;
    engine::Node* star3 = nullptr;
    engine::Node* root = nullptr;
    int buttonAnims = 0;

protected:
    WinLayer() = default;
    ~WinLayer() override = default;
    template <class T, class... A>
    friend T* engine::createAndInit(A&&...);

private:
    // The three buttons share their first steps.
    void leave();

    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
};
