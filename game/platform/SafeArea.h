// SafeArea: how far the screen's covered edges (a notch, a home bar) reach into the visible
// area, in design points; what the HUD and the map's back button step in by. Zero on the desktop.
#pragma once

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/View.h"

struct SafeInsets {
    float top = 0, right = 0, bottom = 0, left = 0;
};

inline SafeInsets safeInsets() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::View* view = director->getView();
    if (!view) return {};
    const engine::Rect safe = view->getSafeArea();
    const engine::Vec2 o = view->getVisibleOrigin();
    const engine::Size v = view->getVisibleSize();
    return {std::max(0.0f, o.y + v.height - safe.getMaxY()),
            std::max(0.0f, o.x + v.width - safe.getMaxX()), std::max(0.0f, safe.getMinY() - o.y),
            std::max(0.0f, safe.getMinX() - o.x)};
}
