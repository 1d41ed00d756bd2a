// Placing rectangles in the smallest sheet: maximal-rectangles packing over a range of widths.
#pragma once

#include <optional>
#include <vector>

namespace assetgen {

struct RectSize {
    int w, h;
};

struct RectPlacement {
    int x, y;
};

struct RectLayout {
    int width = 0, height = 0;
    std::vector<RectPlacement> places;  // one per size, in the order given
};

struct PackRules {
    int gap;          // between two rectangles and between a rectangle and the sheet's edge
    int sideStep;     // both sides of the sheet are multiples of this
    int longestSide;  // no side above this; every width up to it is tried
};

// Places every rectangle, unrotated and `gap` apart, in as small a sheet as the packer finds:
// for each width (in steps up to `longestSide`) the lowest height they fit in. The smallest
// area wins, ties go to the squarer sheet, then the narrower; the same sizes always give the
// same layout. Empty when they do not fit within `longestSide` x `longestSide`.
std::optional<RectLayout> packRects(const std::vector<RectSize>& sizes, const PackRules& rules);

}  // namespace assetgen
