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

void Sprite::drawPart(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
                      Color3B color, float x0, float y0, float x1, float y1) const {
    if (!frame_ || opacity == 0) return;
    const Texture2D* texture = frame_->getTexture();
    const Rect& r = frame_->getRect();
    const Size orig = frame_->getOriginalSize();
    const Size content = getContentSize();
    if (r.size.width <= 0 || r.size.height <= 0) return;
    // The trimmed rectangle sits at the frame's offset from the centre of the original size.
    const float scaleX = orig.width > 0 ? content.width / orig.width : 1;
    const float scaleY = orig.height > 0 ? content.height / orig.height : 1;
    const float tx0 = ((orig.width - r.size.width) / 2 + frame_->getOffset().x) * scaleX;
    const float ty0 = ((orig.height - r.size.height) / 2 + frame_->getOffset().y) * scaleY;
    const float tw = r.size.width * scaleX, th = r.size.height * scaleY;
    const float lx0 = std::max(x0 * content.width, tx0),
                lx1 = std::min(x1 * content.width, tx0 + tw);
    const float ly0 = std::max(y0 * content.height, ty0),
                ly1 = std::min(y1 * content.height, ty0 + th);
    if (lx1 <= lx0 || ly1 <= ly0) return;

    const float texW = float(texture->getPixelsWide()), texH = float(texture->getPixelsHigh());
    const Color4B c{color.r, color.g, color.b, opacity};
    auto corner = [&](float lx, float ly) {
        float fu = (lx - tx0) / tw, fv = (ly - ty0) / th;  // fv measured upward
        if (flippedX_) fu = 1 - fu;
        if (flippedY_) fv = 1 - fv;
        float px, py;
        if (frame_->isRotated()) {
            // Stored turned 90 degrees clockwise: the region is height x width in the sheet.
            px = r.origin.x + fv * r.size.height;
            py = r.origin.y + fu * r.size.width;
        } else {
            px = r.origin.x + fu * r.size.width;
            py = r.origin.y + (1 - fv) * r.size.height;
        }
        return Vertex{world.apply({lx, ly}), c, px / texW, py / texH};
    };
    const Vertex quad[4] = {corner(lx0, ly0), corner(lx1, ly0), corner(lx1, ly1), corner(lx0, ly1)};
    renderer.drawQuad(texture, quad, blend_);
}

}  // namespace engine
