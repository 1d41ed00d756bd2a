// Timing and order of actions on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"

using namespace engine;

namespace {

// Runs actions on a node under the virtual clock of a HeadlessRunner and checks where they stand
// after a given time. The fixture gives each test its own runner, a running scene and one node in
// it; time moves only when a test calls advance() or step(), and callbacks in the sequences note
// what ran and when. The scene's child list keeps the node alive, so a test that removes it must
// not use the pointer afterwards unless it holds a reference of its own. The easing test needs no
// clock and stands outside the fixture.
class ActionTiming : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    HeadlessRunner runner;
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// The chain lasts 0.3 + 3 * 0.05 + 1.1 + 0.27 = 1.82 s. The spawn counts with its longer part, the
// 1.1 s delay, and not with the 0.5 s scaling.
TEST_F(ActionTiming, DialogChainCallsBackOnceAtItsEnd) {
    // The shape of a dialog's intro: slide in, shake, stay, slide out, then report.
    int calls = 0;
    double calledAt = -1;
    node->setPosition(720, 400);
    node->runAction(
        Sequence::create(MoveTo::create(0.3f, Vec2(240, 400)),
                         Sequence::create(RotateBy::create(0.05f, 5), RotateBy::create(0.05f, -10),
                                          RotateBy::create(0.05f, 5)),
                         Spawn::create(DelayTime::create(1.1f), ScaleTo::create(0.5f, 1.1f)),
                         MoveBy::create(0.27f, Vec2(-480, 0)), CallFunc::create([&] {
                             ++calls;
                             calledAt = runner.now();
                         })));
    // Stops 0.0001 s short of the end, so the callback has to come with the next tiny advance,
    // neither early nor a whole frame late.
    runner.advance(1.8199);
    EXPECT_EQ(calls, 0);
    runner.advance(0.0001);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(calledAt, 1.82, 1e-6);
    // Two more seconds would show a callback that fires again or a sequence that stays registered.
    runner.advance(2.0);
    EXPECT_EQ(calls, 1);
    // MoveTo ends at x 240 and MoveBy takes 480 off it, which leaves -240; the turns do not touch
    // the position.
    EXPECT_TRUE(node->getPosition().equals({-240, 400}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, LeftoverTimeCarriesIntoTheNextStep) {
    // Ten 0.1 s steps end at 1.0 s even though 0.1 is not a whole number of frames.
    std::vector<double> ends;
    std::vector<FiniteTimeAction*> steps;
    for (int i = 0; i < 10; ++i) {
        steps.push_back(MoveBy::create(0.1f, Vec2(1, 0)));
        // Placed after each move, the callback notes the time at which that move gave way to the
        // next.
        steps.push_back(CallFunc::create([&] { ends.push_back(runner.now()); }));
    }
    node->runAction(Sequence::createWithVector(steps));
    // Sixty frames of 1/60 s make just the 1.0 s that the ten moves need, so time lost between
    // moves would leave the last ones unfinished.
    for (int frame = 0; frame < 60; ++frame) runner.step();
    ASSERT_EQ(ends.size(), 10u);
    // Each end falls in the frame that crosses it: within one frame after 0.1 * n.
    for (int i = 0; i < 10; ++i) {
        // The small allowance absorbs rounding in the summed clock, which could put an end a hair
        // before its nominal time.
        EXPECT_GE(ends[i] + 1e-9, 0.1 * (i + 1));
        EXPECT_LT(ends[i], 0.1 * (i + 1) + 1.0 / 60);
    }
    EXPECT_NEAR(ends.back(), 1.0, 1e-6);
    EXPECT_TRUE(node->getPosition().equals({10, 0}));
}

TEST_F(ActionTiming, SpawnLastsAsLongAsItsLongestAction) {
    std::vector<std::string> order;
    node->runAction(Sequence::create(
        Spawn::create(Sequence::create(DelayTime::create(0.2f),
                                       CallFunc::create([&] { order.push_back("short"); })),
                      Sequence::create(DelayTime::create(0.5f),
                                       CallFunc::create([&] { order.push_back("long"); }))),
        CallFunc::create([&] { order.push_back("after"); })));
    // At 0.3 s the 0.2 s branch is done and the 0.5 s branch is not, so the spawn must still hold
    // back what follows it.
    runner.advance(0.3);
    EXPECT_EQ(order, std::vector<std::string>{"short"});
    runner.advance(0.2);
    // The closing callback comes within the same advance as the end of the longer branch, at 0.5
    // s.
    EXPECT_EQ(order, (std::vector<std::string>{"short", "long", "after"}));
}

// Actions of no length must not take up a frame each: a single step sets the position, passes the
// delay and reaches the callback.
TEST_F(ActionTiming, ZeroDurationActionsFinishAtOnce) {
    int calls = 0;
    node->runAction(Sequence::create(MoveTo::create(0, Vec2(5, 5)), DelayTime::create(0),
                                     CallFunc::create([&] { ++calls; })));
    runner.step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(node->getPosition().equals({5, 5}));
}

TEST_F(ActionTiming, RepeatForeverNeverFinishesAndKeepsItsPhase) {
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++rounds; }))));
    runner.advance(10.0);
    // 10 s / 0.25 s gives 40 rounds. If a round dropped the time by which it overshot, later
    // rounds would slip and fewer would fit.
    EXPECT_EQ(rounds, 40);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// The move and the 1 s timer both get 0.5 s before the pause and 0.5 s after it. The 5 s in
