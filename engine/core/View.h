// View: the window's frame size in pixels and the design resolution the game draws in.
#pragma once

#include <algorithm>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

class View : public Ref {
public:
    static View* create(const std::string& name, Size frameSize);
    bool init(const std::string& name, Size frameSize);

    const std::string& getViewName() const { return name_; }
    void setViewName(const std::string& name) { name_ = name; }
    void setFrameSize(Size size);
    Size getFrameSize() const { return frameSize_; }
    // Screen pixels per frame point (a HiDPI window, a page's device pixel ratio); 1 by default.
    void setFramePixelRatio(float ratio) { framePixelRatio_ = ratio > 0 ? ratio : 1; }
    float getFramePixelRatio() const { return framePixelRatio_; }
    // Screen pixels per design point: what an image drawn for one design point is stretched to.
    float getPixelsPerDesignPoint() const { return std::max(scaleX_, scaleY_) * framePixelRatio_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The part of the design space that is on screen, and where it starts.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design space lands in the frame, in pixels from the frame's top-left corner.
    Rect getViewportInPixels() const;
    // A frame pixel (top-left origin, y down) to a design point (y up).
    Vec2 framePointToDesign(Vec2 pixel) const;
    Vec2 designPointToFrame(Vec2 point) const;
    // The frame's edges that the device covers (a notch, rounded corners, a home bar), in frame
    // pixels; none on the desktop. The web backend takes them from the page.
    struct Insets {
        float top = 0, right = 0, bottom = 0, left = 0;
    };
    void setSafeAreaInsets(Insets insets) { insets_ = insets; }
    Insets getSafeAreaInsets() const { return insets_; }
    // The visible part of the design space that is clear of those edges, in design points.
    Rect getSafeArea() const;

protected:
    View() = default;
    template <class T, class... A>
    friend T* createAndInit(A&&...);

private:
    void updateScale();

    std::string name_;
    Size frameSize_{480, 800};
    Size designSize_{480, 800};
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1, scaleY_ = 1;
    Insets insets_;
    float framePixelRatio_ = 1;
};

}  // namespace engine
