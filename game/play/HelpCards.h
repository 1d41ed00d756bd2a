// HelpCards: which help cards are about the chain itself. Those leave their icon's place to the
// play scene, which puts the chain's own piece there in this play's colours; every other card
// draws the thing it teaches (ice, a cat, the clock, ...) in that place.
#pragma once

#include <string_view>

inline bool helpCardShowsChainPiece(std::string_view frame) {
    return frame == "help_link.png" || frame == "help_diagonal.png" || frame == "help_colour.png";
}

// The icon's place and size in a help card (420 x 120 points), from its top-left corner.
inline constexpr float kHelpCardIconX = 62, kHelpCardIconY = 57, kHelpCardIconSize = 60;
