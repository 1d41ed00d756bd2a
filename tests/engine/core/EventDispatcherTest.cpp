// EventDispatcher: touch priority, swallowing, custom events, removal during dispatch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Scene.h"

using namespace engine;

namespace {

// Each test gets a fresh headless runner and a running scene, hangs nodes on that scene and
// attaches listeners to them or at fixed priorities. Input then goes in through the runner, or
// custom events straight through the dispatcher, and the listeners' callbacks note what reached
// them. Touch tests compare those notes, kept in the shared log as "name:phase", with an exact
// sequence, so a call that is missing, extra or out of order fails. Nodes must be in the running
// scene before the input is sent, since listeners of detached nodes stay silent.
class Events : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    // The value of `claim` is what the began callback returns, so it decides whether the later
    // phases of that touch reach this listener. With a null node the listener comes back
    // unregistered, for the caller to add at a fixed priority.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim,
                                       bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // Capturing by copy gives each callback its own string, which outlives the temporary that
        // a literal argument makes for `name`.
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
    // Built with the fixture, so it is already there when SetUp asks the director to run the
    // scene.
    HeadlessRunner runner;
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(Events, TopmostNodeFirstAndSwallowingStopsTheRest) {
    Node* bottom = Node::create();
    Node* top = Node::create();
    // The top node is added first, so arrival order alone would put it below; only its z-order of
    // 10 against 1 makes it topmost.
    scene->addChild(top, 10);
    scene->addChild(bottom, 1);
    listen(bottom, "bottom", true, false);
    listen(top, "top", true, true);
    // Two points make one began, one move and one end. The bottom listener would claim too, but
    // the swallowed began never gets to it.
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
    // Both listeners stay unregistered here, because the calls below give them their priorities.
    auto* low = listen(nullptr, "fixed-5", false, false);
    auto* high = listen(nullptr, "fixed+5", false, false);
    // The higher number is registered first, so the expected order has to come from the numbers:
    // -5 before the scene graph, 5 after it. All three decline and none swallows, which lets the
    // touch go through the whole line.
    dispatcher()->addEventListenerWithFixedPriority(high, 5);
    dispatcher()->addEventListenerWithFixedPriority(low, -5);
    runner.tap({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"fixed-5:began", "graph:began", "fixed+5:began"}));
}

TEST_F(Events, ListenersOfNodesOffStageArePaused) {
    Node* n = Node::create();
    scene->addChild(n);
    listen(n, "n", true, true);
    // This reference keeps the node, and with it the listener, alive while it has no parent; it is
    // given back once the scene holds the node again.
    n->retain();
    n->removeFromParent();
    runner.tap({0, 0});
    EXPECT_TRUE(log.empty());
    scene->addChild(n);
    n->release();
    runner.tap({0, 0});
    // Began and ended of the second tap; the first tap left nothing.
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
        // The touch is claimed although the listener has just been removed, so an end would follow
        // if the claim outlived the removal.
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
    // Dropping the parent's reference may not be enough to destroy the node, as the pool can still
    // hold the one from create().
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
    // Has no listener under its name; reaching the one above would raise `calls` to 2 and
    // overwrite `seen` with another pointer.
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
    // Compares the number instead of the enumerator, so renumbering KeyCode fails here.
    EXPECT_EQ(int(got), 6);
}

