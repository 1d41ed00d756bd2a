// TargeLayer: the level's targets shown on a panel that slides in, wobbles, stays and slides out.
#pragma once

#include <string>

#include "engine/nodes/Scene.h"

namespace engine {
class EventListenerTouchOneByOne;
}  // namespace engine

class TargeLayer : public engine::LayerColor {
public:
    // The whole show: slide in 0.2 s, four 0.1 s wobbles, stay 1.1 s, slide out 0.12 s.
    static constexpr float kShowSeconds = 0.2f + 0.4f + 1.1f + 0.12f;

    static TargeLayer* create();
    bool init() override;
    void addUI();
    void addTouch();
    // Target i (1-based) of n: a FruitType kind and its count; kind 0 is the score target.
    void AddMuBiao(int n, int i, int kind, int count);
    // The frame a hidden-picture target shows instead of its generic icon (the level's picture).
    void setPictureFrame(const std::string& frame) { pictureFrame = frame; }

    engine::Node* getDialogNode() const { return dialogNode; }

protected:
    TargeLayer() = default;
    ~TargeLayer() override = default;
    template <class T, class... A>
    friend T* engine::createAndInit(A&&...);

private:
    void addScoreTarget(engine::Vec2 at, int points);
    void onShowOver();

    engine::Node* dialogNode = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    std::string pictureFrame;
};
