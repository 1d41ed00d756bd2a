// Node hierarchy, transforms and lookups.
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {

// Builds small node trees and checks child order, lookups, coordinate conversion, inherited look,
// running state and sprite sizes. Each test creates its own HeadlessRunner before its first node.
// Only the running-state test hands a scene to the Director; the others work on trees that are
// never run.
TEST(Node, ChildrenSortByZOrderWithTiesInInsertionOrder) {
    HeadlessRunner runner;
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 2);
    parent->addChild(b, -1);
    parent->addChild(c, 2);
    parent->addChild(d, 0);
    parent->sortAllChildren();
    // z-orders -1 and 0 come first; a and c share 2, so a leads because it was added earlier.
    const std::vector<Node*> expected{b, d, a, c};
    EXPECT_EQ(parent->getChildren(), expected);
    parent->reorderChild(a, 2);  // re-ordering to the same z moves it after its peers
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren().back(), a);
}

TEST(Node, LookupByTagAndNameAndBadRemovals) {
    HeadlessRunner runner;
    Node* parent = Node::create();
    Node* child = Node::create();
    // The third argument is either a tag or a name: an int sets the tag, a std::string the name.
    parent->addChild(child, 0, 7);
    Node* named = Node::create();
    parent->addChild(named, 0, std::string("btPause"));
    EXPECT_EQ(parent->getChildByTag(7), child);
    EXPECT_EQ(parent->getChildByName("btPause"), named);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByName("nope"), nullptr);
    EXPECT_EQ(parent->getChildByName<Sprite>("btPause"), nullptr);  // wrong type
    // Without this reference the first removal could destroy child, and the calls below still use
    // it.
    child->retain();
    parent->removeChild(child);
    parent->removeChild(child);  // twice: nothing happens
    child->removeFromParent();   // no parent: nothing happens
    parent->removeChildByTag(99);
    parent->removeChildByName("");
    parent->addChild(nullptr);
    // Only named is left, so the unmatched tag and name and the null child must all have changed
    // nothing.
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    child->release();
}

TEST(Node, TransformsRoundTripThroughNestedRotationAndScale) {
    HeadlessRunner runner;
    Node* outer = Node::create();
    outer->setContentSize({100, 100});
    outer->setAnchorPoint({0.5f, 0.5f});
    outer->setPosition(200, 300);
    outer->setRotation(90);  // clockwise
    Node* inner = Node::create();
    inner->setContentSize({20, 10});
    inner->setAnchorPoint({0.5f, 0.5f});
    // Outer's centre is (50, 50) in its own space. Turned 90 degrees clockwise, the 10 units to
    // the right become 10 units down in the world, so the expected point is 300 - 10 = 290.
    inner->setPosition(60, 50);  // 10 right of outer's centre
    inner->setScale(2, 3);
    outer->addChild(inner);
    // Outer's centre is at (200, 300); +x of outer points down on screen after 90 cw.
    EXPECT_TRUE(inner->convertToWorldSpaceAR({0, 0}).equals({200, 290}, 1e-3f));
    // This point is measured from inner's corner, not its anchor. Going out and back passes both
    // nodes' rotation and scale, so the tolerance allows for float rounding.
    Vec2 world = inner->convertToWorldSpace({3, 4});
    EXPECT_TRUE(inner->convertToNodeSpace(world).equals({3, 4}, 1e-3f));
    // Bounding box in the parent's space: scaled content around the anchor.
    Rect box = inner->getBoundingBox();
    // 20 x 2 = 40 wide and 10 x 3 = 30 high. Outer's rotation plays no part, as the box is in
    // outer's space.
    EXPECT_NEAR(box.size.width, 40, 1e-3);
    EXPECT_NEAR(box.size.height, 30, 1e-3);
    EXPECT_NEAR(box.getMidX(), 60, 1e-3);
}

TEST(Node, SceneAndLayerPlaceTheirCornerAtThePosition) {
    HeadlessRunner runner;
    Layer* layer = Layer::create();
    layer->setPosition(10, 20);
    // The local corner lands exactly on the position, with no shift by a share of the layer's
    // size.
    EXPECT_TRUE(layer->convertToWorldSpace({0, 0}).equals({10, 20}));
    EXPECT_EQ(layer->getContentSize(), Size(480, 800));
}

TEST(Node, OpacityAndColourCascade) {
    HeadlessRunner runner;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor({255, 0, 128});
    // Opacities multiply: 128 x 128 / 255 is about 64.25, shown as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    // The child's own colour was not set and leaves the parent's unchanged.
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 128}));
}

TEST(Node, RunningStateFollowsTheRunningScene) {
    HeadlessRunner runner;
    Scene* scene = Scene::create();
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    scene->addChild(a);
    // Being attached to a scene is not enough; the scene itself has to run.
    EXPECT_FALSE(b->isRunning());
    Director::getInstance()->runWithScene(scene);
    EXPECT_TRUE(b->isRunning());
    a->removeFromParent();
    // b was not removed itself: the change reaches it through its parent.
    EXPECT_FALSE(b->isRunning());
}

TEST(Node, SpriteTakesItsFrameSize) {
    HeadlessRunner runner;
    Texture2D* tex = Texture2D::create(64, 32);
    SpriteFrame* frame = SpriteFrame::create(tex, Rect(0, 0, 30, 20), false, {1, 2}, {40, 24});
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    // The sprite reports the frame's full size of 40 x 24, not the 30 x 20 area cut from the
    // texture.
    EXPECT_EQ(sprite->getContentSize(), Size(40, 24));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // A missing texture, frame or file gives a null pointer, not an empty sprite, so callers have
    // to check the result.
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no-such-frame.png"), nullptr);
    EXPECT_EQ(Sprite::create("no-such-file.png"), nullptr);
}

}  // namespace

TEST(Node, ColourLayerKeepsItsFillLookToItself) {
    HeadlessRunner runner;
    LayerColor* layer = LayerColor::create({0, 0, 0, 0});
    Node* panel = Node::create();
    layer->addChild(panel);
    // The layer's fill is black with opacity 0. If it cascaded as a plain node's look does, the
    // panel would be invisible.
    EXPECT_EQ(panel->getDisplayedOpacity(), 255);
    EXPECT_EQ(panel->getDisplayedColor(), Color3B::white());
}
