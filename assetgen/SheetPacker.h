// Shelf packing of frames into one sheet image, and its frame list in the XML plist format.
#pragma once

#include <string>
#include <vector>

#include "assetgen/Canvas.h"

namespace assetgen {

struct PackItem {
    std::string name;
    const Canvas* canvas;
};

struct PackedFrame {
    std::string name;
    int x, y, w, h;
};

struct PackedSheet {
    Canvas canvas;
    std::vector<PackedFrame> frames;  // by name
};

// Items are placed tallest first (ties by name) on shelves 2 px apart, at the power-of-two
// width that gives the squarest sheet.
PackedSheet packSheet(const std::vector<PackItem>& items);
// Format 2 frame list: every frame unrotated and untrimmed.
std::string frameListPlist(const PackedSheet& sheet, const std::string& textureFileName);

}  // namespace assetgen
