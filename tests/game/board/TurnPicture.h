// A board and turn state drawn as a few text rows, for the end-of-turn rules' tests.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "game/board/BoardState.h"
#include "game/board/TurnState.h"

// Rows top first; the bottom one is row `bottom` and the picture is the window. A cell is two
// characters and an optional wall:
//   "1." .. "9."  a piece of that colour; the second character: h row, v column, a area,
//                 t same-colour, z recolour, l link prop; n a number piece (count 3), u a used-up
//                 one (count 0), both walkers; i under ice; f on land; c under a picture's cover
//   ".." empty   "##" a fixed cell with nothing   "xx" no cell   "0." a code-0 cell (no piece)
//   "G." a monster   "N." mud   "D." a drop item
//   a third character '|' puts a line on the cell's right edge, '_' on its bottom edge.
inline BoardState turnPicture(const std::vector<std::string>& rows, TurnState* turn = nullptr,
                              int bottom = 0) {
    BoardState board;
    board.codes.reset(kCellNone);
    board.heng.reset(0);
    board.shu.reset(0);
    board.maxCol = -1;
    board.viewBottom = bottom;
    board.viewTop = bottom + int(rows.size()) - 1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int y = bottom + int(rows.size() - 1 - r);
        std::istringstream cells(rows[r]);
        std::string cell;
        for (int x = 0; cells >> cell; ++x) {
            board.maxCol = std::max(board.maxCol, x);
            PieceState piece;
            int code = kCellEmpty;
            const char k = cell[0], p = cell[1];
            if (k >= '1' && k <= '9') {
                piece.kind = FruitType(k - '0');
                code = piece.kind;
            } else if (k == '#' || k == 'G' || k == 'N') {
                code = kCellFixed;
            } else if (k == 'x') {
                code = kCellNone;
            } else if (k == '0') {
                code = 0;
            } else if (k == 'D') {
                piece.kind = DjMao;
                code = DjMao;
            }
            if (k == 'G') board.blocks[x][y] = GuaiWu;
            if (k == 'N') board.blocks[x][y] = NiKuai;
            const std::pair<char, FruitDJ> props[] = {{'h', Heng},        {'v', Shu},
                                                      {'a', ZhouWei},     {'t', TongSe},
                                                      {'z', ZhouWeiBian}, {'l', LianJie}};
            for (const auto& [mark, prop] : props)
                if (p == mark) piece.prop = prop;
            if (p == 'n' || p == 'u') {
                piece.count = p == 'n' ? 3 : 0;
                if (turn) turn->numberPieces.push_back({x, y});
            }
            if (p == 'i') {
                board.iced[x][y] = true;
                board.blocks[x][y] = Ice;
                code = kCellFixed;
            }
            if (p == 'f') board.floors[x][y] = Land;
            if (p == 'c') board.floors[x][y] = HideImg;
            if (cell.size() > 2 && cell[2] == '|') board.shu[x + 1][y] = 1;
            if (cell.size() > 2 && cell[2] == '_') board.heng[x][y - 1] = 1;
            board.pieces[x][y] = piece;
            board.codes[x][y] = code;
        }
    }
    return board;
}

// The colours (and the empty cells as '.') of a picture's pieces, top row first, for comparing
// a board after a rule with the one expected.
inline std::vector<std::string> pieceRows(const BoardState& board) {
    std::vector<std::string> rows;
    for (int y = board.viewTop; y >= board.viewBottom; --y) {
        std::string row;
        for (int x = board.minCol; x <= board.maxCol; ++x) {
            const PieceState p = board.pieces[x][y];
            row += p.kind >= Fruit1 && p.kind <= Fruit10 ? char('0' + p.kind)
                   : board.blocks[x][y] == GuaiWu        ? 'G'
                                                         : '.';
        }
        rows.push_back(row);
    }
    return rows;
}
