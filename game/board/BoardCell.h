// BoardCell: a cell address (x column from the left, y row from the bottom) kept in board lists.
#pragma once

struct BoardCell {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const BoardCell&) const = default;
};
