// LevelBoard: one level as plain data (rules, cells, lines, map objects), read once for the
// game, the level tool and the playtest bot.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/board/BoardCell.h"
#include "game/board/BoardGrid.h"
#include "game/board/LevelRules.h"

namespace engine {
class TmxMap;
}

// What one tile id of a line layer sets: `strength` (1, 2 or 99) on the cell's own edge (top
// for "heng", left for "shu") and, when `bothEdges`, on the next cell's edge too (the cell
// below for "heng", the cell to the right for "shu"). Strength 0: not a line of that layer.
struct LineTile {
    int strength = 0;
    bool bothEdges = false;
};
LineTile hengTile(unsigned id);
LineTile shuTile(unsigned id);

struct LevelPicture {  // "objhide": a hidden picture and the cells it lies under
    std::string name;  // the frame is name + ".png"
    std::vector<BoardCell> cells;
};

struct LevelHelpChain {  // "objhelp": a scripted chain and its hint image
    std::string file;
    std::vector<BoardCell> cells;
};

// A part of the level left out, and why.
struct LevelRejection {
    enum Part { Rules, Cells, Map, Object };
    Part part;
    std::string why;
};

struct LevelBoard {
    // The load value of a cell with nothing listed (and of every cell off the grid).
    static constexpr int kNoCell = -1;

    int level = 0;
    bool rulesRead = false;  // false: the rule string was rejected and `rules` are defaults
    LevelRules rules;
    std::vector<LevelCell> cells;  // as written; empty when the cell string was rejected
    BoardGrid<int> values;         // the load value of each listed cell, kNoCell elsewhere
    BoardGrid<int> heng;           // line strength on the cell's top edge, 0 none
    BoardGrid<int> shu;            // line strength on the cell's left edge, 0 none
    bool mapRead = false;
    // Objects of the map, in file order, each with its points as cells; objects without points
    // are skipped, as are objects rejected for a point off the grid or a step that is not to a
    // neighbour (see `rejections`).
    std::vector<std::vector<BoardCell>> paths;    // "obj": a mover's closed road, side steps
    std::vector<std::vector<BoardCell>> portals;  // "objdown": the entry, then its exits
    std::vector<LevelPicture> pictures;           // "objhide"
    std::vector<LevelHelpChain> helpChains;       // "objhelp": steps to one of eight neighbours
    // One entry for each part of the level that was left out, each also logged.
    std::vector<LevelRejection> rejections;

    LevelBoard() {
        values.reset(kNoCell);
        heng.reset(0);
        shu.reset(0);
    }

    int value(int x, int y) const {
        return BoardGrid<int>::contains(x, y) ? values[x][y] : kNoCell;
    }
    bool hasCell(int x, int y) const { return value(x, y) != kNoCell; }
    // The highest row holding a cell; 0 with no cells.
    int topRow() const;
};

// Builds a level from its rule string, its cell string and its map (null: no map was read).
LevelBoard makeLevelBoard(int level, std::string_view rule, std::string_view cells,
                          const engine::TmxMap* map);

// Level 1..121 from the built-in tables and the map "level/Lev%03d.tmx" on the search path; a
// generated level's id (game/board/GeneratedLevels.h) from the generator and its table.
LevelBoard loadLevelBoard(int level);
// Strings that replace the tables' for a level (the map still comes from the search path) are
// set through game/board/LevelCellOverrides.h.
