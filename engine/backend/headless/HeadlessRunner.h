// HeadlessRunner: drives the engine without a window: a virtual clock and scripted input.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/Events.h"
#include "engine/core/Renderer.h"

namespace engine {

class Application;

class HeadlessRunner {
public:
    // Installs a view of the given frame size on a freshly reset Director.
    explicit HeadlessRunner(Size frameSize = {480, 800});
    // Resets the Director again: no scene, action, timer or listener outlives the runner.
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Calls the application's launch entry; false when it reports failure.
    bool launch(Application& app);

    // One frame of the animation interval (skipped while the animation loop is stopped).
    void step();
    // One frame of `dt` seconds, for a host that owns the loop (skipped while stopped).
    void frame(double dt);
    // Advances the virtual clock by exactly `seconds`: whole frames, then one shorter frame for
    // the remainder, so callbacks due at that moment have run.
    void advance(double seconds);
    double now() const { return now_; }

    // Touches at world (design) points.
    void touchBegan(Vec2 point, int id = 0);
    void touchMoved(Vec2 point, int id = 0);
    void touchEnded(Vec2 point, int id = 0);
    void touchCancelled(Vec2 point, int id = 0);
    // Press at the first point, move through the others, release at the last.
    void drag(const std::vector<Vec2>& points, int id = 0);
    void tap(Vec2 point, int id = 0) { drag({point}, id); }
    void keyReleased(KeyCode key);
    void enterBackground();
    void enterForeground();

    const CountingRenderer& renderer() const { return renderer_; }
    // Tools that nobody watches turn drawing off (Director::setDrawing); each frame still sorts
    // the scene as a draw would, so the order of children (and of hit tests that walk them)
    // stays the same.
    void setDrawing(bool on);

private:
    Application* app_ = nullptr;
    CountingRenderer renderer_;
    double now_ = 0;
    bool inBackground_ = false;
};

}  // namespace engine
