// MyClass: fitting sprites and lengths to the 480 x 800 design screen.
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/nodes/Sprite.h"
#include "game/platform/MyClass.h"

namespace {

// Turns the current screen size into scale factors against the design size. The three sprite
// methods share visibleRatios and ignore a null node, while ConvertInt works from the view's frame
// size instead.
constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 800.0f;

engine::Vec2 visibleRatios() {
    engine::Size size = engine::Director::getInstance()->getVisibleSize();
    return {size.width / kDesignWidth, size.height / kDesignHeight};
}

}  // namespace

void MyClass::ScaleSprite(engine::Node* sprite) {
    if (!sprite) return;
    engine::Vec2 r = visibleRatios();
    // The larger ratio makes design-sized art cover the screen: 480 x 960 gives ratios 1 and 1.2,
    // so the scale is 1.2 and the width overflows.
    sprite->setScale(r.x > r.y ? r.x : r.y);
}

void MyClass::ScaleSpriteX(engine::Node* sprite) {
    if (!sprite) return;
    engine::Vec2 r = visibleRatios();
    engine::log("x:%f  y:%f", r.x, r.y);
    sprite->setScaleX(r.x);
}

void MyClass::ScaleSpriteXY(engine::Node* sprite) {
    if (!sprite) return;
    engine::Vec2 r = visibleRatios();
    engine::log("x:%f  y:%f", r.x, r.y);
    sprite->setScale(r.x, r.y);
}

// On a 480 x 960 frame rx is 1 and ry 1.2, so 93.5 becomes about 100. Equal ratios, wider frames
// and a missing view return the value unchanged.
float MyClass::ConvertInt(float value) {
    engine::View* view = engine::Director::getInstance()->getView();
    engine::Size frame = view ? view->getFrameSize() : engine::Size(kDesignWidth, kDesignHeight);
    float rx = frame.width / kDesignWidth;
    float ry = frame.height / kDesignHeight;
    engine::log("width:%f  height:%f", frame.width, frame.height);
    engine::log("x_:%f  y_:%f", rx, ry);
    // Relatively taller screens get the layout's lengths stretched a little.
    if (rx < ry) return static_cast<float>(value / 0.935);
    return value;
}
