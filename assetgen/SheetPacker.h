// Packing frames into one sheet image, and its frame list in the XML plist format.
#pragma once

#include <optional>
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

// The frames 2 px apart in the sheet of the smallest area (see RectPacker.h); the same items in
// the same order give the same sheet. Empty when they do not fit in 2048 x 2048.
std::optional<PackedSheet> packSheet(const std::vector<PackItem>& items);
// Format 2 frame list: every frame unrotated and untrimmed.
std::string frameListPlist(const PackedSheet& sheet, const std::string& textureFileName);

}  // namespace assetgen
