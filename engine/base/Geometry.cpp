// Geometry helpers that need more than a line.
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

// Maps a rectangle through an affine transform by transforming its four corners and returning the
// axis-aligned box around them. Under a rotation the result is therefore the enclosing box, not
// the turned rectangle itself.
Rect applyToRect(const AffineTransform& t, const Rect& r) {
    Vec2 p[4] = {t.apply({r.getMinX(), r.getMinY()}), t.apply({r.getMaxX(), r.getMinY()}),
                 t.apply({r.getMinX(), r.getMaxY()}), t.apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
