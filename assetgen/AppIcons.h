// The web page's home-screen icons (not part of res/: the game never opens them).
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct AppIcon {
    const char* file;
    int side;       // pixels, square
    bool maskable;  // full-bleed, for launchers that cut their own shape
};

const std::vector<AppIcon>& appIcons();

// Writes every icon into dir (which must exist); false when a file could not be written.
bool writeAppIcons(const std::string& dir);

}  // namespace assetgen
