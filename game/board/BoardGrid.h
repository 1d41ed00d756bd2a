// BoardGrid: one 9 x 27 layer of the board, indexed [x][y] (column from the left, row from the
// bottom), that answers "nothing there" off the board.
#pragma once

constexpr int kBoardCols = 9;
constexpr int kBoardRows = 27;

// Logs one line for an access at a cell off the board (the grid's own fault report).
void logOffBoardCell(int x, int y);

template <class T>
class BoardGrid {
public:
    // grid[x][y] reads and writes a cell. Off the board a read answers the grid's empty value
    // (the value of the last reset, else T{}) and a write is dropped, each with a log line: a
    // column or row one past the edge must not reach a neighbouring cell or layer.
    class Column {
    public:
        T& operator[](int y) const { return grid_.cell(x_, y); }

    private:
        friend class BoardGrid;
        Column(BoardGrid& grid, int x) : grid_(grid), x_(x) {}
        BoardGrid& grid_;
        int x_;
    };
    class ConstColumn {
    public:
        const T& operator[](int y) const { return grid_.cell(x_, y); }

    private:
        friend class BoardGrid;
        ConstColumn(const BoardGrid& grid, int x) : grid_(grid), x_(x) {}
        const BoardGrid& grid_;
        int x_;
    };

    Column operator[](int x) { return Column(*this, x); }
    ConstColumn operator[](int x) const { return ConstColumn(*this, x); }

    static bool contains(int x, int y) {
        return x >= 0 && x < kBoardCols && y >= 0 && y < kBoardRows;
    }

    // Sets every cell, and the empty value that off-board reads answer.
    void reset(T value) {
        for (auto& column : cells_)
            for (auto& cell : column) cell = value;
        empty_ = value;
    }

    // Same cells (the empty value aside).
    bool operator==(const BoardGrid& other) const {
        for (int x = 0; x < kBoardCols; ++x)
            for (int y = 0; y < kBoardRows; ++y)
                if (!(cells_[x][y] == other.cells_[x][y])) return false;
        return true;
    }

private:
    T& cell(int x, int y) { return contains(x, y) ? cells_[x][y] : offBoard(x, y); }
    const T& cell(int x, int y) const { return contains(x, y) ? cells_[x][y] : offBoard(x, y); }
    T& offBoard(int x, int y) const {
        logOffBoardCell(x, y);
        // What a write left here is forgotten: every off-board access starts from empty.
        offBoard_ = empty_;
        return offBoard_;
    }

    T cells_[kBoardCols][kBoardRows]{};
    T empty_{};
    mutable T offBoard_{};
};
