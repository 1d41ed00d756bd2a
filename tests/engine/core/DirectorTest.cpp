// Director: deferred scene changes, the scene stack, design resolution.
#include <gtest/gtest.h>

#include "engine/actions/InstantActions.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/nodes/Scene.h"

using namespace engine;

namespace {

// Checks when the Director applies scene changes and counts frames, how the View maps pixels, and
// how child lists get sorted. Probe is a scene that writes its name with enter or exit into the
// test's log, so the order of a change can be read back.
class Probe : public Scene {
public:
    static Probe* create(std::vector<std::string>* log, std::string name) {
        Probe* p = createAndInit<Probe>();
        // Null until this line, and onEnter() writes through it, so the scene must not be entered
        // earlier.
        p->log_ = log;
        p->setName(name);
        return p;
    }
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(getName() + ":enter");
    }
    void onExit() override {
        log_->push_back(getName() + ":exit");
        Scene::onExit();
    }

private:
    std::vector<std::string>* log_ = nullptr;
};

TEST(Director, SceneChangesApplyOnTheNextFrame) {
    std::vector<std::string> log;  // outlives the runner, whose reset exits the scenes
    HeadlessRunner runner;
    Director* d = Director::getInstance();
    // The first scene is running at once, without a step; the changes below each need one.
    d->runWithScene(Probe::create(&log, "menu"));
    EXPECT_EQ(d->getRunningScene()->getName(), "menu");
    Scene* game = Probe::create(&log, "GAMESCENE");
    d->getRunningScene()->runAction(CallFunc::create([&] { d->replaceScene(game); }));
    runner.step();  // the callback asks for the change
    EXPECT_EQ(d->getRunningScene()->getName(), "menu");
    runner.step();
    EXPECT_EQ(d->getRunningScene(), game);
    // The old scene exits before the new one enters.
    EXPECT_EQ(log, (std::vector<std::string>{"menu:enter", "menu:exit", "GAMESCENE:enter"}));
    d->pushScene(Probe::create(&log, "top"));
    runner.step();
    d->popScene();
    runner.step();
    EXPECT_EQ(d->getRunningScene(), game);
    // One scene is left: the push kept the game scene below, and the pop brought it back.
    EXPECT_EQ(d->getSceneCount(), 1u);
}

TEST(Director, StoppedAnimationRunsNoFrames) {
    HeadlessRunner runner;
    Director* d = Director::getInstance();
    d->runWithScene(Scene::create());
    d->stopAnimation();
    runner.advance(1);
    EXPECT_EQ(d->getTotalFrames(), 0u);
    d->startAnimation();
    runner.advance(1);
    // One second gives 60 frames; the second spent stopped is not made up.
    EXPECT_EQ(d->getTotalFrames(), 60u);
}

TEST(View, ShowAllLetterboxesAndMapsPixelsToDesignPoints) {
    View* v = View::create("t", {960, 1200});
    v->setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
    // The smaller ratio wins: 960 / 480 is 2, 1200 / 800 is 1.5. The picture is 480 * 1.5 = 720
    // wide, with (960 - 720) / 2 = 120 on each side.
    EXPECT_FLOAT_EQ(v->getScaleX(), 1.5f);
    Rect vp = v->getViewportInPixels();
    EXPECT_FLOAT_EQ(vp.origin.x, 120);
    EXPECT_FLOAT_EQ(vp.size.width, 720);
    // Frame y runs down and design y runs up, so the bottom of the frame is 0. For (480, 600):
    // (480 - 120) / 1.5 = 240 and (1200 - 600) / 1.5 = 400.
    EXPECT_TRUE(v->framePointToDesign({120, 1200}).equals({0, 0}));
    EXPECT_TRUE(v->framePointToDesign({480, 600}).equals({240, 400}));
    v->setDesignResolutionSize(480, 800, ResolutionPolicy::FixedWidth);
    // The width alone sets the scale to 2, which leaves 1200 / 2 = 600 points of height.
    EXPECT_FLOAT_EQ(v->getVisibleSize().height, 600);
    AutoreleasePool::instance().drain();
}

