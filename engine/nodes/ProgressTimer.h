// ProgressTimer: shows a bar-shaped part of a sprite that grows with its percentage.
#pragma once

#include "engine/nodes/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { Bar };

    static ProgressTimer* create(Sprite* sprite);
    using Node::init;
    bool init(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // The point the bar grows from (fractions of the size) and how much each axis changes.
    void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate) { changeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return changeRate_; }
    // 0 to 100, clamped.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_.get(); }

    // The shown part of the sprite as fractions: x0, y0, x1, y1.
    Rect getVisibleFraction() const;

    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
              Color3B color) override;

protected:
    ProgressTimer() = default;
    template <class T, class... A>
    friend T* createAndInit(A&&...);

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Bar;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
    float percentage_ = 0;
};

}  // namespace engine
