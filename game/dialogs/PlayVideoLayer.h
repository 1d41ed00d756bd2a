// PlayVideoLayer: the rewarded-video offer at the loss, counting itself down for ten seconds.
#pragma once

#include "engine/core/Events.h"
#include "engine/nodes/Scene.h"

namespace engine {
class ProgressTimer;
}  // namespace engine

class PlayVideoLayer : public engine::LayerColor {
public:
    static constexpr float kCountdownSeconds = 10;
    // Slide in 0.2 s, four 0.1 s shakes.
    static constexpr float kEntranceSeconds = 0.6f;

    // The open offer, or null: the finished-video report from the Java side looks here.
    static PlayVideoLayer* instance;
    static PlayVideoLayer* getInstance() { return instance; }

    static PlayVideoLayer* create();
    bool init() override;
    void addUI();
    void addTouch();

    void onStart();                       // the countdown, then the loss
    void playVideo(engine::Ref* sender);  // "btPlayVideo"
    void close(engine::Ref* sender);      // "btClose" or the countdown's end: the loss
    void playOk();                        // the video was watched: the reward

    // The layer only holds the panel and swallows touches; its own fill stays transparent.
    void draw(engine::Renderer&, const engine::AffineTransform&, std::uint8_t,
              engine::Color3B) override {}

    engine::ProgressTimer* progressTimer = nullptr;
    engine::Node* root = nullptr;

protected:
    PlayVideoLayer() = default;
    ~PlayVideoLayer() override;
    template <class T, class... A>
    friend T* engine::createAndInit(A&&...);

private:
    // close and playOk end the same way; extra is what the play scene is told.
    void finish(int extra);

    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
    bool videoRequested = false;  // the countdown never starts once play was pressed
};
