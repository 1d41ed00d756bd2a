// BoardState: the board as plain values, what the board's rules read. The play scene fills one
// from its grids; the bot, the tools and the tests build one directly.
#pragma once

#include <vector>

#include "game/board/BoardCell.h"
#include "game/board/BoardGrid.h"
#include "game/board/FruitType.h"

// The piece standing in a cell: its kind as it shows now (a recolouring counts), its prop, and
// a number piece's count.
struct PieceState {
    FruitType kind = FruitNone;  // FruitNone: no piece
    FruitDJ prop = DjNone;
    int count = 0;  // a live number piece's count; 0 for every other piece
    constexpr bool operator==(const PieceState&) const = default;
};

// A portal: a piece in `in` drops out of `out` (fixed cells are codes: kCellFixed).
struct Portal {
    BoardCell in;
    BoardCell out;
    constexpr bool operator==(const Portal&) const = default;
};

struct BoardState {
    BoardGrid<int> codes;  // cell codes (FruitType values and the kCell codes)
    BoardGrid<int> heng;   // line on the cell's top edge: 1, 2, 99; <= 0 none
    BoardGrid<int> shu;    // line on the cell's left edge
    BoardGrid<PieceState> pieces;
    BoardGrid<bool> iced;  // ice over the piece; link ice is not counted here
    // The play window, inclusive.
    int minCol = 0;
    int maxCol = -1;
    int viewBottom = 0;
    int viewTop = -1;

    // --- the hits left, as the clear's rules read them (game/board/ChainClear.h) ---
    // Each cell's block and floor (blocks, floors below: 0 for a broken one still on the board)
    // and the line on each edge (0: none; heng and shu keep the walls a chain may not cross).
    BoardGrid<int> blockStrength;
    BoardGrid<int> floorStrength;
    BoardGrid<int> hengHits;
    BoardGrid<int> shuHits;

    // --- what the fall reads besides the codes, lines and pieces ---
    std::vector<Portal> portals;  // in the order the level lists them: the first open one wins

    bool inWindow(BoardCell c) const {
        return c.x >= minCol && c.x <= maxCol && c.y >= viewBottom && c.y <= viewTop;
    }
    // The piece at c; no piece off the board.
    PieceState pieceAt(BoardCell c) const {
        return BoardGrid<int>::contains(c.x, c.y) ? pieces[c.x][c.y] : PieceState{};
    }
    bool icedAt(BoardCell c) const { return BoardGrid<int>::contains(c.x, c.y) && iced[c.x][c.y]; }

    // --- obstacles, as the end-of-turn rules read them (game/board/EndTurnRules.h) ---
    // Each cell's floor kind (under a piece) and block kind (over or instead of one), FruitNone
    // for none: the obstacle table's rows (game/board/ObstacleKinds.h) say what each kind does.
    BoardGrid<int> floors;
    BoardGrid<int> blocks;
    int floorAt(BoardCell c) const {
        return BoardGrid<int>::contains(c.x, c.y) ? floors[c.x][c.y] : int(FruitNone);
    }
    int blockAt(BoardCell c) const {
        return BoardGrid<int>::contains(c.x, c.y) ? blocks[c.x][c.y] : int(FruitNone);
    }
};
