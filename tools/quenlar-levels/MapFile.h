// A level map as the level tool sees it: the two line layers and the four object groups.
#pragma once

#include <map>
#include <string>
#include <vector>

struct MapCell {
    int x = 0;
    int y = 0;  // board row, from the bottom
    bool operator==(const MapCell&) const = default;
};

struct MapObject {
    std::string name;
    std::map<std::string, std::string> properties;
    std::vector<MapCell> cells;  // the polyline points as board cells, in order
};

struct MapFile {
    std::string error;  // empty when the map was read
    int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    std::string orientation;
    bool hasHeng = false, hasShu = false;
    // [tile row t][x], t from the top as written
    std::vector<std::vector<unsigned>> heng, shu;
    std::map<std::string, std::vector<MapObject>> groups;  // "obj", "objdown", "objhide", "objhelp"
};

// Reads a TMX map through the engine reader; `error` says why when it cannot.
MapFile readMapFile(const std::string& path);
