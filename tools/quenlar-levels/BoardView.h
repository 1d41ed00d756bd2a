// One level as the tool checks and draws it: the game's LevelBoard, the map file it came from,
// and the refill reach.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/board/BoardState.h"
#include "game/board/LevelBoard.h"
#include "game/board/PlayWindow.h"
#include "tools/quenlar-levels/LevelSet.h"

struct BoardView {
    LevelBoard board;
    std::string mapPath;
    MapFile map;

    static BoardView load(const LevelSet& set, int level);

    int countValues(const std::set<int>& wanted) const;
    // What stands in the way of the refill. Permanent: the fixed cells (value 1) and the
    // unbreakable lines, which never go. AtStart: also the level's starting obstacles (ice,
    // link ice, mud, monsters, which close their cells as fixed cells do) and every line.
    enum class Walls { Permanent, AtStart };
    // Cells that hold a piece and that no straight fall, diagonal slide, portal or new piece can
    // refill while those walls stand (the game's fall rules, window by window).
    std::vector<BoardCell> starvedCells(Walls walls = Walls::Permanent) const;
    // The board as the fall sees it while those walls stand, in the window `rows`: the cells
    // that hold pieces empty, those walls fixed cells and lines.
    BoardState refillBoard(Walls walls, WindowRows rows) const;
    // The cells that hold a piece while those walls stand (the cells a refill must reach).
    int pieceCells(Walls walls) const;
    // The pieces a chain can take at the start (no ice over them) that the refill keeps
    // supplied while the starting walls stand, grouped by the steps a chain can make between
    // them (the eight neighbours, no line between): the only places chains can come from.
    std::vector<std::vector<BoardCell>> chainRegions() const;
    // Where chains reach over the whole play, props aside: `chained` the cells in a region of
    // three or more that chains can clear, `hit` those and their side neighbours (no unbreakable
    // line between), whose ice or mud so breaks and opens the cell to chains in turn.
    struct ChainReach {
        BoardGrid<bool> chained, hit;
    };
    ChainReach chainReach() const;
};