// The covered edges come in frame pixels; the safe area is the visible design space clear of
// them, and an inset inside a letterbox bar takes nothing from the design space.
TEST(View, SafeAreaIsTheVisiblePartClearOfTheInsetsInDesignPoints) {
    struct Case {
        ResolutionPolicy policy;
        View::Insets insets;
        Rect safe;
    };
    const Case cases[] = {
        {ResolutionPolicy::ShowAll, {}, {0, 0, 480, 800}},
        {ResolutionPolicy::ShowAll, {90, 0, 0, 0}, {0, 0, 480, 740}},      // 1.5 px a point
        {ResolutionPolicy::ShowAll, {0, 0, 0, 60}, {0, 0, 480, 800}},      // within the 120 px bar
        {ResolutionPolicy::ShowAll, {0, 180, 0, 180}, {40, 0, 400, 800}},  // 60 px past the bars
        {ResolutionPolicy::FixedWidth, {0, 0, 68, 0}, {0, 34, 480, 566}},
    };
    for (const Case& c : cases) {
        View* v = View::create("t", {960, 1200});
        v->setDesignResolutionSize(480, 800, c.policy);
        v->setSafeAreaInsets(c.insets);
        const Rect safe = v->getSafeArea();
        EXPECT_NEAR(safe.getMinX(), c.safe.getMinX(), 1e-3) << c.insets.left;
        EXPECT_NEAR(safe.getMinY(), c.safe.getMinY(), 1e-3) << c.insets.bottom;
        EXPECT_NEAR(safe.size.width, c.safe.size.width, 1e-3) << c.insets.right;
        EXPECT_NEAR(safe.size.height, c.safe.size.height, 1e-3) << c.insets.top;
    }
    AutoreleasePool::instance().drain();
}

}  // namespace

// Frames without drawing leave every child list in the order drawn frames leave it, frame after
// frame: a hidden parent's list stays unsorted until it is shown, and lists changed deep in an
// already sorted tree (a child added, a child moved) are sorted again.
TEST(Director, FramesWithoutDrawingOrderChildrenAsDrawnFrames) {
    // Runs the same scene with or without drawing, on a runner of its own, and returns the child
    // tags in list order after each of three frames.
    auto childOrders = [](bool drawing) {
        HeadlessRunner runner;
        runner.setDrawing(drawing);
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        Node* shown = Node::create();
        Node* hidden = Node::create();
        hidden->setVisible(false);
        scene->addChild(shown, 2);
        scene->addChild(hidden, 1);
        auto fill = [](Node* parent) {
            for (int z : {3, -1, 2, 0}) {
                Node* child = Node::create();
                // The tag keeps the first z value, so a child can still be recognised after its
                // order changes.
                child->setTag(z);
                parent->addChild(child, z);
            }
        };
        fill(shown);
        fill(hidden);
        // Taken before any sorting, so this is the child with z 3.
        Node* inner = shown->getChildren()[0];
        std::vector<std::vector<int>> frames;
        auto record = [&] {
            runner.step();
            std::vector<int> order;
            for (Node* parent : {shown, hidden, inner})
                for (Node* child : parent->getChildren()) order.push_back(child->getTag());
            frames.push_back(order);
        };
        record();
        fill(inner);  // a grandchild list, under a sorted tree
        // The list is sorted by now as -1, 0, 2, 3, so index 2 is the child tagged 2; it moves to
        // the front.
        shown->getChildren()[2]->setLocalZOrder(-5);
        record();
        hidden->setVisible(true);
        record();
        return frames;
    };
    const std::vector<std::vector<int>> drawn = childOrders(true);
    // The shown list is sorted, the hidden one is still in the order of adding, and inner has no
    // children yet.
    EXPECT_EQ(drawn[0], (std::vector<int>{-1, 0, 2, 3, 3, -1, 2, 0}));
    EXPECT_EQ(drawn[2], (std::vector<int>{2, -1, 0, 3, -1, 0, 2, 3, -1, 0, 2, 3}));
    // Also covers the middle frame, which has no list written out above.
    EXPECT_EQ(childOrders(false), drawn);
}
