// HudTargetSlots: where the HUD's middle panel shows each of a level's one to five targets.
#pragma once

#include "engine/base/Geometry.h"

// The middle panel of the 480 x 163 HUD above the star bar, in HUD points.
inline constexpr float kHudPanelLeft = 140, kHudPanelRight = 340;
inline constexpr float kHudPanelBottom = 38, kHudPanelTop = 127;
// The score panel on the right (the moves panel mirrors it on the left), as the HUD art draws
// them, and what the pause button keeps from the screen's top and right edges.
inline constexpr float kHudScorePanelLeft = 349, kHudScorePanelRight = 461;
inline constexpr float kHudSidePanelBottom = 40, kHudSidePanelTop = 102;
inline constexpr float kHudEdgeMargin = 6;
// The room one target takes: its icon with the count at its lower right.
inline constexpr float kHudTargetWidth = 56, kHudTargetHeight = 42;
inline constexpr int kHudMaxTargets = 5;
// A sub-target's icon sits this far left of its slot's centre, its count on it.
inline constexpr float kHudIconOffset = 7;
// A target widget (icon left, count right) stands this far right of its slot's centre, so that
// an icon and a two-digit count sit in the middle of it.
inline constexpr float kHudWidgetShift = 3;

// Targets shown in two rows are drawn at this scale so that the rows stay apart (a lone target
// is drawn at kHudOneTargetScale, game/pieces/FruitMuBiao.h).
inline constexpr float kHudTwoRowScale = 0.9f;
inline bool hudTargetsInTwoRows(int count) {
    return count >= 3;
}

// The centre of target `index` (1 to count) of `count`; a score target takes slot 1. One row up
// to two targets, two rows from three (the top row holds the extra one of an odd count).
engine::Vec2 hudTargetSlot(int count, int index);
