// LoadingBar: an image shown from one side up to a percentage of its width.
#pragma once

#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/nodes/WidgetImage.h"

namespace engine {

class LoadingBar : public Node {
public:
    // Left fills from the left edge, Right from the right edge.
    enum class Direction { Left, Right };

    // An empty bar (no image) is allowed: it draws nothing until loadTexture succeeds.
    static LoadingBar* create();
    static LoadingBar* create(const std::string& image, ImageSource source = ImageSource::Frame,
                              float percent = 100);
    bool init() override;
    bool init(const std::string& image, ImageSource source, float percent);

    // Shows the image stretched over the content size; the content size becomes the image's.
    // False (logged) when it cannot be found.
    bool loadTexture(const std::string& image, ImageSource source = ImageSource::Frame);
    // 0 to 100, clamped.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
              Color3B color) override;

protected:
    LoadingBar() = default;
    template <class T, class... A>
    friend T* createAndInit(A&&...);

private:
    RefPtr<Sprite> image_;
    float percent_ = 100;
    Direction direction_ = Direction::Left;
};

}  // namespace engine
