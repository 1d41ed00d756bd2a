// NodeReader: the widget types of a node file, its timeline on the virtual clock, layout, and
// files that are broken in the ways files break.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "WidgetFixture.h"
#include "engine/actions/ActionTimeline.h"
#include "engine/base/Log.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LoadingBar.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/ScratchDir.h"

using namespace engine;

namespace {

// Plays a node file on the scene and records what its timeline reports. Times are the runner's
// virtual seconds, so they can be compared with frame numbers divided by the frame rate.
// GoogleTest makes a new fixture for each test, so the lists start empty.
class NodeReaderTest : public testutil::WidgetFixture {
protected:
    // The node of ui.csb on the scene with its timeline started as the game starts one.
    ActionTimeline* play(const char* file, bool loop) {
        // A file that gives no node ends here with null. If just the timeline fails, the result is
        // null too, but root is already set and on the scene.
        root = NodeReader::createNode(file);
        if (!root) return nullptr;
        scene->addChild(root);
        ActionTimeline* timeline = NodeReader::createTimeline(file);
        if (!timeline) return nullptr;
        timeline->gotoFrameAndPlay(0, loop);
        // Both callbacks are in place before runAction hands the timeline to the root, so the
        // first step already reports to them. They write into the fixture, which outlives the
        // test's body.
        timeline->setFrameEventCallFunc([this](int e) { events.emplace_back(e, runner.now()); });
        timeline->setLastFrameCallFunc([this] { lastFrames.push_back(runner.now()); });
        root->runAction(timeline);
        return timeline;
    }
    Node* root = nullptr;
    std::vector<std::pair<int, double>> events;
    std::vector<double> lastFrames;
};

TEST_F(NodeReaderTest, BuildsNamedChildrenOfEachType) {
    Node* node = NodeReader::createNode("ui.csb");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getName(), "root");
    EXPECT_EQ(node->getContentSize(), Size(480, 800));
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0));

    auto* bk = node->getChildByName<Sprite>("bk");
    ASSERT_NE(bk, nullptr);
    EXPECT_EQ(bk->getContentSize(), Size(100, 10));  // the image's size
    EXPECT_EQ(bk->getLocalZOrder(), -1);
    EXPECT_EQ(bk->getAnchorPoint(), Vec2(0.5f, 0.5f));

    auto* button = node->getChildByName<Button>("btPlay");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTag(), 7);
    // Name and tag are two ways to the same child, not to two copies of it.
    EXPECT_EQ(node->getChildByTag(7), button);
    EXPECT_EQ(button->getContentSize(), Size(60, 30));
    EXPECT_TRUE(button->isPressedActionEnabled());
    EXPECT_FLOAT_EQ(button->getZoomScale(), -0.1f);

    auto* label = node->getChildByName<LabelAtlas>("lbScore");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "120");
    // Three characters across 48 points make 16 a character.
    EXPECT_EQ(label->getContentSize(), Size(48, 22));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(label->getPosition(), Vec2(100, 700));

    auto* bar = node->getChildByName<LoadingBar>("progress");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::Right);

    auto* fx = node->getChildByName<ParticleSystem>("fx");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->getPosition(), Vec2(50, 50));  // the node's position wins over the file's
    EXPECT_EQ(fx->getTotalParticles(), 10);

    Node* inner = node->getChildByName("inner");
    ASSERT_NE(inner, nullptr);
    // The root of the nested file becomes a child of the node that names it, rather than taking
    // its place: inner holds innerRoot, which holds leaf.
    ASSERT_EQ(inner->getChildrenCount(), 1u);
    EXPECT_EQ(inner->getChildren()[0]->getName(), "innerRoot");
    EXPECT_NE(inner->getChildren()[0]->getChildByName<Sprite>("leaf"), nullptr);

    Node* mover = node->getChildByName("mover");
    ASSERT_NE(mover, nullptr);
    // The action tag is what ties a node to its timeline tracks. It is kept apart from the
    // ordinary tag that getChildByTag looks up.
    EXPECT_EQ(NodeReader::getActionTag(mover), 2);
    EXPECT_EQ(mover->getScaleX(), 2);
    EXPECT_EQ(mover->getScaleY(), 3);
    EXPECT_EQ(mover->getRotation(), 45);
    EXPECT_EQ(mover->getOpacity(), 128);
    EXPECT_EQ(mover->getColor(), (Color3B{255, 0, 0}));
    // The timeline tests build on this: mover starts hidden, and a key at frame 10 shows it.
    EXPECT_FALSE(mover->isVisible());
}

