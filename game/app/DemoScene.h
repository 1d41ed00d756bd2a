// DemoScene: the engine demo the desktop build shows until the game's own start-up replaces it.
#pragma once

#include "engine/core/Application.h"
#include "engine/nodes/Scene.h"

// Sprites drawn in code, actions, a progress bar, particles, a label and a finger trail.
class DemoScene : public engine::Scene {
public:
    static DemoScene* create();
    bool init() override;

protected:
    DemoScene() = default;
    template <class T, class... A>
    friend T* engine::createAndInit(A&&...);

private:
    void addSpinners();
    void addProgressBar();
    void addFountain();
    void addLabel();
    void addTouchTrail();
    void addBackKey();
};

// Sets the design resolution, adds "res" and runs the demo scene.
class DemoApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
