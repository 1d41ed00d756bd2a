// A level map as the level tool checks it: its format, its raw line tiles and the parsed map.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class TmxMap;
}

struct MapFile {
    std::string error;  // empty when the map was read
    int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    std::string orientation;
    bool hasHeng = false, hasShu = false;
    // [tile row t][x], t from the top as written; all 0 unless the layer is width x height
    std::vector<std::vector<unsigned>> heng, shu;
    std::shared_ptr<const engine::TmxMap> tmx;  // what LevelBoard reads; null when unreadable
};

// Reads a TMX map through the engine reader; `error` says why when it cannot.
MapFile readMapFile(const std::string& path);
// The same for a map's text (a generated level's), its tileset looked for in `dir`.
MapFile readMapText(const std::string& text, const std::string& dir);
