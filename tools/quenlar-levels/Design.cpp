// Design rules: shapes compared up to a shift and a mirror, obstacle layouts cell by cell.
#include "tools/quenlar-levels/Design.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "game/board/GeneratedLevels.h"
#include "game/board/LevelValues.h"

namespace {

// Two layouts may share at most this share of the cells that hold an obstacle in either
// (the same kind at the same place counts as shared), and no more than kSharedFloor cells
// when both have only a few.
constexpr double kMaxSharedObstacles = 0.5;
constexpr int kSharedFloor = 3;
// A board is all land when land lies under this share of its piece cells; a handful may be.
constexpr double kAllLandShare = 0.9;
constexpr int kMaxAllLand = 5;

using Shape = std::vector<std::pair<int, int>>;

// The playable cells shifted to the origin, sorted; `mirror` flips the columns first.
Shape shapeOf(const LevelBoard& board, bool mirror) {
    Shape cells;
    for (const LevelCell& c : board.cells)
        if (c.v != kValueFixed) cells.push_back({mirror ? -c.x : c.x, c.y});
    if (cells.empty()) return cells;
    int minX = cells[0].first, minY = cells[0].second;
    for (const auto& [x, y] : cells) minX = std::min(minX, x), minY = std::min(minY, y);
    for (auto& [x, y] : cells) x -= minX, y -= minY;
    std::sort(cells.begin(), cells.end());
    return cells;
}

// What stands in a cell for the layout comparison; 0 for a plain piece.
int obstacleKind(int v) {
    if (v == kValueFixed) return 1;
    const int land = landStrength(v) > 0, ice = iceStrength(v) > 0, link = linkIceStrength(v) > 0;
    if (land || ice || link) return 2 + land + 2 * ice + 4 * link;
    if (mudStrength(v)) return 20;
    if (v == kValueMonster || v == kValueDropItem || v == kValueNumber) return v;
    return 0;
}

struct Layout {
    std::map<std::pair<int, int>, int> obstacles;
    int pieceCells = 0, landCells = 0;
};

Layout layoutOf(const LevelBoard& board) {
    Layout l;
    for (const LevelCell& c : board.cells) {
        if (const int kind = obstacleKind(c.v)) l.obstacles[{c.x, c.y}] = kind;
        l.pieceCells += holdsRandomPiece(c.v);
        l.landCells += landStrength(c.v) > 0;
    }
    return l;
}

int shared(const Layout& a, const Layout& b) {
    int n = 0;
    for (const auto& [cell, kind] : a.obstacles) {
        auto it = b.obstacles.find(cell);
        n += it != b.obstacles.end() && it->second == kind;
    }
    return n;
}

// Cells that hold an obstacle in both layouts, of any kinds.
std::size_t cellsInBoth(const Layout& a, const Layout& b) {
    std::size_t n = 0;
    for (const auto& [cell, kind] : a.obstacles) n += b.obstacles.count(cell);
    return n;
}

// "level 7", or "generated level 121" for a generated level's id.
std::string nameOf(int level) {
    return (isGeneratedLevel(level) ? "generated level " : "level ") +
           std::to_string(mapNumberOf(level));
}

bool allLand(const Layout& l) {
    return l.pieceCells > 0 && l.landCells >= kAllLandShare * l.pieceCells;
}

}  // namespace

void checkDesigns(const std::map<int, BoardView>& all, const std::vector<int>& checked,
                  const std::function<void(int level, const std::string& message)>& report) {
    std::map<int, Shape> shapes, mirrored;
    std::map<int, Layout> layouts;
    for (const auto& [level, view] : all) {
        shapes[level] = shapeOf(view.board, false);
        mirrored[level] = shapeOf(view.board, true);
        layouts[level] = layoutOf(view.board);
    }
    const std::set<int> mine(checked.begin(), checked.end());
    for (int level : checked) {
        for (const auto& [other, shape] : shapes) {
            if (other == level || (mine.count(other) && other < level)) continue;
            if (shape == shapes[level] || shape == mirrored[level])
                report(level, "the same playable shape as " + nameOf(other));
            const Layout &a = layouts[level], &b = layouts[other];
            const int both = shared(a, b);
            const std::size_t either = a.obstacles.size() + b.obstacles.size() - cellsInBoth(a, b);
            if (both > kSharedFloor && both > kMaxSharedObstacles * double(either))
                report(level, std::to_string(both) + " obstacle cells the same as " +
                                  nameOf(other) + " (of " + std::to_string(a.obstacles.size()) +
                                  " and " + std::to_string(b.obstacles.size()) + ")");
        }
    }
    std::vector<int> landBoards;
    for (const auto& [level, layout] : layouts)
        if (allLand(layout)) landBoards.push_back(level);
    if (int(landBoards.size()) <= kMaxAllLand) return;
    std::string list;
    for (int level : landBoards) {
        list += ' ';
        list += std::to_string(mapNumberOf(level));
    }
    for (int level : landBoards)
        if (mine.count(level))
            report(level, "one of " + std::to_string(landBoards.size()) +
                              " boards with land under nearly every piece (a handful, " +
                              std::to_string(kMaxAllLand) + ", may be):" + list);
}
