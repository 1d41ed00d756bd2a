// The manifest as a tab-separated file (read by the tests) and as the Markdown table of
// docs/assets.md.
#pragma once

#include <string>
#include <vector>

#include "assetgen/AssetSet.h"

namespace assetgen {

bool writeManifestTsv(const std::vector<ManifestRow>& rows, const std::string& path);
bool writeManifestDoc(const std::vector<ManifestRow>& rows, const std::string& path);

}  // namespace assetgen
