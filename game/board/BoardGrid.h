// BoardGrid: one 9 x 27 layer of the board, indexed [x][y] (column from the left, row from the
// bottom).
#pragma once

constexpr int kBoardCols = 9;
constexpr int kBoardRows = 27;

template <class T>
class BoardGrid {
public:
    // grid[x][y] reads and writes a cell; no bounds check, as with a plain array.
    T* operator[](int x) { return cells_[x]; }
    const T* operator[](int x) const { return cells_[x]; }

    static bool contains(int x, int y) {
        return x >= 0 && x < kBoardCols && y >= 0 && y < kBoardRows;
    }

    void reset(T value) {
        for (auto& column : cells_)
            for (auto& cell : column) cell = value;
    }

private:
    T cells_[kBoardCols][kBoardRows]{};
};
