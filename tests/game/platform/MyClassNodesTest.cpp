// Node helpers: the two-image button and playing a node file with its timeline.
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/ScratchDir.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "game/platform/MyClass.h"

namespace {

// Checks the helpers that build nodes from files: a menu button made of two images, and a node
// file that is placed in a scene and played on its timeline. The button tests need no scene, while
// the playback tests put a scene in the director and move a headless clock by exact amounts, so
// that positions, frame events and last-frame callbacks can be predicted. The director and texture
// cache are shared by the whole process and are emptied after the button tests.
std::string fixture(const char* name) {
    return std::string(QUENLAR_TEST_DATA) + "/platform/" + name;
}

class MyClassNodesTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
};

TEST_F(MyClassNodesTest, SelectedImageIsCentredOnTheNormalOne) {
    engine::Ref* clicked = nullptr;
    auto* item = MyClass::CreateMenuItemImage_Scale(
        fixture("noise.png"), fixture("small.png"), [&](engine::Ref* sender) { clicked = sender; },
        7);
    ASSERT_NE(item, nullptr);
    auto* normal = static_cast<engine::Sprite*>(item->getNormalImage());
    auto* selected = static_cast<engine::Sprite*>(item->getSelectedImage());
    EXPECT_EQ(normal->getContentSize(), engine::Size(40, 40));
    // The position is the margin around the smaller image, not the middle of the larger one:
    // small.png is 3 by 2, so (40 - 3) / 2 = 18.5 and (40 - 2) / 2 = 19.
    EXPECT_EQ(selected->getPosition(), engine::Vec2(18.5f, 19.0f));
    EXPECT_TRUE(normal->getTexture()->isAliased());
    EXPECT_TRUE(selected->getTexture()->isAliased());
    // The callback runs inside activate(), so the sender can be checked without running a frame.
    item->activate();
    EXPECT_EQ(clicked, item);
}

// One unreadable image is enough to refuse the whole button; here the normal image exists and the
// selected one does not.
TEST_F(MyClassNodesTest, MissingImageGivesNoButton) {
    auto* item =
        MyClass::CreateMenuItemImage_Scale(fixture("noise.png"), fixture("nope.png"), nullptr, 0);
    EXPECT_EQ(item, nullptr);
}

// Half a second at 60 fps, frame events 3 and 4 at frames 6 and 12, one moving child.
const char* kEffect = R"({
  "format": "quenlar-node", "version": 1,
  "root": { "type": "Node", "name": "root",
            "children": [ { "type": "Node", "name": "dot", "actionTag": 5 } ] },
  "timeline": { "fps": 60, "duration": 30,
    "tracks": [ { "actionTag": 5, "property": "position",
                  "keys": [ { "frame": 0, "value": [0, 0] }, { "frame": 30, "value": [30, 0] } ] } ],
    "events": [ { "frame": 6, "value": 3 }, { "frame": 12, "value": 4 } ] }
})";

class RunCsbActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        // One frame runs with the scene in place before a test notes its start time or adds a
        // node.
        runner.step();
        dir.write("effect.csb", kEffect);
    }
    testutil::ScratchDir dir;
    engine::HeadlessRunner runner;
    engine::Scene* scene = nullptr;
};

TEST_F(RunCsbActionTest, PlacesTheNodeAndPlaysOnceWithCallbacks) {
    std::vector<int> events;
    std::vector<double> lastFrames;
    double start = runner.now();
    engine::Node* node = MyClass::RunCsbAction(
        scene, dir.file("effect.csb"), engine::Vec2(100, 200), false, 77, 0.5f, 24, 90,
        [&](int e) { events.push_back(e); },
        [&](engine::Node* n) {
            lastFrames.push_back(runner.now() - start);
            // The callback may remove the node that is playing. From then on the test uses neither
            // node nor dot and looks the node up by tag instead.
            n->removeFromParent();
        });
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), scene);
    EXPECT_EQ(node->getPosition(), engine::Vec2(100, 200));
    EXPECT_EQ(node->getTag(), 77);
    EXPECT_FLOAT_EQ(node->getScale(), 0.5f);
    EXPECT_EQ(node->getLocalZOrder(), 24);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    engine::Node* dot = node->getChildByName("dot");
    ASSERT_NE(dot, nullptr);

    // 0.25 s at 60 fps is frame 15, halfway through the move from 0 to 30, so x is 15. Frames 6
    // and 12 have passed, which gives both events in order.
    runner.advance(0.25);
    EXPECT_NEAR(dot->getPosition().x, 15, 1e-3);
    EXPECT_EQ(events, (std::vector<int>{3, 4}));
    EXPECT_TRUE(lastFrames.empty());
    // This reaches 0.5 s, frame 30, the end of the timeline.
    runner.advance(0.25);
    ASSERT_EQ(lastFrames.size(), 1u);
    EXPECT_NEAR(lastFrames[0], 0.5, 1e-6);
    EXPECT_EQ(scene->getChildByTag(77), nullptr);  // the callback removed it
    // Another second would hold two more passes; the count stays at 1 because looping is off.
    runner.advance(1.0);
    EXPECT_EQ(lastFrames.size(), 1u);
}

// The event callback is null although the timeline fires events on each pass, so playback has to
// tolerate that.
TEST_F(RunCsbActionTest, DefaultsLeaveTheNodeAloneAndLoopingRepeats) {
    int lastFrames = 0;
    engine::Node* node =
        MyClass::RunCsbAction(scene, dir.file("effect.csb"), engine::Vec2(5, 6), true, 0, 1, 3, 0,
                              nullptr, [&](engine::Node*) { ++lastFrames; });
    ASSERT_NE(node, nullptr);
    // A tag argument of 0 means no tag is set, and the node keeps -1.
    EXPECT_EQ(node->getTag(), -1);
    EXPECT_FLOAT_EQ(node->getScale(), 1);
    EXPECT_FLOAT_EQ(node->getRotation(), 0);
    // 1.6 s / 0.5 s is 3.2 passes, so three have ended; the spare 0.1 s keeps the count away from
    // a pass boundary.
    runner.advance(1.6);
    EXPECT_EQ(lastFrames, 3);
    EXPECT_EQ(node->getParent(), scene);
}

TEST_F(RunCsbActionTest, MissingFileGivesNull) {
    EXPECT_EQ(
        MyClass::RunCsbAction(scene, dir.file("none.csb"), {}, false, 0, 1, 0, 0, nullptr, nullptr),
        nullptr);
    // A failed load must also leave the scene as it was, with no half-built child.
    EXPECT_TRUE(scene->getChildren().empty());
}

}  // namespace
