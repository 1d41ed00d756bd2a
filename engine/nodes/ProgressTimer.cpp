// ProgressTimer: bar geometry.
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createAndInit<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!sprite) return false;
    sprite_.reset(sprite);
    setAnchorPoint({0.5f, 0.5f});
    // The size is copied once here; a later change to the sprite's size does not reach the timer.
    setContentSize(sprite->getContentSize());
    return true;
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

// Works in fractions of the sprite, from 0 to 1. At 25 percent with change rate (1, 0) and
// midpoint x 0, w is 0.25, h is 1 and x0 is 0; midpoint x 1 moves x0 to 0.75. A rate of 0 leaves
// that axis whole.
Rect ProgressTimer::getVisibleFraction() const {
    const float alpha = percentage_ / 100.0f;
    // Each axis shows 1 - rate * (1 - alpha) of the sprite, spread around the midpoint.
    const float w = 1 - changeRate_.x * (1 - alpha);
    const float h = 1 - changeRate_.y * (1 - alpha);
    const float x0 = midpoint_.x * (1 - w);
    const float y0 = midpoint_.y * (1 - h);
    return {x0, y0, w, h};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
                         Color3B color) {
    // Needed as a separate test, because with a change rate of 0 on both axes the fraction stays
    // full even at 0 percent.
    if (!sprite_ || percentage_ <= 0) return;
    const Rect f = getVisibleFraction();
    const Color3B sc = sprite_->getColor();
    const Color3B c{std::uint8_t(unsigned(color.r) * sc.r / 255),
                    std::uint8_t(unsigned(color.g) * sc.g / 255),
                    std::uint8_t(unsigned(color.b) * sc.b / 255)};
    const std::uint8_t o = std::uint8_t(unsigned(opacity) * sprite_->getOpacity() / 255);
    // Takes the edges of the part rather than its origin and size.
    sprite_->drawPart(renderer, world, o, c, f.getMinX(), f.getMinY(), f.getMaxX(), f.getMaxY());
}

}  // namespace engine
