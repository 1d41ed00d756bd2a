// Sprite: a node that shows a sprite frame (a texture, or a rectangle of a sheet).
#pragma once

#include <string>

#include "engine/core/Renderer.h"
#include "engine/nodes/Node.h"
#include "engine/resources/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create();
    // From an image file (through the texture cache); null when it cannot be loaded.
    static Sprite* create(const std::string& filename);
    // From a frame of the sprite-frame cache; null when no such frame is loaded.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    // The same for a sprite the caller keeps (docs/conventions.md, "Creates that can fail"):
    // never null. A missing image or frame is logged as above and an empty sprite stands in; it
    // takes positions, actions and children like any other and draws nothing.
    static Sprite* createOrEmpty(const std::string& filename);
    static Sprite* createWithSpriteFrameNameOrEmpty(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture);

    // Shows the whole texture (or the file's image); content size becomes its size.
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const;
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool isFrameDisplayed(SpriteFrame* frame) const { return frame_.get() == frame; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
              Color3B color) override;
    void prefetchDrawData() const override;

    // Draws the part [x0, x1] x [y0, y1] (fractions of the content size) of this sprite.
    void drawPart(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
                  Color3B color, float x0, float y0, float x1, float y1) const;

protected:
    Sprite() = default;
    template <class T, class... A>
    friend T* createAndInit(A&&...);

private:
    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false, flippedY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