TEST_F(NodeReaderTest, TimelinePlayedOnceFiresEachEventAtItsFrameTime) {
    RefPtr<ActionTimeline> timeline(play("ui.csb", false));  // kept past its end
    ASSERT_TRUE(timeline);
    // The duration counts frames, not seconds: 30 frames at 60 a second last 0.5 s.
    EXPECT_EQ(timeline->getDuration(), 30);
    Node* mover = root->getChildByName("mover");
    Node* leaf = root->getChildByName("inner")->getChildren()[0]->getChildByName("leaf");

    // Stopping half a frame short of 10 shows that neither the event nor the visible key acts
    // early. The next half frame brings the clock to 10 / 60.
    runner.advance(9.5 / 60);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(mover->isVisible());  // the visible key is at frame 10
    runner.advance(0.5 / 60);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, 1);
    EXPECT_NEAR(events[0].second, 10.0 / 60, 1e-9);
    EXPECT_TRUE(mover->isVisible());
    EXPECT_NEAR(mover->getPositionX(), 100, 1e-3);
    EXPECT_EQ(mover->getOpacity(), 128);  // before the opacity track's first key

    runner.advance(5.0 / 60);
    // The position moves 10 points a frame here: 100 at frame 10, 150 at frame 15 and 300 at the
    // last frame, 30.
    EXPECT_NEAR(mover->getPositionX(), 150, 1e-3);
    EXPECT_EQ(mover->getOpacity(), 128);
    // This reaches frame 10 + 5 + 10 = 25. With 0 at frame 20 and 200 at frame 30, halfway gives
    // 100.
    runner.advance(10.0 / 60);
    EXPECT_EQ(mover->getOpacity(), 100);  // halfway from the key at 20 to the one at 30
    // A whole second runs far past frame 30. Played once, the timeline must stop there with its
    // end values in place instead of wrapping round or reporting again.
    runner.advance(1.0);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].first, 2);
    EXPECT_NEAR(events[1].second, 20.0 / 60, 1e-9);
    EXPECT_EQ(events[2].first, 3);
    EXPECT_NEAR(events[2].second, 30.0 / 60, 1e-9);
    ASSERT_EQ(lastFrames.size(), 1u);
    // The last-frame callback comes at the same time as event 3, since that event sits on frame 30
    // itself.
    EXPECT_NEAR(lastFrames[0], 0.5, 1e-9);
    EXPECT_NEAR(mover->getPositionX(), 300, 1e-3);
    EXPECT_EQ(mover->getOpacity(), 200);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);  // done and removed
    EXPECT_EQ(leaf->getPosition(), Vec2(5, 5));        // the nested file's tag 2 is its own
}

TEST_F(NodeReaderTest, LoopingTimelineRepeatsEventsAndLastFrameEveryLoop) {
    ASSERT_NE(play("ui.csb", true), nullptr);
    // 1.25 s is two and a half loops. The third gets to frame 15, past event 1 at frame 10 but
    // short of event 2 at frame 20.
    runner.advance(1.25);  // loops of 30 frames: 0.5 s each
    // Times in later loops count on from the start: event 1 of the second loop is at frame 30 +
    // 10, so at 40 / 60 s. A loop must not lose or add a frame where it wraps, or these would
    // drift.
    std::vector<std::pair<int, double>> expected = {{1, 10.0 / 60}, {2, 20.0 / 60}, {3, 0.5},
                                                    {1, 40.0 / 60}, {2, 50.0 / 60}, {3, 1.0},
                                                    {1, 70.0 / 60}};
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].first, expected[i].first) << i;
        EXPECT_NEAR(events[i].second, expected[i].second, 1e-9) << i;
    }
    EXPECT_EQ(lastFrames.size(), 2u);
    // Unlike a timeline played once, a looping one stays on its node after its last frame.
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
}

