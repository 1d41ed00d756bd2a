// TmxMap: orthogonal maps of the Tiled editor (.tmx): tilesets, tile layers and object groups.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

namespace engine {

// The three flip bits a gid may carry (horizontal, vertical, diagonal).
constexpr std::uint32_t kTmxFlipHorizontal = 0x80000000u;
constexpr std::uint32_t kTmxFlipVertical = 0x40000000u;
constexpr std::uint32_t kTmxFlipDiagonal = 0x20000000u;
constexpr std::uint32_t kTmxFlipMask = kTmxFlipHorizontal | kTmxFlipVertical | kTmxFlipDiagonal;

struct TmxTileset {
    int firstGid = 0;
    std::string name;
    std::string source;    // the .tsx file of an external tileset, "" when embedded
    bool missing = false;  // an external tileset that could not be read
    int tileWidth = 0, tileHeight = 0;
    int tileCount = 0;  // 0 when unknown
    int columns = 0;
    std::string image;  // image source as written
    int imageWidth = 0, imageHeight = 0;
    ValueMap properties;
};

class TmxLayer {
public:
    std::string name;
    int width = 0, height = 0;
    bool visible = true;
    float opacity = 1;
    ValueMap properties;
    std::vector<std::uint32_t> gids;  // as stored, flip bits included; row 0 = top map row

    // The tile id at (col, row) with the flip bits cleared; row 0 is the top map row, as in
    // Tiled. 0 outside the layer.
    std::uint32_t getTileGIDAt(int col, int row) const;
    // The flip bits of that tile (kTmxFlip*), 0 outside the layer.
    std::uint32_t getTileFlagsAt(int col, int row) const;
};

struct TmxObject {
    enum class Shape { Rectangle, Ellipse, Point, Polyline, Polygon, Tile };
    int id = 0;
    std::string name, type;
    // As written in the file: y measured downward from the top of the map.
    float x = 0, y = 0, width = 0, height = 0;
    float rotation = 0;
    std::uint32_t gid = 0;
    bool visible = true;
    Shape shape = Shape::Rectangle;
    // Polyline or polygon points, offsets from (x, y) as written (y downward).
    std::vector<Vec2> points;
    ValueMap properties;
    // The same properties in file order with their values as written (for listings).
    std::vector<std::pair<std::string, std::string>> propertiesAsWritten;
};

class TmxObjectGroup {
public:
    std::string name;
    std::vector<TmxObject> objects;
    ValueMap properties;

    // The objects as value maps, the way the game reads them: "id", "name", "type", "x",
    // "y", "width", "height", "rotation", then every custom property by name (a custom property
    // of the same name wins), and "polylinePoints" or "points" (polygon): a vector of maps with
    // "x" and "y" as written. "y" is measured upward from the bottom of the map:
    // mapHeightPx - y - height.
    ValueVector getObjects() const;
    // The first object of that name, or null.
    const TmxObject* getObject(const std::string& objectName) const;

    float mapHeightPx = 0;  // set by the map, for the y conversion
};

class TmxMap {
public:
    // Reads the file through FileUtils; external tilesets are found next to it. Null (logged)
    // when the map cannot be read.
    static std::unique_ptr<TmxMap> load(const std::string& path);
    // Parses map text; baseDir is where relative tileset sources are looked up.
    static std::unique_ptr<TmxMap> parse(std::string_view text, const std::string& baseDir);

    int width = 0, height = 0;  // in tiles
    int tileWidth = 0, tileHeight = 0;
    std::string orientation;
    ValueMap properties;
    std::vector<TmxTileset> tilesets;
    std::vector<TmxLayer> layers;
    std::vector<TmxObjectGroup> objectGroups;

    // Layers and object groups in file order.
    struct Entry {
        bool isObjectGroup;
        std::size_t index;
    };
    std::vector<Entry> order;

    Size getMapSize() const { return Size(float(width), float(height)); }
    Size getTileSize() const { return Size(float(tileWidth), float(tileHeight)); }
    float heightInPixels() const { return float(height) * float(tileHeight); }

    TmxLayer* getLayer(const std::string& name);
    const TmxLayer* getLayer(const std::string& name) const;
    TmxObjectGroup* getObjectGroup(const std::string& name);
    const TmxObjectGroup* getObjectGroup(const std::string& name) const;
    // Object y measured upward from the bottom of the map, as the game places objects.
    float objectYFromBottom(const TmxObject& object) const {
        return heightInPixels() - object.y - object.height;
    }
    // The tileset a gid (flip bits ignored) belongs to, or null.
    const TmxTileset* tilesetForGid(std::uint32_t gid) const;

    static constexpr std::size_t kMaxTextSize = 64u * 1024u * 1024u;
    static constexpr std::int64_t kMaxLayerTiles = 16ll * 1024 * 1024;
};

}  // namespace engine
