// Reads the level maps with the engine's TMX reader and keeps their raw line tiles for checking.
#include "tools/quenlar-levels/MapFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/resources/TmxMap.h"

namespace {

// Turns TMX text into a MapFile. readMapFile loads the bytes and passes them on with the map's
// folder; readMapText parses them and copies the heng and shu gids into plain grids indexed
// [t][x], t counting from the top. A failure comes back in `error` with tmx left null. After a
// successful parse both grids have the map's own dimensions, whatever the layers hold.
std::vector<std::vector<unsigned>> layerGrid(const engine::TmxLayer& layer) {
    std::vector<std::vector<unsigned>> grid(layer.height, std::vector<unsigned>(layer.width));
    for (int t = 0; t < layer.height; ++t)
        for (int x = 0; x < layer.width; ++x) grid[t][x] = layer.getTileGIDAt(x, t);
    return grid;
}

}  // namespace

MapFile readMapFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        MapFile map;
        map.error = "no such map";
        return map;
    }
    std::stringstream text;
    text << in.rdbuf();
    return readMapText(text.str(), std::filesystem::path(path).parent_path().string());
}

MapFile readMapText(const std::string& text, const std::string& dir) {
    MapFile map;
    std::shared_ptr<engine::TmxMap> tmx = engine::TmxMap::parse(text, dir);
    if (!tmx) return map.error = "not a readable TMX map", map;
    map.tmx = tmx;
    map.orientation = tmx->orientation;
    map.width = tmx->width;
    map.height = tmx->height;
    map.tileWidth = tmx->tileWidth;
    map.tileHeight = tmx->tileHeight;
    // A negative size would turn into a huge unsigned vector length, so each dimension is clamped
    // at 0.
    const std::vector<std::vector<unsigned>> empty(std::max(map.height, 0),
                                                   std::vector<unsigned>(std::max(map.width, 0)));
    map.heng = map.shu = empty;
    if (const engine::TmxLayer* heng = tmx->getLayer("heng")) {
        // A layer of another size leaves the flag false and the zero grid in place.
        map.hasHeng = heng->width == map.width && heng->height == map.height;
        if (map.hasHeng) map.heng = layerGrid(*heng);
    }
    if (const engine::TmxLayer* shu = tmx->getLayer("shu")) {
        map.hasShu = shu->width == map.width && shu->height == map.height;
        if (map.hasShu) map.shu = layerGrid(*shu);
    }
    return map;
}
