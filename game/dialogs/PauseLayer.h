// PauseLayer: the pause dialog: resume, restart, back to the map, and the music and sound switches.
#pragma once

#include <vector>

#include "engine/core/Events.h"
#include "engine/nodes/Scene.h"

namespace engine {
class Button;
}  // namespace engine

class PauseLayer : public engine::LayerColor {
public:
    static PauseLayer* create();
    bool init() override;
    void addUI();
    void addTouch();
    void onEnter() override;

    void RunAction(engine::Node* node, float delay);
    void RunActionOver(engine::Node* node, bool done);
    void RunShowAd1();

    void jixu(engine::Ref* sender);
    void restart(engine::Ref* sender);
    void home(engine::Ref* sender);
    void onSound(engine::Ref* sender);  // the music switch ("QuenlirSound")
    void onMusic(engine::Ref* sender);  // the effects switch ("QuenlirMusic")
    void onHint(engine::Ref* sender);   // the idle hint's switch ("QuenlarIdleHint")

    // The layer only holds the panel and swallows touches; its own fill stays transparent.
    void draw(engine::Renderer&, const engine::AffineTransform&, std::uint8_t,
              engine::Color3B) override {}

    int blAdLayout = 0;
    int pauseYaZhan = 0;
    int adEvery = 1;
    int pauseCount = 0;
    bool blLeaveAdShown = false;
    int buttonAnims = 0;
    std::vector<engine::Button*> buttons;  // popped in, in this order
    engine::Button* btMusicOn = nullptr;
    engine::Button* btMusicOff = nullptr;
    engine::Button* btSoundOn = nullptr;
    engine::Button* btSoundOff = nullptr;
    engine::Button* btHintOn = nullptr;
    engine::Button* btHintOff = nullptr;
    engine::Node* root = nullptr;

protected:
    PauseLayer() = default;
    ~PauseLayer() override = default;
    template <class T, class... A>
    friend T* engine::createAndInit(A&&...);

private:
    // The three leaving buttons share their first steps.
    void leave();

    engine::Size visibleSize;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
};
