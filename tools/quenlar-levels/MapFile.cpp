// Reads the level maps with the engine's TMX reader, objects taken as the game takes them.
#include "tools/quenlar-levels/MapFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/resources/TmxMap.h"
#include "game/board/BoardCell.h"

namespace {

std::vector<std::vector<unsigned>> layerGrid(const engine::TmxLayer& layer) {
    std::vector<std::vector<unsigned>> grid(layer.height, std::vector<unsigned>(layer.width));
    for (int t = 0; t < layer.height; ++t)
        for (int x = 0; x < layer.width; ++x) grid[t][x] = layer.getTileGIDAt(x, t);
    return grid;
}

std::string valueText(const engine::ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second.asString();
}

// The game reads "x", "y" (already measured from the bottom) and "polylinePoints".
MapObject readObject(const engine::TmxObject& object, const engine::ValueMap& values) {
    MapObject out;
    out.name = object.name;
    for (const auto& [key, value] : object.propertiesAsWritten) out.properties[key] = value;
    auto points = values.find("polylinePoints");
    if (points == values.end()) return out;
    float x = values.at("x").asFloat(), upY = values.at("y").asFloat();
    for (const engine::Value& p : points->second.asValueVector()) {
        const engine::ValueMap& point = p.asValueMap();
        const BoardCell cell =
            cellOfMapPoint(x, upY, point.at("x").asFloat(), point.at("y").asFloat());
        out.cells.push_back({cell.x, cell.y});
    }
    return out;
}

}  // namespace

MapFile readMapFile(const std::string& path) {
    MapFile map;
    std::ifstream in(path, std::ios::binary);
    if (!in) return map.error = "no such map", map;
    std::stringstream text;
    text << in.rdbuf();
    std::string dir = std::filesystem::path(path).parent_path().string();
    std::unique_ptr<engine::TmxMap> tmx = engine::TmxMap::parse(text.str(), dir);
    if (!tmx) return map.error = "not a readable TMX map", map;
    map.orientation = tmx->orientation;
    map.width = tmx->width;
    map.height = tmx->height;
    map.tileWidth = tmx->tileWidth;
    map.tileHeight = tmx->tileHeight;
    if (const engine::TmxLayer* heng = tmx->getLayer("heng")) {
        map.hasHeng = heng->width == map.width && heng->height == map.height;
        if (map.hasHeng) map.heng = layerGrid(*heng);
    }
    if (const engine::TmxLayer* shu = tmx->getLayer("shu")) {
        map.hasShu = shu->width == map.width && shu->height == map.height;
        if (map.hasShu) map.shu = layerGrid(*shu);
    }
    for (const engine::TmxObjectGroup& group : tmx->objectGroups) {
        auto& objects = map.groups[group.name];
        engine::ValueVector values = group.getObjects();
        for (std::size_t i = 0; i < group.objects.size() && i < values.size(); ++i) {
            MapObject object = readObject(group.objects[i], values[i].asValueMap());
            if (object.cells.empty()) continue;  // the game skips objects without points
            if (object.name.empty()) object.name = valueText(values[i].asValueMap(), "name");
            objects.push_back(std::move(object));
        }
    }
    return map;
}
