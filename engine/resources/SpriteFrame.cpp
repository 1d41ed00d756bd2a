// SpriteFrame construction.
#include "engine/resources/SpriteFrame.h"

namespace engine {

// Builds a frame once its texture is known to be non-null, keeping the rect in pixels but the
// offset and original size in points.
SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    return createAndInit<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    const Rect pixels(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    return create(texture, pixels, false, {}, texture->getContentSize());
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                       Size originalSize) {
    if (!texture) return false;
    texture_.reset(texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    // A zero or negative side drops the given size for the rect's own in points. That fallback
    // reads texture_ and rect_, so both are set first: 100 pixels at scale 2 give 50 points.
    originalSize_ =
        (originalSize.width > 0 && originalSize.height > 0) ? originalSize : getRectSizeInPoints();
    return true;
}

Size SpriteFrame::getRectSizeInPoints() const {
    const float scale = texture_ ? texture_->getContentScale() : 1;
    return Size(rect_.size.width / scale, rect_.size.height / scale);
}

}  // namespace engine
