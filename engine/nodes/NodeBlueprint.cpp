// NodeBlueprint: nodes of each widget type made from a tree read once.
#include "engine/nodes/NodeBlueprint.h"

#include "engine/base/Log.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LoadingBar.h"
#include "engine/nodes/NodeReader.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/TextureCache.h"

namespace engine {

namespace {

// A widget type that also carries the node-file data.
template <class Base>
class FileNode final : public Base, public NodeFileData {
public:
    // Constructors such as those of LabelAtlas and LoadingBar are protected; this public one lets
    // the makers below use new.
    FileNode() = default;
};

// The node comes back autoreleased but not initialised, so widget makers must run an init
// themselves. Plain Node callers can skip it, since Node::init only returns true.
template <class T>
FileNode<T>* makeNode() {
    auto* node = new FileNode<T>();
    node->autorelease();
    return node;
}

Node* makeSprite(const NodeBlueprint& b) {
    auto* sprite = makeNode<Sprite>();
    SpriteFrame* frame = findWidgetImage(b.image, b.source);
    // A missing image still yields a sprite, so the common fields and children have a node to go
    // on.
    if (frame)
        sprite->initWithSpriteFrame(frame);
    else
        sprite->init();
    return sprite;
}

Node* makeButton(const NodeBlueprint& b) {
    auto* button = makeNode<Button>();
    button->init();
    button->loadTextures(b.image, b.pressed, b.disabled, b.source);
    button->setPressedActionEnabled(b.pressedAction);
    button->setZoomScale(b.zoomScale);
    return button;
}

Node* makeTextAtlas(const NodeBlueprint& b) {
    auto* label = makeNode<LabelAtlas>();
    Texture2D* texture = nullptr;
    if (!b.charMap.empty()) texture = TextureCache::getInstance()->addImage(b.charMap);
    if (!texture) log("NodeReader: TextAtlas char map \"%s\" not found", b.charMap.c_str());
    label->initWithTexture(b.text, texture, b.itemWidth, b.itemHeight, b.startChar);
    return label;
}

Node* makeLoadingBar(const NodeBlueprint& b) {
    auto* bar = makeNode<LoadingBar>();
    bar->init();
    bar->loadTexture(b.image, b.source);
    bar->setPercent(b.percent);
    bar->setDirection(b.fillsFromRight ? LoadingBar::Direction::Right
                                       : LoadingBar::Direction::Left);
    return bar;
}

Node* makeParticle(const NodeBlueprint& b) {
    // Does not use makeNode: autorelease must wait until init succeeds, because the failure path
    // deletes the object and a pooled one would be released again later.
    auto* particle = new FileNode<ParticleSystem>();
    if (b.particle && particle->init(*b.particle)) {
        particle->autorelease();
        return particle;
    }
    delete particle;
    log("NodeReader: particle description \"%s\" not loaded", b.particleFile.c_str());
    return makeNode<Node>();
}

Node* makeNested(const NodeBlueprint& b) {
    auto* holder = makeNode<Node>();
    holder->nestedFile = true;
    // The other file's root becomes a child of the holder, so the holder takes the outer file's
    // position and name while the root keeps its own. The root's z is not passed on.
    if (b.nested) holder->addChild(makeNodes(*b.nested));
    return holder;
}

Node* makeTyped(const NodeBlueprint& b) {
    using T = NodeBlueprint::Type;
    switch (b.type) {
        case T::Node:
            return makeNode<Node>();
        case T::Sprite:
            return makeSprite(b);
        case T::Button:
            return makeButton(b);
        case T::TextAtlas:
            return makeTextAtlas(b);
        case T::LoadingBar:
            return makeLoadingBar(b);
        case T::Particle:
            return makeParticle(b);
        case T::File:
            return makeNested(b);
    }
    // Reached only if type holds a value outside the enum.
    return makeNode<Node>();
}

void applyCommon(const NodeBlueprint& b, Node* node) {
    // Relies on every maker returning a FileNode; a node without NodeFileData would give null
    // here, and data is written through below.
    auto* data = dynamic_cast<NodeFileData*>(node);
    node->setName(b.name);
    node->setTag(b.tag);
    data->actionTag = b.actionTag;
    // Replaces an anchor set by the maker, such as the (0.5, 0.5) from LabelAtlas; an anchor given
    // in the file then wins over both.
    node->setAnchorPoint(b.defaultAnchor);
    if (b.hasAnchor) node->setAnchorPoint(b.anchor);
    // Runs after the maker, so a size from the file overrides the one taken from the text or
    // image.
    if (b.hasSize) node->setContentSize(Size(b.size.x, b.size.y));
    if (b.hasPosition) node->setPosition(b.position);
    if (b.hasScale) node->setScale(b.scale.x, b.scale.y);
    node->setRotation(b.rotation);
    node->setVisible(b.visible);
    node->setOpacity(b.opacity);
    if (b.hasColor) node->setColor(b.color);
    // Percent values are only recorded on the node here, not turned into points.
    data->hasPercentPosition = b.hasPercentPosition;
    data->percentPosition = b.percentPosition;
    data->hasPercentSize = b.hasPercentSize;
    data->percentSize = b.percentSize;
}

}  // namespace

// Builds depth first: each node gets its own fields before its children are added. The root's z is
// left to the caller, as only a parent applies it. The result is autoreleased, so a caller that
// keeps it must retain it or add it to a parent.
Node* makeNodes(const NodeBlueprint& blueprint) {
    Node* node = makeTyped(blueprint);
    applyCommon(blueprint, node);
    for (const NodeBlueprint& child : blueprint.children) node->addChild(makeNodes(child), child.z);
    return node;
}

}  // namespace engine
