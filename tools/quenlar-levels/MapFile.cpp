// Reads the level maps with pugixml: layer tile ids and polyline objects converted to cells.
#include "tools/quenlar-levels/MapFile.h"

#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

#include "engine/resources/Codec.h"

namespace {

bool readLayerData(const pugi::xml_node& layer, int w, int h,
                   std::vector<std::vector<unsigned>>& out, std::string& error) {
    pugi::xml_node data = layer.child("data");
    std::string encoding = data.attribute("encoding").as_string();
    std::string compression = data.attribute("compression").as_string();
    std::vector<unsigned> ids;
    if (encoding == "csv") {
        std::stringstream text(data.child_value());
        std::string item;
        while (std::getline(text, item, ','))
            ids.push_back(std::strtoul(item.c_str(), nullptr, 10));
    } else if (encoding == "base64") {
        std::vector<std::uint8_t> raw, bytes;
        if (!engine::base64Decode(data.child_value(), raw)) return error = "bad base64 data", false;
        if (!compression.empty()) {
            if (!engine::inflateBytes(raw.data(), raw.size(), std::size_t(w) * h * 4, bytes))
                return error = "bad compressed data", false;
        } else {
            bytes = raw;
        }
        for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
            ids.push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 |
                          unsigned(bytes[i + 3]) << 24);
    } else {
        for (pugi::xml_node tile : data.children("tile"))
            ids.push_back(tile.attribute("gid").as_uint());
    }
    if (ids.size() != std::size_t(w) * h) {
        error = "layer \"" + std::string(layer.attribute("name").as_string()) + "\" has " +
                std::to_string(ids.size()) + " tiles, not " + std::to_string(w * h);
        return false;
    }
    out.assign(h, std::vector<unsigned>(w));
    for (int t = 0; t < h; ++t)
        for (int x = 0; x < w; ++x) out[t][x] = ids[std::size_t(t) * w + x] & 0x1fffffffu;
    return true;
}

std::vector<std::pair<double, double>> parsePoints(const char* text) {
    std::vector<std::pair<double, double>> points;
    std::stringstream in(text);
    std::string pair;
    while (in >> pair) {
        auto comma = pair.find(',');
        if (comma == std::string::npos) continue;
        points.emplace_back(std::atof(pair.substr(0, comma).c_str()),
                            std::atof(pair.substr(comma + 1).c_str()));
    }
    return points;
}

}  // namespace

MapCell pointToCell(double objectX, double objectY, double pointX, double pointY, int mapHeightPx) {
    // Object y measured upward from the map's bottom; point y stays as written (downward).
    double upY = mapHeightPx - objectY;
    return {int(objectX + pointX) / 32, int(upY - pointY) / 32};
}

MapFile readMapFile(const std::string& path) {
    MapFile map;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        map.error = std::string("not readable XML: ") + parsed.description();
        return map;
    }
    pugi::xml_node root = doc.child("map");
    if (!root) return map.error = "no <map> element", map;
    map.orientation = root.attribute("orientation").as_string();
    map.width = root.attribute("width").as_int();
    map.height = root.attribute("height").as_int();
    map.tileWidth = root.attribute("tilewidth").as_int();
    map.tileHeight = root.attribute("tileheight").as_int();
    for (pugi::xml_node layer : root.children("layer")) {
        std::string name = layer.attribute("name").as_string();
        if (name != "heng" && name != "shu") continue;
        auto& grid = name == "heng" ? map.heng : map.shu;
        if (!readLayerData(layer, map.width, map.height, grid, map.error)) return map;
        (name == "heng" ? map.hasHeng : map.hasShu) = true;
    }
    int heightPx = map.height * map.tileHeight;
    for (pugi::xml_node group : root.children("objectgroup")) {
        auto& objects = map.groups[group.attribute("name").as_string()];
        for (pugi::xml_node node : group.children("object")) {
            pugi::xml_node line = node.child("polyline");
            if (!line) continue;  // the game skips objects without polyline points
            MapObject object;
            object.name = node.attribute("name").as_string();
            for (pugi::xml_node p : node.child("properties").children("property"))
                object.properties[p.attribute("name").as_string()] =
                    p.attribute("value").as_string();
            double ox = node.attribute("x").as_double();
            double oy = node.attribute("y").as_double() + node.attribute("height").as_double();
            for (auto [px, py] : parsePoints(line.attribute("points").as_string()))
                object.cells.push_back(pointToCell(ox, oy, px, py, heightPx));
            objects.push_back(std::move(object));
        }
    }
    return map;
}
