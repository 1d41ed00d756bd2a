// Loads a level through the game's LevelBoard, and the refill reach.
#include "tools/quenlar-levels/BoardView.h"

#include <algorithm>

#include "game/board/BoardGeometry.h"
#include "game/board/FallRules.h"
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
    // An iced cell is closed under AtStart but open under Permanent, since its ice can break.
    if (walls == BoardView::Walls::AtStart && closesItsCell(v)) return kCellFixed;
    return 0;
}

int BoardView::pieceCells(Walls walls) const {
    int n = 0;
    for (const LevelCell& c : board.cells) n += refillCode(board, walls, c.x, c.y) == 0;
    return n;
}

BoardState BoardView::refillBoard(Walls walls, WindowRows rows) const {
    // Any line blocks a fall or slide while it stands; only unbreakable ones stand for ever.
    const int wallStrength = walls == Walls::AtStart ? 1 : 99;
    BoardState state;
    state.codes.reset(kCellNone);
    state.heng.reset(0);
    state.shu.reset(0);
    for (int x = 0; x < kBoardCols; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            if (board.heng[x][y] >= wallStrength) state.heng[x][y] = board.heng[x][y];
            if (board.shu[x][y] >= wallStrength) state.shu[x][y] = board.shu[x][y];
        }
    state.minCol = kBoardCols - 1;
    state.maxCol = 0;
    for (const LevelCell& c : board.cells) {
        const int code = refillCode(board, walls, c.x, c.y);
        state.codes[c.x][c.y] = code == 0 ? kCellEmpty : code;
        state.minCol = std::min(state.minCol, c.x);
        state.maxCol = std::max(state.maxCol, c.x);
    }
    state.viewBottom = rows.bottom;
    state.viewTop = rows.top;
    state.portals = pairPortals(board.portals);
    return state;
}

std::vector<BoardCell> BoardView::starvedCells(Walls walls) const {
    int bottom = kBoardRows;
    for (const LevelCell& c : board.cells) bottom = std::min(bottom, c.y);
    // Play fills one window at a time: each window's cells are refilled while it is shown.
    BoardGrid<bool> fed;
    fed.reset(false);
    for (std::optional<WindowRows> w = openingWindow(bottom, board.topRow()); w;
         w = windowBelow(*w)) {
        const BoardGrid<bool> reach = refillReach(refillBoard(walls, *w));
        for (const LevelCell& c : board.cells)
            if (c.y >= w->bottom && c.y <= w->top && reach[c.x][c.y]) fed[c.x][c.y] = true;
    }
    std::vector<BoardCell> starved;
    for (const LevelCell& c : board.cells)
        if (refillCode(board, walls, c.x, c.y) == 0 && !fed[c.x][c.y])
            starved.push_back({c.x, c.y});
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
