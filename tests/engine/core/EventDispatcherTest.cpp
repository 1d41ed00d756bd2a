// EventDispatcher: touch priority, swallowing, custom events, removal during dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Scene.h"

using namespace engine;

namespace {

class Events : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim,
                                       bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [=, this](Touch*, Event*) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [=, this](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [=, this](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [=, this](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        if (node) dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    HeadlessRunner runner;
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(Events, TopmostNodeFirstAndSwallowingStopsTheRest) {
    Node* bottom = Node::create();
    Node* top = Node::create();
    scene->addChild(top, 10);
    scene->addChild(bottom, 1);
    listen(bottom, "bottom", true, false);
    listen(top, "top", true, true);
    runner.drag({{10, 10}, {20, 20}});
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "top:moved", "top:ended"}));
}

TEST_F(Events, NonSwallowingClaimersAllFollowTheTouch) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a, 1);
    scene->addChild(b, 2);
    listen(a, "a", true, false);
    listen(b, "b", false, false);  // declines: sees only began
    runner.touchBegan({1, 1});
    runner.touchCancelled({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"b:began", "a:began", "a:cancelled"}));
}

TEST_F(Events, FixedPrioritiesAroundTheSceneGraph) {
    Node* n = Node::create();
    scene->addChild(n);
    listen(n, "graph", false, false);
    auto* low = listen(nullptr, "fixed-5", false, false);
    auto* high = listen(nullptr, "fixed+5", false, false);
    dispatcher()->addEventListenerWithFixedPriority(high, 5);
    dispatcher()->addEventListenerWithFixedPriority(low, -5);
    runner.tap({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"fixed-5:began", "graph:began", "fixed+5:began"}));
}

TEST_F(Events, ListenersOfNodesOffStageArePaused) {
    Node* n = Node::create();
    scene->addChild(n);
    listen(n, "n", true, true);
    n->retain();
    n->removeFromParent();
    runner.tap({0, 0});
    EXPECT_TRUE(log.empty());
    scene->addChild(n);
    n->release();
    runner.tap({0, 0});
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Events, ListenerRemovedInsideItsOwnCallback) {
    Node* n = Node::create();
    scene->addChild(n);
    auto* l = EventListenerTouchOneByOne::create();
    int began = 0;
    l->onTouchBegan = [&](Touch*, Event*) {
        ++began;
        dispatcher()->removeEventListener(l);
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) { log.push_back("ended"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    runner.tap({0, 0});
    runner.tap({0, 0});
    EXPECT_EQ(began, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

TEST_F(Events, NodeDestroyedRemovesItsListeners) {
    Node* n = Node::create();
    scene->addChild(n);
    listen(n, "n", true, true);
    n->removeFromParent();
    AutoreleasePool::instance().drain();
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
    runner.tap({0, 0});
    EXPECT_TRUE(log.empty());
}

TEST_F(Events, CustomEventCarriesUserData) {
    int payload = 42;
    void* seen = nullptr;
    int calls = 0;
    dispatcher()->addCustomEventListener("custom_event_blockclear", [&](EventCustom* e) {
        seen = e->getUserData();
        ++calls;
    });
    dispatcher()->dispatchCustomEvent("custom_event_blockclear", &payload);
    dispatcher()->dispatchCustomEvent("other");
    EXPECT_EQ(seen, &payload);
    EXPECT_EQ(calls, 1);
    dispatcher()->removeCustomEventListeners("custom_event_blockclear");
    dispatcher()->dispatchCustomEvent("custom_event_blockclear", &payload);
    EXPECT_EQ(calls, 1);
}

TEST_F(Events, BackKeyReachesKeyboardListeners) {
    Node* n = Node::create();
    scene->addChild(n);
    auto* l = EventListenerKeyboard::create();
    KeyCode got = KeyCode::None;
    l->onKeyReleased = [&](KeyCode k, Event*) { got = k; };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    runner.keyReleased(KeyCode::Back);
    EXPECT_EQ(int(got), 6);
}

TEST_F(Events, MovesWithoutABeganAreIgnored) {
    Node* n = Node::create();
    scene->addChild(n);
    listen(n, "n", true, true);
    runner.touchMoved({1, 1});
    runner.touchEnded({1, 1});
    EXPECT_TRUE(log.empty());
}

}  // namespace
