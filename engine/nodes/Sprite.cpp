// Sprite: frames, textures and the textured quad it draws.
#include "engine/nodes/Sprite.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return createAndInit<Sprite>();
}

namespace {
// Runs one of the sprite's init forms on a new sprite; autoreleased, or null when it fails.
template <class Init, class Arg>
Sprite* makeSprite(Init init, Arg&& arg) {
    Sprite* s = Sprite::create();
    return (s->*init)(std::forward<Arg>(arg)) ? s : nullptr;
}
}  // namespace

Sprite* Sprite::create(const std::string& filename) {
    return makeSprite(&Sprite::initWithFile, filename);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return makeSprite(&Sprite::initWithSpriteFrameName, frameName);
}

Sprite* Sprite::createOrEmpty(const std::string& filename) {
    Sprite* s = create(filename);
    return s ? s : create();
}

Sprite* Sprite::createWithSpriteFrameNameOrEmpty(const std::string& frameName) {
    Sprite* s = createWithSpriteFrameName(frameName);
    return s ? s : create();
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite(&Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return makeSprite(&Sprite::initWithTexture, texture);
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        log("Sprite: cannot load image \"%s\"", filename.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log("Sprite: no sprite frame \"%s\"", frameName.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    init();
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    init();
    setTexture(texture);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) {
        frame_.reset();
        return;
    }
    setSpriteFrame(SpriteFrame::createWithTexture(texture));
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        log("Sprite::setTexture: cannot load image \"%s\"", filename.c_str());
        return;
    }
    setTexture(texture);
}

Texture2D* Sprite::getTexture() const {
    return frame_ ? frame_->getTexture() : nullptr;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_.reset(frame);
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log("Sprite::setSpriteFrame: no sprite frame \"%s\"", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
                  Color3B color) {
    drawPart(renderer, world, opacity, color, 0, 0, 1, 1);
}

// The frame (its rectangle, offset and sizes) is the one other object a draw reads.
void Sprite::prefetchDrawData() const {
    if (!frame_) return;
    const char* p = reinterpret_cast<const char*>(frame_.get());
    __builtin_prefetch(p);
    __builtin_prefetch(p + sizeof(SpriteFrame) - 1);
}

void Sprite::drawPart(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
                      Color3B color, float x0, float y0, float x1, float y1) const {
    if (!frame_ || opacity == 0) return;
    const Texture2D* texture = frame_->getTexture();
    const Rect& r = frame_->getRect();
    const Size orig = frame_->getOriginalSize();
    const Size content = getContentSize();
    const Size rs = frame_->getRectSizeInPoints();
    if (r.size.width <= 0 || r.size.height <= 0) return;
    // The trimmed rectangle sits at the frame's offset from the centre of the original size.
    const float scaleX = orig.width > 0 ? content.width / orig.width : 1;
    const float scaleY = orig.height > 0 ? content.height / orig.height : 1;
    const float tx0 = ((orig.width - rs.width) / 2 + frame_->getOffset().x) * scaleX;
    const float ty0 = ((orig.height - rs.height) / 2 + frame_->getOffset().y) * scaleY;
    const float tw = rs.width * scaleX, th = rs.height * scaleY;
    const float lx0 = std::max(x0 * content.width, tx0),
                lx1 = std::min(x1 * content.width, tx0 + tw);
    const float ly0 = std::max(y0 * content.height, ty0),
                ly1 = std::min(y1 * content.height, ty0 + th);
    if (lx1 <= lx0 || ly1 <= ly0) return;

    const float texW = float(texture->getPixelsWide()), texH = float(texture->getPixelsHigh());
    const Color4B c{color.r, color.g, color.b, opacity};
    // Fractions across the trimmed rectangle of the left and right edges (fu) and of the bottom
    // and top ones (fv, measured upward); each corner takes one of each.
    auto across = [](float at, float start, float size, bool flipped) {
        const float f = (at - start) / size;
        return flipped ? 1 - f : f;
    };
    const float fu[2] = {across(lx0, tx0, tw, flippedX_), across(lx1, tx0, tw, flippedX_)};
    const float fv[2] = {across(ly0, ty0, th, flippedY_), across(ly1, ty0, th, flippedY_)};
    // Upright, u follows the edge across and v the edge up; a frame stored turned 90 degrees
    // clockwise (height x width in the sheet) swaps them.
    const bool turned = frame_->isRotated();
    float us[2], vs[2];
    for (int k = 0; k < 2; ++k) {
        if (turned) {
            us[k] = (r.origin.x + fv[k] * r.size.height) / texW;
            vs[k] = (r.origin.y + fu[k] * r.size.width) / texH;
        } else {
            us[k] = (r.origin.x + fu[k] * r.size.width) / texW;
            vs[k] = (r.origin.y + (1 - fv[k]) * r.size.height) / texH;
        }
    }
    // Corner (i, j): i the edge across, j the edge up.
    auto corner = [&](float lx, float ly, int i, int j) {
        return Vertex{world.apply({lx, ly}), c, turned ? us[j] : us[i], turned ? vs[i] : vs[j]};
    };
    const Vertex quad[4] = {corner(lx0, ly0, 0, 0), corner(lx1, ly0, 1, 0), corner(lx1, ly1, 1, 1),
                            corner(lx0, ly1, 0, 1)};
    renderer.drawQuad(texture, quad, blend_);
}

}  // namespace engine
