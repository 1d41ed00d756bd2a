// Button: a touchable image with pressed and disabled looks, a click callback and a press zoom.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Events.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/WidgetImage.h"

namespace engine {

// Takes a touch that begins inside its content box (swallowing it) while it is enabled,
// touch-enabled, running and shown (itself and every ancestor visible). It looks pressed while
// the finger stays inside, and clicks when the finger is lifted inside.
class Button : public Node {
public:
    using ClickCallback = std::function<void(Ref*)>;

    static Button* create();
    // pressed and disabled default to normal when empty.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          ImageSource source = ImageSource::Frame);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              ImageSource source);

    // The content size becomes the normal image's; images are stretched over the content
    // size. False (logged) when the normal image cannot be found.
    bool loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, ImageSource source = ImageSource::Frame);

    void addClickEventListener(ClickCallback callback) { click_ = std::move(callback); }

    // While pressed, the scale becomes the scale at the press times (1 + zoomScale).
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedAction_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    bool isHighlighted() const { return highlighted_; }

    // True when the world point is inside the content box.
    bool hitTest(Vec2 worldPoint) const;

    // A button taken off the screen mid-press never hears the release: the press ends here.
    void onExit() override;
    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
              Color3B color) override;

protected:
    Button() = default;
    template <class T, class... A>
    friend T* createAndInit(A&&...);

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();
    void setHighlighted(bool highlighted);
    void endPress();
    bool isShown() const;

    RefPtr<Sprite> normal_, pressed_, disabled_;
    ClickCallback click_;
    bool pressedAction_ = false;
    float zoomScale_ = 0.1f;
    bool enabled_ = true, touchEnabled_ = true;
    bool tracking_ = false, highlighted_ = false;
    int touchId_ = 0;
    float baseScaleX_ = 1, baseScaleY_ = 1;
};

// True when the node and every ancestor are visible.
bool isShownInTree(const Node* node);

}  // namespace engine
