// Loads a level through the game's LevelBoard, and the refill reach.
#include "tools/quenlar-levels/BoardView.h"

#include <algorithm>

#include "game/board/BoardGeometry.h"
#include "game/board/LevelTables.h"
#include "game/board/LevelValues.h"
#include "game/board/ObstacleKinds.h"

BoardView BoardView::load(const LevelSet& set, int level) {
    BoardView b;
    if (auto it = set.generated.find(level); it != set.generated.end()) {
        const GeneratedLevel& g = it->second;
        b.mapPath = "generated map of level " + std::to_string(g.number);
        b.map = readMapText(generatedMapText(g.map), set.mapsDir);
        b.board = makeLevelBoard(level, g.rule, g.cells, b.map.tmx.get());
        return b;
    }
    b.mapPath = set.mapPath(level);
    b.map = readMapFile(b.mapPath);
    b.board = makeLevelBoard(level, LevelData[level - 1], set.cellText(level), b.map.tmx.get());
    return b;
}

int BoardView::countValues(const std::set<int>& wanted) const {
    int n = 0;
    for (const LevelCell& c : board.cells) n += wanted.count(c.v) ? 1 : 0;
    return n;
}

namespace {

// A starting obstacle that fills its cell's code as a fixed cell does until it breaks.
bool closesItsCell(int v) {
    for (const ObstacleKind& row : kObstacleKinds)
        if (row.layer != ObstacleLayer::Floor && row.strength && row.strength(v) > 0) return true;
    return false;
}

}  // namespace

// -10 no cell, 101 closed to the refill, 0 a cell that holds a piece.
static int refillCode(const LevelBoard& board, BoardView::Walls walls, int x, int y) {
    const int v = board.value(x, y);
    if (v == LevelBoard::kNoCell) return kCellNone;
    if (v == kValueFixed) return kCellFixed;
    if (walls == BoardView::Walls::AtStart && closesItsCell(v)) return kCellFixed;
    return 0;
}

int BoardView::pieceCells(Walls walls) const {
    int n = 0;
    for (const LevelCell& c : board.cells) n += refillCode(board, walls, c.x, c.y) == 0;
    return n;
}

std::vector<BoardCell> BoardView::starvedCells(Walls walls) const {
    auto code = [&](int x, int y) { return refillCode(board, walls, x, y); };
    // Any line blocks a fall or slide while it stands; only unbreakable ones stand for ever.
    const int wallStrength = walls == Walls::AtStart ? 1 : 99;
    const int top = board.topRow();
    int minCol = kBoardCols - 1, maxCol = 0;
    for (const LevelCell& c : board.cells)
        minCol = std::min(minCol, c.x), maxCol = std::max(maxCol, c.x);
    auto wall = [&](int x, int y) {  // a standing line above (x, y)
        return board.hasCell(x, y) && board.heng[x][y] >= wallStrength;
    };
    auto spawn = [&](int x, int y) {
        if (y == top) return true;
        if (y != top - 1) return false;
        for (int xx = x - 1; xx <= x + 1; ++xx)
            if (xx >= minCol && xx <= maxCol && code(xx, top) != kCellNone) return false;
        return true;
    };
    auto closedAbove = [&](int x, int y) {
        for (int g = y; g <= top; ++g) {
            if (g > y && code(x, g) == 0) return false;
            if (code(x, g + 1) == kCellFixed || wall(x, g)) return true;
        }
        return false;
    };
    std::vector<std::pair<BoardCell, BoardCell>> portals;
    for (const std::vector<BoardCell>& p : board.portals)
        if (p.size() == 2) portals.push_back({p[0], p[1]});

    BoardGrid<bool> fed;
    fed.reset(false);
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = top; y >= 0; --y) {
            for (int x = 0; x < kBoardCols; ++x) {
                if (code(x, y) != 0 || fed[x][y]) continue;
                bool ok = spawn(x, y);
                if (!ok) {
                    int k = y + 1;
                    while (k <= top && code(x, k) == kCellNone) ++k;
                    ok = k <= top && code(x, k) == 0 && fed[x][k] && !(k == y + 1 && wall(x, y));
                }
                if (!ok && closedAbove(x, y)) {
                    for (int dx : {-1, 1}) {
                        int sx = x + dx;
                        if (BoardGrid<bool>::contains(sx, y + 1) && fed[sx][y + 1] &&
                            !linesSeparate(board.heng, board.shu, {sx, y + 1}, {x, y},
                                           wallStrength))
                            ok = true;
                    }
                }
                for (const auto& [in, out] : portals)
                    if (!ok && out == BoardCell{x, y} && fed[in.x][in.y]) ok = true;
                if (ok) fed[x][y] = changed = true;
            }
        }
    }
    std::vector<BoardCell> starved;
    for (const LevelCell& c : board.cells)
        if (code(c.x, c.y) == 0 && !fed[c.x][c.y]) starved.push_back({c.x, c.y});
    return starved;
}

