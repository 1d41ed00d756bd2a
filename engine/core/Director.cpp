// Director: scene switching and the frame step.
#include "engine/core/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/FrameTasks.h"
#include "engine/base/Log.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scheduler.h"
#include "engine/core/View.h"
#include "engine/nodes/Scene.h"

namespace engine {

// Holds the scene stack and advances the game one frame at a time. Scene requests are only
// recorded in next_ or popPending_, and the following mainLoop carries them out before it steps
// anything; with no scene running, a new one enters at once instead. A frame then steps actions,
// then timers, runs the frame tasks and drains the autorelease pool.
Director* Director::getInstance() {
    static Director* director = new Director();  // lives to the end of the process
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>()) {}

Director::~Director() = default;

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: null scene");
        return;
    }
    if (running_) {
        replaceScene(scene);
        return;
    }
    // Both the stack and running_ hold the scene before onEnter runs, so code there that asks for
    // the running scene gets this one.
    stack_.emplace_back(scene);
    running_.reset(scene);
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene");
        return;
    }
    if (!running_) {
        runWithScene(scene);
        return;
    }
    next_.reset(scene);
    // The latest request wins: a replace drops a pop that was still waiting, just as popScene
    // clears next_.
    popPending_ = false;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    // Keep the current scene on the stack; the pending change adds the new one on top.
    stack_.emplace_back(nullptr);
    next_.reset(scene);
    popPending_ = false;
}

void Director::popScene() {
    if (stack_.size() <= 1) {
        log("Director::popScene: no scene below the running one");
        return;
    }
    popPending_ = true;
    next_.reset();
}

void Director::applyPendingScene() {
    if (!next_ && !popPending_) return;
    // This reference keeps the outgoing scene alive through onExit and cleanup, after the stack
    // may have dropped its own.
    RefPtr<Scene> old = running_;
    if (popPending_) {
        popPending_ = false;
        stack_.pop_back();
        running_ = stack_.back();
    } else {
        RefPtr<Scene> incoming = next_;
        next_.reset();
        // A replace overwrites the top; a push filled its placeholder (null) on top.
        if (stack_.empty()) stack_.emplace_back();
        stack_.back() = incoming;
        running_ = incoming;
    }
    // A replaced scene exits and is cleaned up; a pushed-over scene only exits.
    bool stillStacked = false;
    // With A running, a push turns the stack [A, null] into [A, B], so A is found here and keeps
    // its state. A replace turns [A] into [B], so A is not found and gets cleaned up.
    for (const auto& s : stack_)
        if (s.get() == old.get()) stillStacked = true;
    if (old) {
        old->onExit();
        if (!stillStacked) old->cleanup();
    }
    if (running_) running_->onEnter();
}

void Director::mainLoop(float dt) {
    if (ending_) return;
    applyPendingScene();
    lastDt_ = dt;
    if (!paused_) {
        actionManager_->update(dt);
        scheduler_->update(dt);
    }
    // Frame tasks, the drain and the counters below also run while paused. The drain comes after
    // the steps and tasks, so an object autoreleased by them stays usable until they are done.
    runFrameTasks();
    AutoreleasePool::instance().drain();
    totalTime_ += dt;
    ++totalFrames_;
}

void Director::drawScene(Renderer& renderer) {
    if (running_) running_->visit(renderer, AffineTransform::identity(), 255, Color3B::white());
}

void Director::sortScene() {
    if (running_) running_->sortAsVisit();
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) interval_ = seconds;
}

void Director::setView(View* view) {
    view_.reset(view);
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size(480, 800);
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size(480, 800);
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2();
}

void Director::addPerFrameTask(const std::string& name, std::function<void()> task) {
    addFrameTask(name, std::move(task));
}

void Director::reset() {
    next_.reset();
    popPending_ = false;
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    // Scenes below the running one had their onExit when they were covered, so only cleanup is
    // left. The null check skips the placeholder of a push not yet applied.
    for (auto& s : stack_)
        if (s && s.get() != running_.get()) s->cleanup();
    running_.reset();
    stack_.clear();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    dispatcher_->removeAllEventListeners();
    // Drained after the scenes, actions and listeners are let go, so objects they autoreleased on
    // the way out are released too.
    AutoreleasePool::instance().drain();
    paused_ = false;
    animating_ = true;
    ending_ = false;
    drawing_ = true;
    interval_ = 1.0 / 60.0;
    totalTime_ = 0;
    totalFrames_ = 0;
}

}  // namespace engine
