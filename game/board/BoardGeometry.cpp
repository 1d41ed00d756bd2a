// The line-wall test between two cells.
#include "game/board/BoardGeometry.h"

#include <algorithm>
#include <cstdlib>

bool linesSeparate(const BoardGrid<int>& heng, const BoardGrid<int>& shu, BoardCell a, BoardCell b,
                   int minStrength) {
    auto H = [&](int x, int y) {  // a line on the top edge of (x, y)
        return BoardGrid<int>::contains(x, y) && heng[x][y] >= minStrength;
    };
    auto V = [&](int x, int y) {  // a line on the left edge of (x, y)
        return BoardGrid<int>::contains(x, y) && shu[x][y] >= minStrength;
    };
    const int dx = b.x - a.x, dy = b.y - a.y;
    if (dy == 0 && std::abs(dx) == 1) return V(std::max(a.x, b.x), a.y);
    if (dx == 0 && std::abs(dy) == 1) return H(a.x, std::min(a.y, b.y));
    if (std::abs(dx) != 1 || std::abs(dy) != 1) return false;
    // The shared corner: vertical segments on column cx's left edge in rows a.y and b.y,
    // horizontal segments on row cy's top edge in columns a.x and b.x.
    const int cx = std::max(a.x, b.x), cy = std::min(a.y, b.y);
    const bool startV = V(cx, a.y), targetV = V(cx, b.y);
    const bool startH = H(a.x, cy), targetH = H(b.x, cy);
    return (startV && targetV) || (startH && targetH) || (startV && startH) || (targetV && targetH);
}