// between count for neither, so the move goes from 50 to 100 and the timer fires once.
TEST_F(ActionTiming, PausedDirectorStopsActionsAndTimers) {
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 1.0f, "tick");
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    runner.advance(0.5);
    Director::getInstance()->pause();
    runner.advance(5.0);
    EXPECT_NEAR(node->getPositionX(), 50, 0.01);
    EXPECT_EQ(ticks, 0);
    Director::getInstance()->resume();
    runner.advance(0.5);
    EXPECT_NEAR(node->getPositionX(), 100, 0.01);
    EXPECT_EQ(ticks, 1);
}

// Both moves write the same position, so each has to add its own share to what it finds; setting
// start plus progress would wipe out the other's part.
TEST_F(ActionTiming, ConcurrentMovesAddUp) {
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    node->runAction(MoveBy::create(1.0f, Vec2(0, 50)));
    runner.advance(1.0);
    EXPECT_TRUE(node->getPosition().equals({100, 50}, 0.01f));
}

TEST_F(ActionTiming, JumpByHopsAndLands) {
    // Two hops in 1 s take 0.5 s each, so the first peaks at 0.25 s with height 40, when a quarter
    // of the 60 points is covered: x 15.
    node->runAction(JumpBy::create(1.0f, Vec2(60, 0), 40, 2));
    runner.advance(0.25);  // top of the first hop
    EXPECT_NEAR(node->getPositionY(), 40, 0.5);
    EXPECT_NEAR(node->getPositionX(), 15, 0.5);
    runner.advance(0.25);  // between hops
    EXPECT_NEAR(node->getPositionY(), 0, 0.5);
    runner.advance(0.5);
    EXPECT_TRUE(node->getPosition().equals({60, 0}, 0.01f));
}

