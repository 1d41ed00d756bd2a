// HeadlessRunner: the test and tool backend.
#include "engine/backend/headless/HeadlessRunner.h"

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/InputLog.h"
#include "engine/core/View.h"
#include "engine/resources/TextureCache.h"
#include "engine/resources/UserDefault.h"

namespace engine {

// Drives the engine's global Director from scripted calls instead of a window loop. Construction
// and destruction both reset that shared Director, so two runners must not overlap. Launching
// stores the application that is passed along with later input, while frames move the virtual
// clock and the main loop by a given time.
HeadlessRunner::HeadlessRunner(Size frameSize) {
    Director* director = Director::getInstance();
    director->reset();
    director->setView(View::create("headless", frameSize));
    AutoreleasePool::instance().drain();
}

HeadlessRunner::~HeadlessRunner() {
    // A load still in flight must not call back into the next test's world.
    TextureCache::getInstance()->cancelAsyncLoads();
    // The end of a run: nothing the game stored may wait for a frame that will not come.
    UserDefault::getInstance()->flush();
    Director* director = Director::getInstance();
    director->reset();
    director->setView(nullptr);
    AutoreleasePool::instance().drain();
}

bool HeadlessRunner::launch(Application& app) {
    // Kept as a plain pointer, so the application must outlive the input sent through this runner.
    app_ = &app;
    bool ok = app.applicationDidFinishLaunching();
    AutoreleasePool::instance().drain();
    return ok;
}

void HeadlessRunner::frame(double dt) {
    Director* director = Director::getInstance();
    now_ += dt;
    // The clock has already moved by now: time passes for now() even while the Director is
    // stopped.
    if (!director->isAnimating()) return;
    director->mainLoop(float(dt));
    if (director->isDrawing())
        director->drawScene(renderer_);
    else
        director->sortScene();
}

void HeadlessRunner::setDrawing(bool on) {
    Director::getInstance()->setDrawing(on);
}

void HeadlessRunner::step() {
    frame(Director::getInstance()->getAnimationInterval());
}

void HeadlessRunner::advance(double seconds) {
    const double interval = Director::getInstance()->getAnimationInterval();
    double left = seconds;
    // The tolerance absorbs rounding in the repeated subtraction: with an interval of 0.1,
    // advance(0.3) has slightly less than 0.1 left after two frames, and that still counts as a
    // whole third frame.
    while (left + 1e-9 >= interval) {
        frame(interval);
        left -= interval;
    }
    if (left > 1e-9) frame(left);
}

void HeadlessRunner::touchBegan(Vec2 point, int id) {
    deliverInput({0, InputKind::Began, point, id}, app_);
}
void HeadlessRunner::touchMoved(Vec2 point, int id) {
    deliverInput({0, InputKind::Moved, point, id}, app_);
}
void HeadlessRunner::touchEnded(Vec2 point, int id) {
    deliverInput({0, InputKind::Ended, point, id}, app_);
}
void HeadlessRunner::touchCancelled(Vec2 point, int id) {
    deliverInput({0, InputKind::Cancelled, point, id}, app_);
}

// A single point is pressed and released with no move between, which is what tap relies on; with
// more points, the last is moved to and then released at.
void HeadlessRunner::drag(const std::vector<Vec2>& points, int id) {
    if (points.empty()) return;
    touchBegan(points.front(), id);
    for (std::size_t i = 1; i < points.size(); ++i) touchMoved(points[i], id);
    touchEnded(points.back(), id);
}

void HeadlessRunner::keyReleased(KeyCode key) {
    // Back takes the same path as touches; other keys go straight to the Director's dispatcher.
    if (key == KeyCode::Back) {
        deliverInput({0, InputKind::BackKey, {}, 0}, app_);
        return;
    }
    Director::getInstance()->getEventDispatcher()->dispatchKey(key, false);
}

void HeadlessRunner::enterBackground() {
    // Repeated calls are ignored, so background and foreground events strictly alternate, starting
    // with background.
    if (inBackground_) return;
    inBackground_ = true;
    deliverInput({0, InputKind::Background, {}, 0}, app_);
    // An app in the background may be killed without notice.
    UserDefault::getInstance()->flush();
}

void HeadlessRunner::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    deliverInput({0, InputKind::Foreground, {}, 0}, app_);
}

}  // namespace engine
