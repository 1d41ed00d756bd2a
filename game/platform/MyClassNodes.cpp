// MyClass: the two-image menu button and playing a node file with its timeline.
#include "engine/actions/ActionTimeline.h"
#include "engine/base/Log.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/NodeReader.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "game/platform/MyClass.h"

// Builds ready-to-use nodes from resource names: a menu button from two images, and an animated
// node from a node file. Both log and return null when their main resource cannot be created, so
// callers have to test the result. The button needs both images; the animated node can do without
// its timeline, its parent and its callbacks.
engine::MenuItemSprite* MyClass::CreateMenuItemImage_Scale(
    const std::string& normal, const std::string& selected,
    const std::function<void(engine::Ref*)>& callback, int /*n*/) {
    engine::Sprite* a = engine::Sprite::create(normal);
    engine::Sprite* b = engine::Sprite::create(selected);
    if (!a || !b) {
        engine::log("CreateMenuItemImage_Scale: missing %s or %s", normal.c_str(),
                    selected.c_str());
        return nullptr;
    }
    // Both images sample nearest-neighbour.
    for (engine::Sprite* s : {a, b})
        if (s->getTexture()) s->getTexture()->setAliasTexParameters();
    // Half the size difference centres one box on the other: normal 100 x 40 with selected 80 x 30
    // gives (10, 5). A larger selected image gets a negative offset and sticks out evenly on both
    // sides.
    engine::Size sa = a->getContentSize();
    engine::Size sb = b->getContentSize();
    b->setPosition((sa.width - sb.width) / 2, (sa.height - sb.height) / 2);
    return engine::MenuItemSprite::create(a, b, callback);
}

engine::Node* MyClass::RunCsbAction(engine::Node* parent, const std::string& file,
                                    engine::Vec2 position, bool loop, int tag, float scale,
                                    int zOrder, float rotation,
                                    const std::function<void(int)>& frameEvent,
                                    const std::function<void(engine::Node*)>& lastFrame) {
    engine::Node* node = engine::NodeReader::createNode(file);
    if (!node) {
        engine::log("RunCsbAction: cannot create %s", file.c_str());
        return nullptr;
    }
    node->setPosition(position);
    // A tag of 0, a scale of 1 and a rotation of 0 mean "leave as created", so these values cannot
    // reset what the node already carries.
    if (tag != 0) node->setTag(tag);
    if (scale != 1) node->setScale(scale);
    if (parent) parent->addChild(node, zOrder);
    if (rotation != 0) node->setRotation(rotation);

    engine::ActionTimeline* timeline = engine::NodeReader::createTimeline(file);
    // Without a timeline the node is still returned, placed and attached, but neither callback is
    // installed, so no cleanup may depend on lastFrame alone.
    if (!timeline) return node;
    timeline->gotoFrameAndPlay(0, loop);
    node->runAction(timeline);
    if (frameEvent) timeline->setFrameEventCallFunc(frameEvent);
    // Called with the created node, which the callback commonly removes.
    if (lastFrame) timeline->setLastFrameCallFunc([lastFrame, node] { lastFrame(node); });
    return node;
}
