// HudTargetSlots: the rows and columns of the HUD's target slots.
#include "game/play/HudTargetSlots.h"

#include <algorithm>

// Spreads the slots evenly about the panel's centre, in one row or two, and clamps count and index
// so that out-of-range input still gives a slot.
engine::Vec2 hudTargetSlot(int count, int index) {
    count = std::clamp(count, 1, kHudMaxTargets);
    index = std::clamp(index, 1, count);
    const float midX = (kHudPanelLeft + kHudPanelRight) / 2;
    const float midY = (kHudPanelBottom + kHudPanelTop) / 2;
    const float step = kHudTargetWidth + 4;
    if (count <= 2) return {midX + step * (index - (count + 1) / 2.0f), midY};
    const int top = (count + 1) / 2;  // 3: 2 + 1, 4: 2 + 2, 5: 3 + 2
    const bool inTop = index <= top;
    const int inRow = inTop ? top : count - top;
    const int place = inTop ? index : index - top;
    const float rowHalf = (kHudTargetHeight + 2) / 2;
    // Slot 4 of 5 is place 1 of the lower 2: x 210, y 60.5.
    return {midX + step * (place - (inRow + 1) / 2.0f), midY + (inTop ? rowHalf : -rowHalf)};
}
