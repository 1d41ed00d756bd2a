// HudTargetSlots: where the HUD's middle panel shows each of a level's one to five targets.
#pragma once

#include "engine/base/Geometry.h"

// The middle panel of the 480 x 163 HUD above the star bar, in HUD points.
inline constexpr float kHudPanelLeft = 140, kHudPanelRight = 340;
inline constexpr float kHudPanelBottom = 38, kHudPanelTop = 127;
// The room one target takes: its icon with the count at its lower right.
inline constexpr float kHudTargetWidth = 56, kHudTargetHeight = 42;
inline constexpr int kHudMaxTargets = 5;
// A target's icon sits this far left of its slot's centre, its count to the lower right.
inline constexpr float kHudIconOffset = 7;

// Targets shown in two rows are drawn at this scale so that the rows stay apart.
inline constexpr float kHudTwoRowScale = 0.9f;
inline bool hudTargetsInTwoRows(int count) {
    return count >= 3;
}

// The centre of target `index` (1 to count) of `count`; a score target takes slot 1. One row up
// to two targets, two rows from three (the top row holds the extra one of an odd count).
engine::Vec2 hudTargetSlot(int count, int index);
