// FallPicture: small board pictures for the fall's rule tests, and the board drawn back.
#pragma once

#include <string>
#include <vector>

#include "game/board/FillPass.h"

// Rows top first, one character per column from column 0; the picture is the window.
//   '1'..'9' a piece of that kind   'D' a drop item   '.' an empty cell   '#' a fixed cell
//   '_' no cell   '0' a cell of code 0 (a fall crosses it)   '*' a piece on its way in
inline BoardState fallPicture(const std::vector<std::string>& rows) {
    BoardState board;
    board.codes.reset(kCellNone);
    board.heng.reset(0);
    board.shu.reset(0);
    board.minCol = 0;
    board.maxCol = int(rows[0].size()) - 1;
    board.viewBottom = 0;
    board.viewTop = int(rows.size()) - 1;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t x = 0; x < rows[r].size(); ++x) {
            const int y = int(rows.size() - 1 - r);
            const char c = rows[r][x];
            int code = kCellEmpty;
            if (c >= '1' && c <= '9') code = c - '0';
            if (c == 'D') code = DjMao;
            if (c == '#') code = kCellFixed;
            if (c == '_') code = kCellNone;
            if (c == '0') code = 0;
            if (c == '*') code = kCellIncoming;
            board.codes[int(x)][y] = code;
            if ((c >= '1' && c <= '9') || c == 'D') board.pieces[int(x)][y] = {FruitType(code)};
        }
    return board;
}

// A line on the bottom edge of (x, y), and one on its right edge.
inline void lineUnder(BoardState& board, int x, int y) {
    board.heng[x][y - 1] = 1;
}
inline void lineRight(BoardState& board, int x, int y) {
    board.shu[x + 1][y] = 1;
}

// The window drawn as fallPicture reads it.
inline std::vector<std::string> drawFall(const BoardState& board) {
    std::vector<std::string> rows;
    for (int y = board.viewTop; y >= board.viewBottom; --y) {
        std::string row;
        for (int x = board.minCol; x <= board.maxCol; ++x) {
            const int code = board.codes[x][y];
            const FruitType kind = board.pieces[x][y].kind;
            char c = '?';
            if (code == kCellEmpty) c = '.';
            if (code == kCellFixed) c = '#';
            if (code == kCellNone) c = '_';
            if (code == kCellIncoming) c = '*';
            if (code == 0 && kind == FruitNone) c = '0';
            if (kind != FruitNone && code == kind) c = kind == DjMao ? 'D' : char('0' + kind);
            row += c;
        }
        rows.push_back(row);
    }
    return rows;
}
