// Scheduler: intervals, one-shots, cancellation and pausing with the node.
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"

using namespace engine;

namespace {

// Runs a node's timers on the headless clock and checks when and how often they fire. Ticker notes
// the Director's total time at each tick() and counts its update() calls. The fixture places one
// Ticker in the running scene; the tests schedule callbacks on it, move time on with
// runner.advance() and read the records.
class Ticker : public Node {
public:
    static Ticker* create() { return createAndInit<Ticker>(); }
    void tick(float) { times.push_back(Director::getInstance()->getTotalTime()); }
    void update(float) override { ++frames; }
    std::vector<double> times;
    int frames = 0;
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        ticker = Ticker::create();
        scene->addChild(ticker);
    }
    HeadlessRunner runner;
    Scene* scene = nullptr;
    Ticker* ticker = nullptr;
};

TEST_F(SchedulerTest, MemberEveryIntervalFirstAfterOneInterval) {
    ticker->schedule(&Ticker::tick, 1.0f);
    EXPECT_TRUE(ticker->isScheduled(&Ticker::tick));
    runner.advance(0.99);
    EXPECT_TRUE(ticker->times.empty());
    runner.advance(2.02);
    // 0.99 + 2.02 = 3.01 s have passed, just over three intervals.
    ASSERT_EQ(ticker->times.size(), 3u);
    // Each call happens in the frame that reaches the whole second (the clock before the frame).
    EXPECT_NEAR(ticker->times[0], 1.0, 1.0 / 60 + 1e-6);
    ticker->unschedule(&Ticker::tick);
    EXPECT_FALSE(ticker->isScheduled(&Ticker::tick));
    runner.advance(3);
    EXPECT_EQ(ticker->times.size(), 3u);
}

TEST_F(SchedulerTest, OnceAndPerFrame) {
    int once = 0;
    ticker->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    ticker->scheduleUpdate();
    runner.advance(2);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(ticker->isScheduled("once"));
    // Two seconds at 60 frames a second make 120 updates.
    EXPECT_EQ(ticker->frames, 120);
}

TEST_F(SchedulerTest, TimerThatCancelsItselfAndANodeOffStage) {
    int calls = 0;
    ticker->schedule(
        [&](float) {
            ++calls;
            // The timer removes itself while it is being called. Left in place, it would fire
            // about ten times in the second that follows.
            ticker->unschedule("self");
        },
        0.1f, "self");
    runner.advance(1);
    EXPECT_EQ(calls, 1);
    ticker->retain();
    ticker->removeFromParentAndCleanup(false);
    ticker->schedule(&Ticker::tick, 0.1f);
    runner.advance(1);
    EXPECT_TRUE(ticker->times.empty());  // not running: paused
    scene->addChild(ticker);
    ticker->release();
    // Time spent off stage is not made up: after a paused second, one interval gives one tick, not
    // eleven.
    runner.advance(0.1);
    EXPECT_EQ(ticker->times.size(), 1u);
}

}  // namespace
