// One level as the tool checks and draws it: the game's LevelBoard, the map file it came from,
// and the refill reach.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/board/LevelBoard.h"
#include "tools/quenlar-levels/LevelSet.h"

struct BoardView {
    LevelBoard board;
    std::string mapPath;
    MapFile map;

    static BoardView load(const LevelSet& set, int level);

    int countValues(const std::set<int>& wanted) const;
    // Cells that no straight fall, diagonal slide or portal can ever refill, with the fixed
    // cells (value 1) and unbreakable lines as the only permanent walls.
    std::vector<BoardCell> starvedCells() const;
};