namespace {

constexpr int kUnbreakableLine = 99;

// The open cells grouped by the steps a chain can make between them (the eight neighbours, no
// line of at least `lineStrength` between).
std::vector<std::vector<BoardCell>> regionsOf(const LevelBoard& board, BoardGrid<bool> open,
                                              int lineStrength) {
    std::vector<std::vector<BoardCell>> regions;
    for (const LevelCell& c : board.cells) {
        if (!open[c.x][c.y]) continue;
        std::vector<BoardCell> region{{c.x, c.y}};
        open[c.x][c.y] = false;
        for (std::size_t i = 0; i < region.size(); ++i) {
            const BoardCell from = region[i];
            for (const BoardCell n : neighboursOf(from)) {
                if (!BoardGrid<bool>::contains(n.x, n.y) || !open[n.x][n.y]) continue;
                if (linesSeparate(board.heng, board.shu, from, n, lineStrength)) continue;
                open[n.x][n.y] = false;
                region.push_back(n);
            }
        }
        regions.push_back(std::move(region));
    }
    return regions;
}

}  // namespace

std::vector<std::vector<BoardCell>> BoardView::chainRegions() const {
    BoardGrid<bool> open;
    open.reset(false);
    for (const LevelCell& c : board.cells)
        open[c.x][c.y] = holdsRandomPiece(c.v) && iceStrength(c.v) == 0;
    for (const BoardCell& c : starvedCells(Walls::AtStart)) open[c.x][c.y] = false;
    return regionsOf(board, open, 1);
}

BoardView::ChainReach BoardView::chainReach() const {
    BoardGrid<bool> starved, open;
    starved.reset(false);
    open.reset(false);
    for (const BoardCell& c : starvedCells(Walls::Permanent)) starved[c.x][c.y] = true;
    for (const LevelCell& c : board.cells)
        open[c.x][c.y] = holdsRandomPiece(c.v) && iceStrength(c.v) == 0 && !starved[c.x][c.y];
    ChainReach reach;
    reach.chained.reset(false);
    reach.hit.reset(false);
    // Every breakable line may break on the way; ice and mud beside a chain break and open
    // their cells, which may join a region to another or grow one to three.
    for (bool grew = true; grew;) {
        grew = false;
        for (const std::vector<BoardCell>& region : regionsOf(board, open, kUnbreakableLine))
            if (region.size() >= 3)
                for (const BoardCell& c : region) reach.chained[c.x][c.y] = true;
        for (const LevelCell& c : board.cells) {
            if (!reach.chained[c.x][c.y]) continue;
            reach.hit[c.x][c.y] = true;
            for (const BoardCell n : sidesOf({c.x, c.y})) {
                if (!board.hasCell(n.x, n.y) || reach.hit[n.x][n.y]) continue;
                if (linesSeparate(board.heng, board.shu, {c.x, c.y}, n, kUnbreakableLine)) continue;
                reach.hit[n.x][n.y] = true;
                const int v = board.value(n.x, n.y);
                if ((iceStrength(v) > 0 || mudStrength(v) > 0) && !starved[n.x][n.y] &&
                    !open[n.x][n.y]) {
                    open[n.x][n.y] = true;
                    grew = true;
                }
            }
        }
    }
    return reach;
}
