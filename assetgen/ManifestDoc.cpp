// Manifest writers.
#include "assetgen/ManifestDoc.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace assetgen {

static std::string scaleText(double s) {
    if (s <= 0) return "";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

static std::string sizeText(const ManifestRow& r) {
    if (r.width <= 0) return "";
    return std::to_string(r.width) + " x " + std::to_string(r.height);
}

static bool save(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

bool writeManifestTsv(const std::vector<ManifestRow>& rows, const std::string& path) {
    std::ostringstream o;
    o << "name\tkind\tlocation\twidth\theight\tscale\trole\n";
    for (const auto& r : rows)
        o << r.name << '\t' << r.kind << '\t' << r.location << '\t' << r.width << '\t' << r.height
          << '\t' << scaleText(r.scale) << '\t' << r.role << '\n';
    return save(path, o.str());
}

bool writeManifestDoc(const std::vector<ManifestRow>& rows, const std::string& path) {
    std::ostringstream o;
    o << "# Assets\n\n"
         "Every file under `res/` except the level maps is written by `assetgen` (see\n"
         "`assetgen/`); this table is generated from the same manifest "
         "(`assetgen build/res --doc docs/assets.md`)\n"
         "and a test keeps it in sync. Frames live in one of the five sprite sheets the loading\n"
         "scene requests; everything else is a plain file. Sheets and the two backgrounds marked\n"
         "scrambled are stored with the bits of the bytes at even offsets inverted within the\n"
         "first `kScramblePrefixLength` bytes (`game/platform/Scramble.h`). Sizes are pixels;\n"
         "the scale is the one the game shows the image at. Frame lists use the XML plist\n"
         "format 2 (no rotated or trimmed frames); node files are described in\n"
         "`docs/node-files.md`.\n\n"
         "| name | what it is | kind | sheet or file | pixels | scale |\n"
         "|---|---|---|---|---|---|\n";
    for (const auto& r : rows)
        o << "| " << r.name << " | " << r.role << " | " << r.kind << " | " << r.location << " | "
          << sizeText(r) << " | " << scaleText(r.scale) << " |\n";
    return save(path, o.str());
}

}  // namespace assetgen
