// LoadScene: the progress bar shown while the sprite sheets (and, before the menu, the sounds)
// load; it leads to the main menu or to a new play scene.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/nodes/Scene.h"

namespace engine {
class ProgressTimer;
class Sprite;
class Texture2D;
}  // namespace engine

class LoadScene : public engine::Layer {
public:
    // toGame 1: a new play scene follows; 0: the main menu.
    static engine::Scene* createScene(int toGame);
    static LoadScene* create(int toGame);
    using engine::Layer::init;
    bool init(int toGame);

    // Every 0.2 s: the bar creeps until the last sheet is in, then fills and the scene leaves.
    void update(float dt) override;
    // Arrival of one requested image; the tag says what to do with it.
    void LoadSprite(engine::Texture2D* texture, const std::string& tag);

    int blToGame = 0;
    bool blLoaded = false;
    engine::Size visibleSize;
    engine::ProgressTimer* loadingBar = nullptr;
    // The fill's round end, kept at the fill's edge every frame.
    engine::Sprite* loadingBarEnd = nullptr;

    static constexpr float kTick = 0.2f;
    static constexpr float kFillTime = 1.2f;

protected:
    LoadScene() = default;
    template <class T, class... A>
    friend T* engine::createAndInit(A&&...);

private:
    void addBackground();
    // The hidden native-ad frame and the ad laid out over it.
    void addNativeAdFrame();
    void addLogo();
    void addBar();
    void followBarEnd();
    void requestSheets();
    void preloadSounds();
    void leave();
};
