// Asset test helpers.
#include "game/assets/ResFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Geometry.h"
#include "engine/resources/Image.h"
#include "engine/resources/PlistReader.h"
#include "engine/resources/SpriteFrameCache.h"

namespace fs = std::filesystem;

namespace restest {

// Turns the generated res/ folder into plain values the tests can compare: byte vectors, sorted
// path lists, manifest rows and sheets. Frame lists and images go through the engine's own
// readers, so the tests see them as the engine parses them.
std::string resDir() {
    return QUENLAR_RES_DIR;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> listRes(const std::string& dir, bool withArtSets) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        // The generic form uses forward slashes on every platform, which the prefix tests below
        // rely on.
        std::string rel = fs::relative(e.path(), dir).generic_string();
        if (rel.rfind("level/", 0) == 0) continue;
        if (!withArtSets && rel.rfind("2x/", 0) == 0) continue;
        out.push_back(rel);
    }
    // Directory iteration has no set order, so sorting is what lets two listings be compared
    // directly.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<Row> readManifest(const std::string& path) {
    std::vector<Row> rows;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '\t')) f.push_back(cell);
        // Lines with fewer than five cells are dropped silently, but a non-numeric width or height
        // makes stoi throw.
        if (f.size() < 5) continue;
        rows.push_back({f[0], f[1], f[2], std::stoi(f[3]), std::stoi(f[4])});
    }
    return rows;
}

// Fills out as it goes, so after false it may be partly written. Frames are added to those already
// there, so pass a fresh Sheet.
bool readSheet(const std::string& dir, const std::string& sheet, Sheet& out) {
    engine::ValueMap root = engine::PlistReader::readMapFile(dir + "/" + sheet + ".plist");
    if (!root.count("frames") || !root.count("metadata")) return false;
    const engine::ValueMap& meta = root.at("metadata").asValueMap();
    out.name = sheet;
    out.format = meta.count("format") ? meta.at("format").asInt() : 0;
    out.textureFileName =
        meta.count("textureFileName") ? meta.at("textureFileName").asString() : "";
    engine::Size size;
    if (!meta.count("size") || !engine::parseSize(meta.at("size").asString(), size)) return false;
    out.width = static_cast<int>(size.width);
    out.height = static_cast<int>(size.height);
    for (const auto& [name, v] : root.at("frames").asValueMap()) {
        const engine::ValueMap& f = v.asValueMap();
        engine::Rect r;
        if (!f.count("frame") || !engine::parseRect(f.at("frame").asString(), r)) return false;
        // The casts drop any fraction, so 10.7 would become 10.
        out.frames[name] = {static_cast<int>(r.origin.x), static_cast<int>(r.origin.y),
                            static_cast<int>(r.size.width), static_cast<int>(r.size.height)};
    }
    return true;
}

bool decodeImage(const std::vector<std::uint8_t>& bytes, int& width, int& height) {
    // On failure width and height keep the caller's values.
    engine::Image image;
    if (!image.initWithImageData(bytes.data(), bytes.size())) return false;
    width = image.width();
    height = image.height();
    return true;
}

std::string sheetOf(const std::map<std::string, Sheet>& sheets, const std::string& frame) {
    // The map is ordered by sheet name, so if several sheets hold the frame, the first in that
    // order is returned.
    for (const auto& [name, s] : sheets)
        if (s.frames.count(frame)) return name;
    return "";
}

}  // namespace restest
