// PngWriter: RGBA rows written as a PNG file (screenshots).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Rows top first, 4 bytes a pixel. False (logged) when the file cannot be written.
bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
              int height);

}  // namespace engine
