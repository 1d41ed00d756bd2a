// One level as loaded for checking and drawing: its cells, its map and the lines the map sets.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/board/LevelTables.h"
#include "tools/quenlar-levels/LevelSet.h"

struct BoardView {
    int level = 0;
    std::vector<LevelCell> cells;
    int top = 0;  // highest row holding a cell
    std::string mapPath;
    MapFile map;
    int values[9][27] = {};  // the load value, 0 where there is no cell
    int heng[9][27] = {};    // line strength on the cell's top edge
    int shu[9][27] = {};     // line strength on the cell's left edge

    static BoardView load(const LevelSet& set, int level);

    int value(int x, int y) const;
    int countValues(const std::set<int>& wanted) const;
    // No line separates the two neighbouring cells (lines of strength >= minStrength count).
    bool lineLink(const MapCell& a, const MapCell& b, int minStrength = 1) const;
    // Cells that no straight fall, diagonal slide or portal can ever refill, with the fixed
    // cells (value 1) and unbreakable lines as the only permanent walls.
    std::vector<MapCell> starvedCells() const;
};
