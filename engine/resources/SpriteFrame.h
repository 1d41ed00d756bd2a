// SpriteFrame: a rectangle of a texture (possibly rotated and trimmed) that a sprite shows.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/resources/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // rect: the pixels in the texture (width/height as the frame is shown, before rotation);
    // rotated: stored turned 90 degrees clockwise in the sheet; offset: centre offset of the
    // trimmed rect within the original (untrimmed) size, y up. Offset and original size are in
    // points: pixels over the texture's content scale (a frame list gives them in pixels).
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated = false,
                               Vec2 offset = {}, Size originalSize = {});
    static SpriteFrame* createWithTexture(Texture2D* texture);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    // The rect's size in points.
    Size getRectSizeInPoints() const;
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }

    bool init(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

protected:
    SpriteFrame() = default;
    template <class T, class... A>
    friend T* createAndInit(A&&...);

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
