// ObstacleState: an obstacle or floor in one cell, as a plain value: its kind and the hits it
// still takes.
#pragma once

#include "game/board/FruitType.h"

struct ObstacleState {
    FruitType kind = FruitNone;  // FruitNone: nothing there
    int strength = 0;            // hits left; 0 for a broken one still on the board
    constexpr bool operator==(const ObstacleState&) const = default;
};
