// LoadingBar: the shown part of the bar image.
#include "engine/nodes/LoadingBar.h"

#include <algorithm>
#include <cmath>

namespace engine {

LoadingBar* LoadingBar::create() {
    return createAndInit<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& image, ImageSource source, float percent) {
    return createAndInit<LoadingBar>(image, source, percent);
}

bool LoadingBar::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

// The percentage is stored before the load, so it is set whatever becomes of the image.
bool LoadingBar::init(const std::string& image, ImageSource source, float percent) {
    init();
    setPercent(percent);
    return loadTexture(image, source);
}

bool LoadingBar::loadTexture(const std::string& image, ImageSource source) {
    SpriteFrame* frame = findWidgetImage(image, source);
    // A failed load returns before any change: the earlier image and content size stay.
    if (!frame) return false;
    image_.reset(Sprite::createWithSpriteFrame(frame));
    // image_ must be set first, because setContentSize passes the size on to it.
    setContentSize(image_->getContentSize());
    return true;
}

void LoadingBar::setPercent(float percent) {
    // NaN is caught apart, since clamp's comparisons are false for it and would let it through to
    // draw.
    percent_ = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (image_) image_->setContentSize(size);
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
                      Color3B color) {
    if (!image_ || percent_ <= 0) return;
    // At 25 percent f is 0.25: Left draws the span 0 to 0.25 of the width, Right the span 0.75 to
    // 1.
    const float f = percent_ / 100.0f;
    if (direction_ == Direction::Left)
        image_->drawPart(renderer, world, opacity, color, 0, 0, f, 1);
    else
        image_->drawPart(renderer, world, opacity, color, 1 - f, 0, 1, 1);
}

}  // namespace engine
