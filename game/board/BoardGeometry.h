// BoardGeometry: the grid rules every stage shares: the neighbour order and the line-wall test.
#pragma once

#include <array>

#include "game/board/BoardCell.h"
#include "game/board/BoardGrid.h"

// The eight neighbours in the order every search and every area prop takes them: left,
// up-left, up, up-right, right, down-right, down, down-left (rows count upwards).
constexpr std::array<BoardCell, 8> kNeighbourSteps = {
    {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}}};

// The four side neighbours in the order a clear damages them: left, up, right, down.
constexpr std::array<BoardCell, 4> kSideSteps = {{{-1, 0}, {0, 1}, {1, 0}, {0, -1}}};

// The eight neighbours of c in that order; some may be off the grid.
constexpr std::array<BoardCell, 8> neighboursOf(BoardCell c) {
    std::array<BoardCell, 8> cells{};
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = {c.x + kNeighbourSteps[i].x, c.y + kNeighbourSteps[i].y};
    return cells;
}

// The four side neighbours of c, left, up, right, down; some may be off the grid.
constexpr std::array<BoardCell, 4> sidesOf(BoardCell c) {
    std::array<BoardCell, 4> cells{};
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = {c.x + kSideSteps[i].x, c.y + kSideSteps[i].y};
    return cells;
}

// A line wall stands between the cells a and b. heng[x][y] is the strength of the line on the
// top edge of (x, y), shu[x][y] on its left edge; a line counts from `minStrength` on, and off
// the grid there are none. Side neighbours are parted by the edge between them; diagonal ones
// when two of the four segments meeting at their shared corner close it: both vertical, both
// horizontal, or both sides of either cell. Cells that are not neighbours are never parted.
bool linesSeparate(const BoardGrid<int>& heng, const BoardGrid<int>& shu, BoardCell a, BoardCell b,
                   int minStrength = 1);
