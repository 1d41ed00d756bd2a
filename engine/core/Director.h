// Director: the scene stack, the per-frame step, pause, and the design resolution.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class View;

class Director {
public:
    static Director* getInstance();

    // Scenes. Changes are applied at the start of the next frame, never inside an update or a
    // dispatch; the first scene runs at once.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return running_.get(); }
    // A replace, push or pop asked for and not yet applied: the running scene is on its way out.
    bool isSceneChangePending() const { return next_ || popPending_; }
    std::size_t getSceneCount() const { return stack_.size(); }

    // One frame: apply a pending scene change, step actions and timers (unless paused), run the
    // per-frame tasks, drain the autorelease pool.
    void mainLoop(float dt);
    // Draws the running scene through a backend's renderer.
    void drawScene(Renderer& renderer);
    // A frame's draw with the drawing left out: the scene is sorted as drawScene would sort it.
    void sortScene();
    // Off when nobody watches (tools): the backend sorts instead of drawing, and what only shows
    // on screen may skip its work (particles keep their lifetimes but stop moving). On again at
    // reset.
    void setDrawing(bool on) { drawing_ = on; }
    bool isDrawing() const { return drawing_; }

    // Pausing stops actions, timers and updates; input is still delivered.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // A stopped animation loop runs no frames at all (the backend skips mainLoop).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }
    // Asks the backend to quit after this frame.
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    void setView(View* view);
    View* getView() const { return view_.get(); }
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return dispatcher_.get(); }

    // Work the engine's own services need once a frame on the main thread (see FrameTasks.h).
    void addPerFrameTask(const std::string& name, std::function<void()> task);

    double getTotalTime() const { return totalTime_; }
    unsigned long getTotalFrames() const { return totalFrames_; }
    float getDeltaTime() const { return lastDt_; }

    // Ends every scene, action, timer and listener and restores the defaults (tests, exit).
    void reset();

private:
    Director();
    ~Director();
    void applyPendingScene();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    RefPtr<View> view_;
    RefPtr<Scene> running_;
    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> next_;
    bool popPending_ = false;
    bool paused_ = false;
    bool animating_ = true;
    bool displayStats_ = false;
    bool ending_ = false;
    bool drawing_ = true;
    double interval_ = 1.0 / 60.0;
    double totalTime_ = 0;
    unsigned long totalFrames_ = 0;
    float lastDt_ = 0;
};

}  // namespace engine
