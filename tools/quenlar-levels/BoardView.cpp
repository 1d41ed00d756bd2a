// Loads a level's cells and map into grids, with the line-wall test and the refill reach.
#include "tools/quenlar-levels/BoardView.h"

#include <algorithm>

namespace {

// The board helper's parser refuses malformed or off-board strings as a whole; the checker
// still wants the cells to say which one is wrong.
std::vector<LevelCell> decodeLoosely(const char* text) {
    std::vector<LevelCell> out;
    if (!text || !*text) return out;
    for (const std::string& item : split(text, "^")) {
        std::vector<std::string> f = split(item, "|");
        if (f.size() != 3) continue;
        out.push_back({std::atoi(f[0].c_str()), std::atoi(f[1].c_str()), std::atoi(f[2].c_str())});
    }
    return out;
}

void setLine(int grid[9][27], int x, int y, int strength) {
    if (x >= 0 && x < 9 && y >= 0 && y < 27) grid[x][y] = strength;
}

}  // namespace

BoardView BoardView::load(const LevelSet& set, int level) {
    BoardView b;
    b.level = level;
    const char* text = set.cellText(level);
    b.cells = text && *text ? parseLevelCells(text) : std::vector<LevelCell>{};
    if (b.cells.empty()) b.cells = decodeLoosely(text);
    for (const LevelCell& c : b.cells) {
        if (c.x >= 0 && c.x < 9 && c.y >= 0 && c.y < 27) b.values[c.x][c.y] = c.v;
        b.top = std::max(b.top, c.y);
    }
    b.mapPath = set.mapPath(level);
    b.map = readMapFile(b.mapPath);
    if (!b.map.error.empty() || !b.map.hasHeng || !b.map.hasShu || b.map.width != 9 ||
        b.map.height != 27) {
        b.map.heng.assign(27, std::vector<unsigned>(9));
        b.map.shu.assign(27, std::vector<unsigned>(9));
        return b;
    }
    for (int t = 0; t < 27; ++t) {
        int r = 26 - t;
        for (int x = 0; x < 9; ++x) {
            unsigned h = b.map.heng[t][x], s = b.map.shu[t][x];
            static const int strength[3] = {1, 2, 99};
            if (h >= 24 && h <= 35 && (h - 24) % 4 < 2) {
                int k = strength[(h - 24) / 4];
                setLine(b.heng, x, r, k);
                if ((h - 24) % 4 == 1) setLine(b.heng, x, r - 1, k);
            }
            if (s >= 24 && s <= 35 && (s - 24) % 4 >= 2) {
                int k = strength[(s - 24) / 4];
                setLine(b.shu, x, r, k);
                if ((s - 24) % 4 == 3) setLine(b.shu, x + 1, r, k);
            }
        }
    }
    return b;
}

int BoardView::value(int x, int y) const {
    if (x < 0 || x > 8 || y < 0 || y > 26) return 0;
    return values[x][y];
}

int BoardView::countValues(const std::set<int>& wanted) const {
    int n = 0;
    for (const LevelCell& c : cells) n += wanted.count(c.v) ? 1 : 0;
    return n;
}

bool BoardView::lineLink(const MapCell& a, const MapCell& b, int minStrength) const {
    auto H = [&](int x, int y) {
        return x >= 0 && x < 9 && y >= 0 && y < 27 && heng[x][y] >= minStrength;
    };
    auto V = [&](int x, int y) {
        return x >= 0 && x < 9 && y >= 0 && y < 27 && shu[x][y] >= minStrength;
    };
    int dx = b.x - a.x, dy = b.y - a.y;
    if (dy == 0 && std::abs(dx) == 1) return !V(std::max(a.x, b.x), a.y);
    if (dx == 0 && std::abs(dy) == 1) return !H(a.x, std::min(a.y, b.y));
    if (std::abs(dx) != 1 || std::abs(dy) != 1) return true;
    // The corner where the two cells touch: vertical pair, horizontal pair, each cell's sides.
    int vx = dx > 0 ? a.x + 1 : a.x;  // the column line at the corner
    int hy = dy > 0 ? a.y : a.y - 1;  // the row line at the corner
    bool vA = V(vx, a.y), vB = V(vx, b.y);
    bool hA = H(a.x, hy), hB = H(b.x, hy);
    return !((vA && vB) || (hA && hB) || (vA && hA) || (vB && hB));
}

std::vector<MapCell> BoardView::starvedCells() const {
    auto code = [&](int x, int y) {  // -10 no cell, 101 fixed, 0 anything that holds a piece
        int v = value(x, y);
        return v == 0 ? -10 : v == 1 ? 101 : 0;
    };
    int minCol = 8, maxCol = 0;
    for (const LevelCell& c : cells) minCol = std::min(minCol, c.x), maxCol = std::max(maxCol, c.x);
    auto wall = [&](int x, int y) { return value(x, y) && heng[x][y] >= 99; };  // above (x, y)
    auto spawn = [&](int x, int y) {
        if (y == top) return true;
        if (y != top - 1) return false;
        for (int xx = x - 1; xx <= x + 1; ++xx)
            if (xx >= minCol && xx <= maxCol && code(xx, top) != -10) return false;
        return true;
    };
    auto closedAbove = [&](int x, int y) {
        for (int g = y; g <= top; ++g) {
            if (g > y && code(x, g) == 0) return false;
            if (code(x, g + 1) == 101 || wall(x, g)) return true;
        }
        return false;
    };
    std::vector<std::pair<MapCell, MapCell>> portals;
    auto groups = map.groups;
    for (const MapObject& o : groups["objdown"])
        if (o.cells.size() == 2) portals.push_back({o.cells[0], o.cells[1]});

    bool fed[9][27] = {};
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = top; y >= 0; --y) {
            for (int x = 0; x < 9; ++x) {
                if (code(x, y) != 0 || fed[x][y]) continue;
                bool ok = spawn(x, y);
                if (!ok) {
                    int k = y + 1;
                    while (k <= top && code(x, k) == -10) ++k;
                    ok = k <= top && code(x, k) == 0 && fed[x][k] && !(k == y + 1 && wall(x, y));
                }
                if (!ok && closedAbove(x, y)) {
                    for (int dx : {-1, 1}) {
                        int sx = x + dx;
                        if (sx >= 0 && sx < 9 && y + 1 <= 26 && fed[sx][y + 1] &&
                            lineLink({sx, y + 1}, {x, y}, 99))
                            ok = true;
                    }
                }
                for (const auto& [in, out] : portals)
                    if (!ok && out == MapCell{x, y} && in.x >= 0 && in.x < 9 && in.y >= 0 &&
                        in.y < 27 && fed[in.x][in.y])
                        ok = true;
                if (ok) fed[x][y] = changed = true;
            }
        }
    }
    std::vector<MapCell> starved;
    for (const LevelCell& c : cells)
        if (code(c.x, c.y) == 0 && c.x >= 0 && c.x < 9 && c.y >= 0 && c.y < 27 && !fed[c.x][c.y])
            starved.push_back({c.x, c.y});
    return starved;
}