// The order follows every change of the graph between touches: z-order, arrival, nesting.
TEST_F(Events, OrderFollowsTheGraphBetweenTouches) {
    // `change` alters the graph between two taps, and `began` lists who hears the second one,
    // topmost first. With equal z-orders the later arrival is on top, hence c, b, a for an
    // unchanged layer.
    struct Case {
        const char* what;
        std::function<void(Node* a, Node* b, Node* c)> change;
        std::vector<std::string> began;
    };
    const std::vector<Case> cases = {
        {"as added", [](Node*, Node*, Node*) {}, {"c:began", "b:began", "a:began"}},
        {"a raised",
         [](Node* a, Node*, Node*) { a->setLocalZOrder(5); },
         {"a:began", "c:began", "b:began"}},
        {"c lowered below its parent's drawing",
         [](Node*, Node*, Node* c) { c->setLocalZOrder(-1); },
         {"b:began", "a:began", "c:began"}},
        {"c moved under a",
         [](Node* a, Node*, Node* c) {
             // Holds c while it is between parents. Under a it is drawn over a but still below b,
             // which gives b, c, a.
             c->retain();
             c->removeFromParent();
             a->addChild(c);
             c->release();
         },
         {"b:began", "c:began", "a:began"}},
    };
    for (const Case& k : cases) {
        Node* layer = Node::create();
        scene->addChild(layer);
        Node* nodes[3];
        const char* names[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) {
            nodes[i] = Node::create();
            layer->addChild(nodes[i]);
            listen(nodes[i], names[i], false, false);
        }
        // This tap makes the dispatcher order the listeners once before the change, so an order
        // kept from it would show in the second tap.
        runner.tap({0, 0});
        log.clear();
        k.change(nodes[0], nodes[1], nodes[2]);
        runner.tap({0, 0});
        EXPECT_EQ(log, k.began) << k.what;
        log.clear();
        // Takes this case's listeners off stage, or they would add their names to the next case's
        // log.
        layer->removeFromParent();
    }
}

// Moves and the end go to the claimants in the order they claimed, even when the graph turns
// their order round mid-touch; a claimant removed mid-touch hears nothing more.
TEST_F(Events, ClaimantsKeepTheirOrderForTheRestOfTheTouch) {
    Node* low = Node::create();
    Node* high = Node::create();
    Node* gone = Node::create();
    scene->addChild(low, 1);
    scene->addChild(high, 2);
    scene->addChild(gone, 0);
    listen(low, "low", true, false);
    listen(high, "high", true, false);
    auto* leaving = listen(gone, "gone", true, false);
    runner.touchBegan({1, 1});
    // Puts low above high (3 against 2), so a touch begun now would reach low first; the moves
    // below must still reach high first.
    low->setLocalZOrder(3);
    dispatcher()->removeEventListener(leaving);
    runner.touchMoved({2, 2});
    runner.touchEnded({2, 2});
    EXPECT_EQ(log, (std::vector<std::string>{"high:began", "low:began", "gone:began", "high:moved",
                                             "low:moved", "high:ended", "low:ended"}));
}

// A touch begun again under the same id (its end was lost on the way): the claimants of the one
// before hear it cancelled where it last was, then the new one goes to whoever claims it.
TEST_F(Events, ABeganAgainCancelsTheTouchBeforeAndReplacesTheClaimants) {
    Node* n = Node::create();
    scene->addChild(n);
    auto* l = listen(n, "n", true, false);
    Vec2 cancelledAt;
    // Replaces the callback set by listen(), so the cancellation is logged once and its position
    // kept.
    l->onTouchCancelled = [&](Touch* t, Event*) {
        log.push_back("n:cancelled");
        cancelledAt = t->getLocation();
    };
    runner.touchBegan({1, 1});
    runner.touchMoved({2, 2});
    // From here on the same listener declines, so the end at {5, 5} has no claimant and adds
    // nothing to the log.
    l->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("n:declined");
        return false;
    };
    runner.touchBegan({5, 5});
    runner.touchEnded({5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"n:began", "n:moved", "n:cancelled", "n:declined"}));
    // The last move of the first touch, neither its start at {1, 1} nor the new touch's {5, 5}.
    EXPECT_TRUE(cancelledAt.equals({2, 2}));
}

TEST_F(Events, MovesWithoutABeganAreIgnored) {
    Node* n = Node::create();
    scene->addChild(n);
    // Set to claim and swallow, so only the absence of a began can keep the log empty.
    listen(n, "n", true, true);
    runner.touchMoved({1, 1});
    runner.touchEnded({1, 1});
    EXPECT_TRUE(log.empty());
}

}  // namespace