TEST(Easing, CurvesAtSamplePoints) {
    struct Case {
        const char* name;
        ActionEase* ease;
        float t, expected;
    };
    // Serves as a pattern only: each ease gets its own clone to wrap.
    auto* move = [] { return MoveBy::create(1, Vec2(1, 0)); }();
    // With rate 2 the first half is 0.5 * (2t)^2, so 0.25 gives 0.125, and the second half mirrors
    // it: 0.75 gives 1 - 0.125 = 0.875. The elastic curve at 0.1 is 0.5 * sin(30 degrees) + 1 =
    // 1.25. At 1 the same formula would give about 1.0005, outside the tolerance, so the end has
    // to be exactly 1.
    const Case cases[] = {
        {"in-out rate 2 at 0.25", EaseInOut::create(move->clone(), 2), 0.25f, 0.125f},
        {"in-out rate 2 at 0.5", EaseInOut::create(move->clone(), 2), 0.5f, 0.5f},
        {"in-out rate 2 at 0.75", EaseInOut::create(move->clone(), 2), 0.75f, 0.875f},
        {"in-out rate 1.35 at 0.25", EaseInOut::create(move->clone(), 1.35f), 0.25f,
         0.5f * std::pow(0.5f, 1.35f)},
        {"elastic at 0", EaseElasticOut::create(move->clone()), 0, 0},
        {"elastic at 1", EaseElasticOut::create(move->clone()), 1, 1},
        {"elastic at 0.1 overshoots", EaseElasticOut::create(move->clone()), 0.1f,
         std::pow(2.0f, -1.0f) * std::sin((0.1f - 0.075f) * 2 * kPi / 0.3f) + 1},
        {"elastic at 0.5", EaseElasticOut::create(move->clone()), 0.5f,
         std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.075f) * 2 * kPi / 0.3f) + 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.ease->ease(c.t), c.expected, 1e-5) << c.name;
    EXPECT_GT(EaseElasticOut::create(move->clone())->ease(0.1f), 1.0f);
    // No runner is at work here to empty the pool, so the actions are released by hand; the
    // pointers in the table are not to be used after this.
    AutoreleasePool::instance().drain();
}

TEST_F(ActionTiming, ReversedActionsUndoTheirOriginal) {
    node->setPosition(10, 10);
    node->setScale(1.0f);
    auto* scale = ScaleBy::create(0.2f, 1.6f);
    auto* move = MoveBy::create(0.2f, Vec2(30, -20));
    auto* rotate = RotateBy::create(0.2f, 90);
    bool done = false;
    node->runAction(
        Sequence::create(Spawn::create(scale, move, rotate),
                         Spawn::create(scale->reverse(), move->reverse(), rotate->reverse()),
                         CallFunc::create([&] { done = true; })));
    runner.advance(0.2);
    EXPECT_NEAR(node->getScale(), 1.6f, 1e-4);
    runner.advance(0.2);
    EXPECT_TRUE(done);
    EXPECT_NEAR(node->getScale(), 1.0f, 1e-4);
    EXPECT_TRUE(node->getPosition().equals({10, 10}, 1e-3f));
    EXPECT_NEAR(node->getRotation(), 0, 1e-3);
    // A reversed sequence runs its reversed steps in the opposite order.
    auto* seq =
        Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), MoveBy::create(0.1f, Vec2(0, 10)));
    auto* back = seq->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), 0.2f);
    // FadeTo knows its target but not the value it will start from, so it has no reverse; callers
    // of reverse() must expect null.
    EXPECT_EQ(FadeTo::create(1, 0)->reverse(), nullptr);
}

// A node leaves the scene while its own sequence is being stepped, once through RemoveSelf and
// once through a callback that is handed the node.
TEST_F(ActionTiming, NodeRemovingItselfInItsOwnCallbackIsSafe) {
    int after = 0;
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                     CallFunc::create([&] { ++after; })));
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(Sequence::create(DelayTime::create(0.1f),
                                      CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                      CallFunc::create([&] { ++after; })));
    runner.advance(0.5);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0);  // the removal stopped the rest of each sequence
}

TEST_F(ActionTiming, NodeRemovedMidActionStopsIt) {
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    runner.advance(0.5);
    // Removal with cleanup also drops the node's actions, and the scene held the node, so the
    // pointer is dead from here on.
    node->removeFromParent();
    runner.advance(1.0);  // ASan catches any use of the freed node here
    // Asks the manager, since the node can no longer be asked.
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, NodeDetachedWithoutCleanupKeepsItsActionsAlive) {
    // Removal gives up the parent's reference; this one bridges the time until the scene holds the
    // node again, after which it is released.
    node->retain();
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    // With false the running move is kept, so it still covers the full 100 points once the node is
    // back in the scene.
    node->removeFromParentAndCleanup(false);
    scene->addChild(node);
    node->release();
    runner.advance(1.0);
    EXPECT_NEAR(node->getPositionX(), 100, 0.01);
}

}  // namespace
