// RunChuanChongAction: the animated gate drawn on a portal's entry and exit cells.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The gate sits 34 points below the cell centre on an entry (end 1) and 34 above on an exit
// (end 2); it loops "map_gate0.png".."map_gate11.png" for the whole level. Returns the gate.
engine::Sprite* RunChuanChongAction(engine::Node* boardNode, engine::Vec2 cellCentre, int end);
