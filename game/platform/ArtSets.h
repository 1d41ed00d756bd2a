// The art sets: res/ holds every image drawn at one pixel a design point, res/2x the same images
// (same names, their own frame lists) drawn at two. The asset pipeline writes both; the game
// picks one at launch from the screen's pixels per design point.
//
// No 3x set: its dialog sheet does not fit a 4096-pixel texture, and its sheets would hold nine
// times the base set's pixels (about 130 MB as textures) for screens the 2x set already serves
// stretched by at most 1.25 (a 1170-pixel-wide phone, 2.44 pixels a point).
#pragma once

#include <string>

inline constexpr int kDenseArtScales[] = {2};

// The sheets: each a frame list NAME.plist over the image NAME.png, in every set.
inline constexpr const char* kArtSheets[] = {"menu", "Sprite", "effect", "dlg",
                                             "csb_Quenlar_effect"};

inline std::string artSetFolder(int scale) {
    return std::to_string(scale) + "x";
}

// The base set while it is stretched by at most 15 percent (a 480 x 800 window, or 552 x 920),
// the 2x set beyond (a 720-pixel-wide screen and everything denser).
inline int artScaleFor(float pixelsPerDesignPoint) {
    constexpr float kMostStretch = 1.15f;
    return pixelsPerDesignPoint <= kMostStretch ? 1 : 2;
}

// What keeps the set in `folder` (say "res/2x") from being drawn: a sheet's frame list or image
// missing, or a frame list that does not read as one. Empty when every sheet is there. A set's
// frame list only fits its own image, so a set with a sheet gone must not be mixed with the base.
std::string artSetFault(const std::string& folder);
