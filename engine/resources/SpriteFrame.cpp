// SpriteFrame construction.
#include "engine/resources/SpriteFrame.h"

namespace engine {

// Builds frames that show a rectangle of a shared texture; a null texture yields no frame, and an
// accepted one is held through a RefPtr.
SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    return createAndInit<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    Size s = texture->getContentSize();
    return create(texture, Rect(0, 0, s.width, s.height), false, {}, s);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                       Size originalSize) {
    if (!texture) return false;
    texture_.reset(texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    // An original size without two positive sides counts as untrimmed: a 30x20 rect with original
    // 0x0 gets 30x20.
    originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    return true;
}

}  // namespace engine
