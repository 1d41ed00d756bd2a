// View: design-resolution policies.
#include "engine/core/View.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

// Maps between the frame, where y runs down, and the design space, where y runs up. Any accepted
// change of frame size, design size or policy ends in updateScale(), and the visible area,
// viewport, point conversions and safe area are worked out from its scales on demand. Zero and
// negative sizes are refused before they are stored, because the scales divide by them.
View* View::create(const std::string& name, Size frameSize) {
    return createAndInit<View>(name, frameSize);
}

bool View::init(const std::string& name, Size frameSize) {
    name_ = name;
    if (frameSize.width <= 0 || frameSize.height <= 0) {
        log("View: invalid frame size %gx%g", frameSize.width, frameSize.height);
        return false;
    }
    frameSize_ = frameSize;
    // Design and frame start out equal, giving a scale of 1 until a design resolution is set.
    designSize_ = frameSize;
    updateScale();
    return true;
}

void View::setFrameSize(Size size) {
    if (size.width <= 0 || size.height <= 0) return;
    frameSize_ = size;
    updateScale();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        log("View: invalid design resolution %gx%g", width, height);
        return;
    }
    designSize_ = {width, height};
    policy_ = policy;
    updateScale();
}

void View::updateScale() {
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    // For a 960x1200 frame and a 480x800 design the raw scales are 2 and 1.5. ShowAll takes 1.5
    // and leaves side bars, NoBorder takes 2 and crops. FixedHeight keeps 1.5 and widens the
    // design to 640; FixedWidth keeps 2 and shortens it to 600.
    switch (policy_) {
        case ResolutionPolicy::ExactFit:
            break;
        case ResolutionPolicy::ShowAll:
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::NoBorder:
            scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::FixedHeight:
            scaleX_ = scaleY_;
            designSize_.width = frameSize_.width / scaleX_;
            break;
        case ResolutionPolicy::FixedWidth:
            scaleY_ = scaleX_;
            designSize_.height = frameSize_.height / scaleY_;
            break;
    }
}

Size View::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NoBorder)
        return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
    return designSize_;
}

Vec2 View::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NoBorder) {
        Size v = getVisibleSize();
        return {(designSize_.width - v.width) / 2, (designSize_.height - v.height) / 2};
    }
    return {};
}

Rect View::getViewportInPixels() const {
    const float w = designSize_.width * scaleX_, h = designSize_.height * scaleY_;
    // Centred, so a cropping NoBorder gives a negative origin: that example yields y = (1200 -
    // 1600) / 2 = -200.
    return {(frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h};
}

Vec2 View::framePointToDesign(Vec2 pixel) const {
    const Rect vp = getViewportInPixels();
    return {(pixel.x - vp.origin.x) / scaleX_,
            designSize_.height - (pixel.y - vp.origin.y) / scaleY_};
}

Vec2 View::designPointToFrame(Vec2 point) const {
    const Rect vp = getViewportInPixels();
    return {vp.origin.x + point.x * scaleX_,
            vp.origin.y + (designSize_.height - point.y) * scaleY_};
}

Rect View::getSafeArea() const {
    const Vec2 origin = getVisibleOrigin();
    const Size visible = getVisibleSize();
    const Vec2 topLeft = framePointToDesign({insets_.left, insets_.top});
    const Vec2 bottomRight =
        framePointToDesign({frameSize_.width - insets_.right, frameSize_.height - insets_.bottom});
    // Clipping to the visible area means an inset that lies wholly within a ShowAll bar costs
    // nothing.
    const float x0 = std::max(origin.x, topLeft.x),
                x1 = std::min(origin.x + visible.width, bottomRight.x);
    const float y0 = std::max(origin.y, bottomRight.y),
                y1 = std::min(origin.y + visible.height, topLeft.y);
    // Insets that overlap give a size of zero, not a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
