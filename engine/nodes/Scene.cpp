// Scene, Layer and LayerColor.
#include "engine/nodes/Scene.h"

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"

namespace engine {

// Builds window-sized containers and a layer that paints a flat rectangle over its content size.
// Each create() leads to an init that ignores the anchor for positioning, centres it and takes the
// size from the Director; the coloured layer then replaces that size with its own. Its colour and
// alpha are stored on the node, while draw() works from the colour, opacity and transform passed
// to it.
Scene* Scene::create() {
    return createAndInit<Scene>();
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer* Layer::create() {
    return createAndInit<Layer>();
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create() {
    return createAndInit<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance()->getWinSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    // Built by hand because the arguments must reach initWithColor(), not init(); a layer that
    // fails is deleted before autorelease.
    LayerColor* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init() {
    Size s = Director::getInstance()->getWinSize();
    return initWithColor({0, 0, 0, 0}, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Must come first: it sets the window size, which setContentSize() below overrides.
    Layer::init();
    // The colour and opacity are the fill's; children keep their own look.
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
                      Color3B color) {
    if (opacity == 0) return;
    const Size s = getContentSize();
    const Color4B c{color.r, color.g, color.b, opacity};
    // The corners go round the rectangle from the local origin, with a null texture because the
    // fill is plain colour.
    const Vertex quad[4] = {{world.apply({0, 0}), c},
                            {world.apply({s.width, 0}), c},
                            {world.apply({s.width, s.height}), c},
                            {world.apply({0, s.height}), c}};
    renderer.drawQuad(nullptr, quad, BlendMode::Alpha);
}

}  // namespace engine
