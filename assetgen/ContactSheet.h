// The contact sheet: every image and frame drawn in a grid with its name, for looking at the art.
#pragma once

#include <string>

#include "assetgen/AssetSet.h"

namespace assetgen {

// Writes the sheet as a PNG; only pictures whose name matches the regular expression `filter` when
// it is not empty.
bool writeContactSheet(const AssetSet& set, const std::string& path, const std::string& filter);

}  // namespace assetgen
