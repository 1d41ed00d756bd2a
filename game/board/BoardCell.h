// BoardCell: a cell address (x column from the left, y row from the bottom) kept in board lists.
#pragma once

#include "engine/base/Numeric.h"

struct BoardCell {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const BoardCell&) const = default;
};

// The cell under a map polyline point: the object's position (y already measured up from the
// bottom) plus the point's offset, in 32-pixel cells. Points far off the board stay far off.
inline BoardCell cellOfMapPoint(float objectX, float objectUpY, float pointX, float pointY) {
    return {engine::truncToInt(objectX + pointX) / 32, engine::truncToInt(objectUpY - pointY) / 32};
}