TEST_F(NodeReaderTest, SpriteFrameAndScaleTracksAtTheirOwnFrameRate) {
    ASSERT_NE(play("flip.csb", false), nullptr);
    auto* face = root->getChildByName<Sprite>("face");
    runner.advance(0.1);  // frame 1 at 10 fps
    // A sprite takes the size of the frame it shows, so the content size tells which picture the
    // track has set.
    EXPECT_EQ(face->getContentSize(), Size(8, 8));
    EXPECT_NEAR(face->getScaleX(), 1.5f, 1e-4);
    EXPECT_NEAR(face->getScaleY(), 2.0f, 1e-4);
    runner.advance(0.1);
    // Pictures cannot be blended as scales are, so a key's picture stays until another key
    // replaces it.
    EXPECT_EQ(face->getContentSize(), Size(60, 30));  // the frame key at 2 holds
    runner.advance(1.0);
    EXPECT_NEAR(face->getScaleY(), 5.0f, 1e-4);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, 100);
    // 0.4 s is frame 4 at 10 frames a second. At the 60 of the other file the event would have
    // come at 4 / 60 s.
    EXPECT_NEAR(events[1].second, 0.4, 1e-9);
}

// Removing the node can destroy it together with the timeline and the callback that is running, so
// after the call the timeline may not read its own members or its target without keeping them
// alive.
TEST_F(NodeReaderTest, CallbacksMayRemoveTheNodeTheTimelineRunsOn) {
    // Each case removes the node from one callback; the rest of the step must not touch it.
    for (bool fromEvent : {true, false}) {
        ActionTimeline* timeline = play("ui.csb", true);
        ASSERT_NE(timeline, nullptr);
        int calls = 0;
        Node* node = root;
        // The node is captured by value so the callback does not depend on root, which the next
        // pass replaces. The counter is captured by reference and lives until the pass ends.
        auto remove = [&calls, node] {
            ++calls;
            node->removeFromParent();
        };
        if (fromEvent)
            timeline->setFrameEventCallFunc([remove](int e) {
                // The filter ties the removal to one event. These callbacks replace the recording
                // ones that play set.
                if (e == 1) remove();
            });
        else
            timeline->setLastFrameCallFunc(remove);
        runner.advance(2.0);  // one long frame would also cross several events
        runner.advance(1.0);
        // Three seconds are six loops, so a timeline still running after the removal would call
        // back again and raise the count.
        EXPECT_EQ(calls, 1) << fromEvent;
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
}

TEST_F(NodeReaderTest, OneLongStepCrossesEveryFrameInOrder) {
    ASSERT_NE(play("ui.csb", true), nullptr);
    // One step of 1.1 s is 66 frames: two loops of 30 and 6 frames more, short of the third loop's
    // event at frame 10. Jumping straight to the final frame would skip the events between.
    Director::getInstance()->mainLoop(1.1f);
    std::vector<int> order;
    for (const auto& e : events) order.push_back(e.first);
    // The order alone is compared, because the events all fall within one step.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(lastFrames.size(), 2u);
}

TEST_F(NodeReaderTest, LayoutPlacesAndSizesByPercentOfTheParent) {
    Node* node = NodeReader::createNode("ui.csb");
    ASSERT_NE(node, nullptr);
    // Percentages are taken of the parent's current size, so the new size must be set before
    // doLayout.
    node->setContentSize(Size(400, 1000));
    NodeReader::doLayout(node);
    Node* bk = node->getChildByName("bk");
    // Half of 400 x 1000 gives the position (200, 500); the full width and a tenth of the height
    // give the size 400 x 100.
    EXPECT_EQ(bk->getPosition(), Vec2(200, 500));
    EXPECT_EQ(bk->getContentSize(), Size(400, 100));
    Node* deep = node->getChildByName("mover")->getChildByName("deep");
    // The layout goes below the direct children: deep is placed in its own parent, mover, not in
    // the root.
    EXPECT_EQ(deep->getPosition(), Vec2(50, 50));
    EXPECT_EQ(node->getChildByName("btPlay")->getPosition(), Vec2(240, 200));  // no layout
}

TEST_F(NodeReaderTest, BrokenFilesAreLoggedAndGiveNull) {
    const std::pair<const char*, const char*> cases[] = {
        {"bad_broken.csb", "not a JSON object"},
        {"bad_unknown_type.csb", "unknown node type \"Slider\""},
        {"bad_format.csb", "is not a node file"},
        {"bad_version.csb", "unsupported version 2"},
        {"bad_no_root.csb", "has no root node"},
        {"nowhere.csb", "no node file"},
    };
    for (const auto& [file, message] : cases) {
        // A new capture for each file keeps a message from an earlier case from satisfying this
        // one.
        LogCapture log;
        EXPECT_EQ(NodeReader::createNode(file), nullptr) << file;
        EXPECT_TRUE(log.contains(message)) << file;
    }
    LogCapture log;
    // The timeline is asked for separately from the tree, so it has to refuse the broken file by
    // itself.
    EXPECT_EQ(NodeReader::createTimeline("bad_broken.csb"), nullptr);
}

TEST_F(NodeReaderTest, MissingPartsLeaveEmptyNodesOfTheirTypes) {
    LogCapture log;
    Node* node = NodeReader::createNode("missing_parts.csb");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getName(), "");  // a number where a name belongs
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    auto* ghost = node->getChildByName<Sprite>("ghost");
    ASSERT_NE(ghost, nullptr);
    // Without its picture the sprite has no image to take a size from, and it has the file's size
    // instead.
    EXPECT_EQ(ghost->getContentSize(), Size(30, 40));
    EXPECT_NE(node->getChildByName<Button>("ghostButton"), nullptr);
    auto* label = node->getChildByName<LabelAtlas>("ghostLabel");
    ASSERT_NE(label, nullptr);
    label->setString("123");
    // Three characters at the clamped width of 1 measure 3 points across.
    EXPECT_EQ(label->getContentSize(), Size(3, 22));  // item width clamped to 1
    auto* bar = node->getChildByName<LoadingBar>("ghostBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    EXPECT_NE(node->getChildByName("ghostFx"), nullptr);
    // A nested file that cannot be found leaves its node in place, with no children.
    EXPECT_EQ(node->getChildByName("ghostFile")->getChildrenCount(), 0u);
    EXPECT_TRUE(log.contains("nowhere.png"));
    // Tracks are read together with the tree, so complaints about them are already in the log
    // before createTimeline is called.
    EXPECT_TRUE(log.contains("unknown track property \"wobble\""));
    EXPECT_TRUE(log.contains("bad position key skipped"));
    scene->addChild(node);
    draw();  // nothing to draw, nothing to crash

    ActionTimeline* timeline = NodeReader::createTimeline("missing_parts.csb");
    ASSERT_NE(timeline, nullptr);
    EXPECT_FLOAT_EQ(timeline->getFps(), 60);
    // The unknown property and the skipped position key leave no track behind, yet the file still
    // gives a timeline instead of null.
    EXPECT_TRUE(timeline->getData().tracks.empty());
}

// Every field a node file sets, down the tree, as one line per node.
std::string describe(const Node* node, int depth = 0) {
    // typeid gives the type the node really has, so a Sprite that came back as a plain Node would
    // show. The spelling of type names is up to the compiler, which does no harm as both texts
    // come from the same program.
    std::ostringstream out;
    const NodeFileData* data = NodeReader::getFileData(node);
    out << std::string(std::size_t(depth), ' ') << typeid(*node).name() << " " << node->getName()
        << " tag " << node->getTag() << " z " << node->getLocalZOrder() << " at "
        << node->getPosition().x << "," << node->getPosition().y << " anchor "
        << node->getAnchorPoint().x << "," << node->getAnchorPoint().y << " size "
        << node->getContentSize().width << "x" << node->getContentSize().height << " scale "
        << node->getScaleX() << "," << node->getScaleY() << " turn " << node->getRotation()
        << " opacity " << int(node->getOpacity()) << " colour " << int(node->getColor().r) << ","
        << int(node->getColor().g) << "," << int(node->getColor().b) << " shown "
        << node->isVisible();
    // A node without file data gets a shorter line instead of a null access, so losing the data in
    // a copy also makes the texts differ.
    if (data)
        out << " action " << data->actionTag << " nested " << data->nestedFile << " percent "
            << data->hasPercentPosition << data->hasPercentSize << " " << data->percentPosition.x
            << "," << data->percentPosition.y << " " << data->percentSize.x << ","
            << data->percentSize.y;
    out << "\n";
    // One more space for each level keeps the tree's shape in the text; otherwise a child moved up
    // to be its parent's sibling could read the same.
    for (const Node* child : node->getChildren()) out << describe(child, depth + 1);
    return out.str();
}

// An effect is made many times a turn: its file (and the particle descriptions it names) is
// read once, and each later node is a fresh copy of the same tree.
TEST_F(NodeReaderTest, EachNodeIsAFreshCopyOfTheTreeReadOnce) {
    testutil::ScratchDir dir;
    // The description is copied so that the test can delete it without touching the shared data.
    std::filesystem::copy_file(std::string(QUENLAR_TEST_DATA) + "/widgets/burst.plist",
                               dir.file("fx.plist"));
    dir.write("fx.csb", R"({"format": "quenlar-node", "version": 1,
      "root": {"type": "Node", "name": "root", "children": [
        {"type": "Particle", "name": "fx", "file": "fx.plist", "position": [5, 6], "z": 2},
        {"type": "File", "name": "inner", "file": "inner.csb"}]}})");
    // The scratch folder provides fx.csb and its description, and the widgets folder provides the
    // nested inner.csb and ui.csb.
    FileUtils::getInstance()->setSearchPaths(
        {dir.path(), std::string(QUENLAR_TEST_DATA) + "/widgets"});
    for (const char* file : {"fx.csb", "ui.csb"}) {
        SCOPED_TRACE(file);
        Node* first = NodeReader::createNode(file);
        ASSERT_NE(first, nullptr);
        // This hold keeps the first copy valid while the others are made, and the release at the
        // end of the pass gives it back.
        first->retain();
        // Gone from the disk, the description still makes the copies' particles.
        std::filesystem::remove(dir.file("fx.plist"));
        Node* second = NodeReader::createNode(file);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(second, first);
        EXPECT_NE(second->getChildByName<ParticleSystem>("fx"), nullptr);
        EXPECT_EQ(describe(second), describe(first));
        // Changing one copy leaves the tree and the other copies alone.
        first->getChildren()[0]->setName("changed");
        // A third copy is compared with the second after the first was renamed. If copies shared
        // nodes with the stored tree, the new one would carry the changed name.
        EXPECT_EQ(describe(NodeReader::createNode(file)), describe(second));
        first->release();
    }
}

TEST_F(NodeReaderTest, NestedFileCyclesStop) {
    LogCapture log;
    Node* node = NodeReader::createNode("bad_cycle.csb");
    ASSERT_NE(node, nullptr);
    // The file that names itself again adds no child, so the building ends and the outer node is
    // still returned.
    EXPECT_EQ(node->getChildrenCount(), 0u);
    EXPECT_TRUE(log.contains("in a cycle"));
}

}  // namespace
