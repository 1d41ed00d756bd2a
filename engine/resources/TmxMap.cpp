// TmxMap: reading the map XML, its tile data encodings and its object groups.
#include "engine/resources/TmxMap.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/resources/Codec.h"
#include "engine/resources/FileUtils.h"

namespace engine {
namespace {

// Turns the XML text of a tile map into a TmxMap and answers lookups on the result. TmxMap::load
// finds and reads the file and hands its bytes to TmxMap::parse, where a Parser walks the XML and
// fills the map in place. The order of that walk matters: map size first, then tilesets, then
// layers and object groups, because the later steps use the earlier ones. A structural error
// abandons the whole map with a single logged reason, while bad properties, bad point lists and
// unreadable external tilesets are logged and passed over. The lookups at the end rely on what the
// walk established: tilesets sorted by first gid, and exactly width times height gids in each
// layer.
constexpr int kMaxGroupDepth = 32;
// Bounds map and layer sides in tiles and tile sides in pixels. Two sides at this limit multiply
// to 2^32, past an int, which is why readLayer forms its tile count in 64 bits.
constexpr int kMaxSide = 1 << 16;

// Accepts a decimal whole number with optional spaces around it and nothing else: " 12 " gives 12,
// while "12px", "1.5" and blank text are refused. The range check runs before out is written, so
// on failure out keeps its value, which lets callers preset a default.
bool parseInt(const char* text, long long lo, long long hi, long long& out) {
    while (*text == ' ') ++text;
    if (!*text) return false;
    char* end = nullptr;
    // strtoll reports overflow through errno and does not clear it on success, so a value left by
    // an earlier call would otherwise make a good number look bad.
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    while (*end == ' ') ++end;
    // Text without digits leaves end at the start of the text, which is not the terminator, so
    // this one test covers both "abc" and trailing junk.
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Coordinates and sizes past a billion pixels are refused, so sums of a few stay within an int.
bool plausibleCoordinate(double v) {
    // strtod also reads "inf" and "nan" and turns overflow into infinity; the finite check refuses
    // them all.
    return std::isfinite(v) && std::fabs(v) <= 1e9;
}

// Like parseInt, but for decimals: the magnitude is checked as a double before it is narrowed to
// float, and out is left alone on failure.
bool parseFloat(const char* text, float& out) {
    while (*text == ' ') ++text;
    if (!*text) return false;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    while (*end == ' ') ++end;
    if (*end != '\0' || !plausibleCoordinate(v)) return false;
    out = static_cast<float>(v);
    return true;
}

// "x,y x,y ..." as written in polyline and polygon points.
bool parsePoints(const char* text, std::vector<Vec2>& out) {
    // A failure further down can leave the points read so far in out, so a caller that carries on
    // after false has to clear it, as readObject does. Text with only white space succeeds with no
    // points.
    out.clear();
    const char* p = text;
    for (;;) {
        while (*p == ' ' || *p == '\n' || *p == '\t' || *p == '\r') ++p;
        if (!*p) break;
        char* end = nullptr;
        double x = std::strtod(p, &end);
        // The comma must directly follow x. For "0,0 16,-8" the loop adds (0, 0) and then (16,
        // -8); a lone "5" stops here because no comma follows it.
        if (end == p || *end != ',') return false;
        p = end + 1;
        double y = std::strtod(p, &end);
        if (end == p || !plausibleCoordinate(x) || !plausibleCoordinate(y)) return false;
        p = end;
        // A pair must end at white space or at the end of the text, so "1,2,3" is refused instead
        // of being read as a pair and a remainder.
        if (*p && *p != ' ' && *p != '\n' && *p != '\t' && *p != '\r') return false;
        // Bounds the memory that a single points attribute can claim.
        if (out.size() >= 100000) return false;
        out.emplace_back(float(x), float(y));
    }
    return true;
}

// State for one pass over one map. The read methods return false once something makes the map
// unusable, after recording the reason with fail; their callers pass the false up and may add
// context with failIn. A surplus tile thus ends up as: layer "ground": csv data holds more than
// 100 tiles. The map pointer is borrowed from TmxMap::parse, which owns the map.
struct Parser {
    std::string baseDir;
    std::string error;
    TmxMap* map = nullptr;

    bool fail(const std::string& why) {
        // The first reason is kept, since it is the one closest to the cause. Code that recovers
        // from a failure must clear error, or a later failure would report the old reason.
        if (error.empty()) error = why;
        return false;
    }
    // Puts where the failure happened in front of the recorded reason.
    bool failIn(const std::string& where) {
        error = where + ": " + error;
        return false;
    }

    // Required integer attribute within [lo, hi].
    bool intAttr(const pugi::xml_node& node, const char* attr, long long lo, long long hi,
                 int& out) {
        pugi::xml_attribute a = node.attribute(attr);
        long long v = 0;
        if (!a) return fail(std::string("<") + node.name() + "> has no " + attr);
        if (!parseInt(a.value(), lo, hi, v))
            return fail(std::string("<") + node.name() + "> " + attr + "=\"" + a.value() +
                        "\" is not a whole number in " + std::to_string(lo) + ".." +
                        std::to_string(hi));
        // The cast loses nothing as long as lo and hi lie within int, so callers must pass bounds
        // that do.
        out = int(v);
        return true;
    }
    bool optIntAttr(const pugi::xml_node& node, const char* attr, long long lo, long long hi,
                    int& out) {
        // An absent attribute succeeds and leaves out as it was, so the caller's preset acts as
        // the default. One that is present but malformed still fails.
        return !node.attribute(attr) || intAttr(node, attr, lo, hi, out);
    }
    bool optFloatAttr(const pugi::xml_node& node, const char* attr, float& out) {
        pugi::xml_attribute a = node.attribute(attr);
        if (!a) return true;
        if (!parseFloat(a.value(), out))
            return fail(std::string("<") + node.name() + "> " + attr + "=\"" + a.value() +
                        "\" is not a number");
        return true;
    }

    // Converts each property by its declared type and adds it to out. A value that does not fit
    // its type is logged and skipped without failing the map. If a name occurs twice, the later
    // value replaces the earlier one in out, while asWritten keeps both, in file order.
    void readProperties(const pugi::xml_node& owner, ValueMap& out, const std::string& where,
                        std::vector<std::pair<std::string, std::string>>* asWritten = nullptr) {
        for (pugi::xml_node p : owner.child("properties").children("property")) {
            std::string name = p.attribute("name").value();
            std::string type = p.attribute("type").value();
            // The value may be an attribute or the text inside the element; the attribute wins
            // when present, even if it is empty.
            std::string text = p.attribute("value") ? p.attribute("value").value() : p.text().get();
            if (name.empty()) {
                log("TmxMap: %s: a property without a name is skipped", where.c_str());
                continue;
            }
            if (type == "int") {
                long long v = 0;
                if (!parseInt(text.c_str(), INT32_MIN, INT32_MAX, v)) {
                    log("TmxMap: %s: int property \"%s\" has value \"%s\"; skipped", where.c_str(),
                        name.c_str(), text.c_str());
                    continue;
                }
                out[name] = Value(int(v));
            } else if (type == "float") {
                float v = 0;
                if (!parseFloat(text.c_str(), v)) {
                    log("TmxMap: %s: float property \"%s\" has value \"%s\"; skipped",
                        where.c_str(), name.c_str(), text.c_str());
                    continue;
                }
                out[name] = Value(double(v));
            } else if (type == "bool") {
                if (text != "true" && text != "false") {
                    log("TmxMap: %s: bool property \"%s\" has value \"%s\"; skipped", where.c_str(),
                        name.c_str(), text.c_str());
                    continue;
                }
                out[name] = Value(text == "true");
            } else {
                out[name] = Value(text);  // string, color, file, object: as written
            }
            // Reached only by properties that were accepted, because each rejected one continues
            // the loop earlier.
            if (asWritten) asWritten->emplace_back(name, text);
        }
    }

    // Reads the part of a tileset that is the same whether it sits in the map or in its own file.
    // It leaves firstGid alone, as that comes from the map's element. On failure t may be partly
    // filled.
    bool readTilesetBody(const pugi::xml_node& ts, TmxTileset& t) {
        t.name = ts.attribute("name").value();
        if (!optIntAttr(ts, "tilewidth", 0, kMaxSide, t.tileWidth) ||
            !optIntAttr(ts, "tileheight", 0, kMaxSide, t.tileHeight) ||
            !optIntAttr(ts, "tilecount", 0, INT32_MAX, t.tileCount) ||
            !optIntAttr(ts, "columns", 0, INT32_MAX, t.columns))
            return false;
        pugi::xml_node image = ts.child("image");
        if (image) {
            t.image = image.attribute("source").value();
            if (!optIntAttr(image, "width", 0, INT32_MAX, t.imageWidth) ||
                !optIntAttr(image, "height", 0, INT32_MAX, t.imageHeight))
                return false;
        }
        // Old files give no tilecount; it follows from the image and the tile size.
        if (t.tileCount == 0 && t.tileWidth > 0 && t.tileHeight > 0 && t.imageWidth > 0) {
            int spacing = 0, margin = 0;
            optIntAttr(ts, "spacing", 0, kMaxSide, spacing);
            optIntAttr(ts, "margin", 0, kMaxSide, margin);
            // n columns have only n - 1 gaps between them, so one spacing is added before dividing
            // by tile plus spacing. With 16 pixel tiles, spacing 1 and margin 1, a 69 pixel wide
            // image gives (69 - 2 + 1) / 17 = 4 columns. A partial tile at the edge is dropped by
            // the integer division.
            const long long cols = (static_cast<long long>(t.imageWidth) - 2 * margin + spacing) /
                                   (t.tileWidth + spacing);
            const long long rows = (static_cast<long long>(t.imageHeight) - 2 * margin + spacing) /
                                   (t.tileHeight + spacing);
            // When no sensible count results, tileCount stays 0, which tilesetForGid takes as
            // unknown.
            if (cols > 0 && rows > 0 && cols * rows <= INT32_MAX) t.tileCount = int(cols * rows);
        }
        readProperties(ts, t.properties, "tileset \"" + t.name + "\"");
        return true;
    }

    // Adds one tileset to the map, inline or from the file its source names. Only a bad firstgid
    // or a bad inline body fails the map; an external file that cannot be used still yields an
    // entry, so that its gids are not credited to the tileset before it.
    bool readTileset(const pugi::xml_node& node) {
        TmxTileset t;
        // The upper bound keeps the top three bits of a first gid clear.
        if (!intAttr(node, "firstgid", 1, 0x1fffffff, t.firstGid)) return false;
        t.source = node.attribute("source").value();
        if (t.source.empty()) {
            if (!readTilesetBody(node, t)) return false;
            map->tilesets.push_back(std::move(t));
            return true;
        }
        // External tileset: a missing or bad one is logged and kept as a gid range only.
        std::string path = FileUtils::joinPath(baseDir, t.source);
        std::vector<std::uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
        // ts is only a handle into doc, so doc has to stay alive until readTilesetBody has copied
        // what it needs.
        pugi::xml_document doc;
        pugi::xml_node ts;
        if (!bytes.empty() && doc.load_buffer(bytes.data(), bytes.size()))
            ts = doc.child("tileset");
        if (!ts || !readTilesetBody(ts, t)) {
            std::string why = error.empty() ? "missing or not a tileset" : error;
            // The map goes on loading, so this reason must not linger: fail keeps the first one it
            // is given and would report it for an unrelated error later.
            error.clear();
            log("TmxMap: external tileset %s (firstgid %d) cannot be read (%s); its tiles keep "
                "their gids",
                t.source.c_str(), t.firstGid, why.c_str());
            // A fresh entry is used because readTilesetBody may have filled t partly before it
            // failed.
            TmxTileset placeholder;
            placeholder.firstGid = t.firstGid;
            placeholder.source = t.source;
            placeholder.missing = true;
            map->tilesets.push_back(std::move(placeholder));
            return true;
        }
        map->tilesets.push_back(std::move(t));
        return true;
    }

    // Appends comma separated gids to out, never more than expected. A comma after the last value
    // is accepted, so "1,2," holds two tiles, but "1,,2" and "1 2" are errors. Too few values pass
    // here and are caught by the size check in readLayer.
    bool readCsv(const char* text, std::vector<std::uint32_t>& out, std::size_t expected) {
        const char* p = text;
        for (;;) {
            while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') ++p;
            if (!*p) break;
            char* end = nullptr;
            // Cleared so that the check below sees only an overflow from this strtoull call.
            errno = 0;
            // strtoull accepts a minus sign and wraps the result to a huge unsigned value, hence
            // the explicit test for '-' in the condition below.
            unsigned long long v = std::strtoull(p, &end, 10);
            if (end == p || *p == '-' || errno != 0 || v > 0xffffffffull)
                return fail("csv data has a bad tile value near \"" + std::string(p).substr(0, 12) +
                            "\"");
            // Tested before the push, so oversized data stops at the first surplus tile instead of
            // growing the vector.
            if (out.size() == expected)
                return fail("csv data holds more than " + std::to_string(expected) + " tiles");
            out.push_back(std::uint32_t(v));
            p = end;
            while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') ++p;
            if (*p == ',')
                ++p;
            else if (*p)
                return fail("csv data has a stray character");
        }
        return true;
    }

    // Decodes the text to bytes, inflates them if the element names a compression, and joins every
    // four bytes into one gid. As with readCsv, a surplus is an error here and a shortage is left
    // to readLayer.
    bool readBase64(const pugi::xml_node& data, std::vector<std::uint32_t>& out,
                    std::size_t expected) {
        std::vector<std::uint8_t> bytes;
        if (!base64Decode(data.text().get(), bytes)) return fail("base64 data does not decode");
        std::string compression = data.attribute("compression").value();
        if (!compression.empty()) {
            if (compression != "zlib" && compression != "gzip")
                return fail("compression \"" + compression + "\" is not supported");
            std::vector<std::uint8_t> raw;
            // The size passed is one byte more than a full layer needs: 40001 for 10000 tiles. An
            // output of exactly that length would then fail the multiple of four test below.
            if (!inflateBytes(bytes.data(), bytes.size(), expected * 4 + 1, raw))
                return fail(compression + " data is corrupt, truncated or too large");
            bytes.swap(raw);
        }
        if (bytes.size() % 4 != 0) return fail("base64 data is not a whole number of tiles");
        std::size_t n = bytes.size() / 4;
        if (n > expected)
            return fail("data holds " + std::to_string(n) + " tiles, more than " +
                        std::to_string(expected));
        out.resize(n);
        // Gids are stored lowest byte first and are assembled by shifts, so the result does not
        // depend on the machine's byte order. Bytes 01 00 00 80 give 0x80000001. Each byte is
        // widened first, because shifting a promoted int by 24 could reach its sign bit.
        for (std::size_t i = 0; i < n; ++i)
            out[i] = std::uint32_t(bytes[4 * i]) | std::uint32_t(bytes[4 * i + 1]) << 8 |
                     std::uint32_t(bytes[4 * i + 2]) << 16 | std::uint32_t(bytes[4 * i + 3]) << 24;
        return true;
    }

    // Reads one tile layer and appends it to the map once everything has checked out, so a failed
    // layer is never added. The gids keep their flip bits; the accessors of TmxLayer separate
    // them.
    bool readLayer(const pugi::xml_node& node) {
        TmxLayer layer;
        layer.name = node.attribute("name").value();
        // The map's size is the default for a layer that states none, so readMap must have read it
        // by now.
        layer.width = map->width;
        layer.height = map->height;
        std::string where = "layer \"" + layer.name + "\"";
        if (!optIntAttr(node, "width", 1, kMaxSide, layer.width) ||
            !optIntAttr(node, "height", 1, kMaxSide, layer.height) ||
            !optFloatAttr(node, "opacity", layer.opacity))
            return failIn(where);
        // Only the exact text "0" hides a layer; a missing attribute or other text leaves it
        // visible.
        layer.visible = std::strcmp(node.attribute("visible").as_string("1"), "0") != 0;
        std::int64_t expected64 = std::int64_t(layer.width) * layer.height;
        // Checked before any tile is read, as expected also sets how much the readers below will
        // accept.
        if (expected64 > TmxMap::kMaxLayerTiles) return fail(where + " is too large");
        std::size_t expected = std::size_t(expected64);
        pugi::xml_node data = node.child("data");
        if (!data) return fail(where + " has no <data>");
        // Chunked data holds its tiles in child elements that the readers below do not visit, so
        // it gets its own message instead of a puzzling tile count error.
        if (data.child("chunk"))
            return fail(where + " uses chunks (infinite maps are not supported)");
        std::string encoding = data.attribute("encoding").value();
        bool ok = true;
        if (encoding == "csv") {
            ok = readCsv(data.text().get(), layer.gids, expected);
        } else if (encoding == "base64") {
            ok = readBase64(data, layer.gids, expected);
        } else if (encoding.empty()) {
            for (pugi::xml_node tile : data.children("tile")) {
                if (layer.gids.size() == expected) {
                    ok = fail("xml data holds more than " + std::to_string(expected) + " tiles");
                    break;
                }
                long long v = 0;
                // A tile element without a gid is an empty cell. It still has to be pushed, or all
                // later tiles would shift by one.
                const char* gid = tile.attribute("gid").as_string("0");
                if (!parseInt(gid, 0, 0xffffffffll, v)) {
                    ok = fail(std::string("tile gid=\"") + gid + "\" is not a tile id");
                    break;
                }
                layer.gids.push_back(std::uint32_t(v));
            }
        } else {
            ok = fail("encoding \"" + encoding + "\" is not supported");
        }
        if (!ok) return failIn(where);
        // Establishes the rule that getTileGIDAt and getTileFlagsAt index by: one gid for each
        // cell, row after row.
        if (layer.gids.size() != expected)
            return fail(where + " holds " + std::to_string(layer.gids.size()) +
                        " tiles, expected " + std::to_string(layer.width) + "x" +
                        std::to_string(layer.height) + " = " + std::to_string(expected));
        readProperties(node, layer.properties, where);
        // Records the index the layer is about to get, so this has to come before the push_back.
        // The flag is false for a tile layer and true for an object group, which together keep the
        // file's drawing order across the two vectors.
        map->order.push_back({false, map->layers.size()});
        map->layers.push_back(std::move(layer));
        return true;
    }

    // Fills o from one object element. Malformed numbers fail the map, while bad points only cost
    // the object its points.
    bool readObject(const pugi::xml_node& node, const std::string& group, TmxObject& o) {
        std::string where = "object group \"" + group + "\"";
        if (!optIntAttr(node, "id", 0, INT32_MAX, o.id)) return failIn(where);
        o.name = node.attribute("name").value();
        o.type = node.attribute("type") ? node.attribute("type").value()
                                        : node.attribute("class").value();
        where += " object " + std::to_string(o.id) + " \"" + o.name + "\"";
        if (!optFloatAttr(node, "x", o.x) || !optFloatAttr(node, "y", o.y) ||
            !optFloatAttr(node, "width", o.width) || !optFloatAttr(node, "height", o.height) ||
            !optFloatAttr(node, "rotation", o.rotation))
            return failIn(where);
        long long gid = 0;
        if (node.attribute("gid")) {
            if (!parseInt(node.attribute("gid").value(), 0, 0xffffffffll, gid))
                return fail(where + ": bad gid");
            // Flip bits are kept in the stored gid; getObjects strips them from what it hands out.
            o.gid = std::uint32_t(gid);
            o.shape = TmxObject::Shape::Tile;
        }
        o.visible = std::strcmp(node.attribute("visible").as_string("1"), "0") != 0;
        // Later tests override earlier ones: a shape element replaces the Tile shape set by a gid,
        // and a polyline or polygon replaces an ellipse or point. A polyline wins if both lists
        // are present.
        if (node.child("ellipse")) o.shape = TmxObject::Shape::Ellipse;
        if (node.child("point")) o.shape = TmxObject::Shape::Point;
        pugi::xml_node line = node.child("polyline");
        pugi::xml_node poly = node.child("polygon");
        if (line || poly) {
            o.shape = line ? TmxObject::Shape::Polyline : TmxObject::Shape::Polygon;
            const char* pts = (line ? line : poly).attribute("points").value();
            if (!parsePoints(pts, o.points)) {
                log("TmxMap: %s: bad points \"%.40s\"; read as no points", where.c_str(), pts);
                // parsePoints may have stored some pairs before it met the bad one; a cut-off
                // outline is not kept.
                o.points.clear();
            } else if (o.points.empty()) {
                log("TmxMap: %s: %s has no points", where.c_str(), line ? "polyline" : "polygon");
            }
        }
        readProperties(node, o.properties, where, &o.propertiesAsWritten);
        return true;
    }

    bool readObjectGroup(const pugi::xml_node& node) {
        TmxObjectGroup group;
        group.name = node.attribute("name").value();
        // Copied into the group so that getObjects can flip y without access to the map.
        group.mapHeightPx = map->heightInPixels();
        for (pugi::xml_node child : node.children("object")) {
            TmxObject o;
            if (!readObject(child, group.name, o)) return false;
            group.objects.push_back(std::move(o));
        }
        readProperties(node, group.properties, "object group \"" + group.name + "\"");
        map->order.push_back({true, map->objectGroups.size()});
        map->objectGroups.push_back(std::move(group));
        return true;
    }

    // Layers, object groups and (flattened) layer groups in file order.
    bool readLayers(const pugi::xml_node& parent, int depth) {
        // The top level runs at depth 0, so 32 nested groups are accepted and the 33rd is refused.
        // This bounds the recursion on the stack.
        if (depth > kMaxGroupDepth) return fail("layer groups nested too deep");
        for (pugi::xml_node child : parent.children()) {
            const char* name = child.name();
            bool ok = true;
            // Elements with other names, such as the tilesets and properties handled elsewhere,
            // fall through with ok still true.
            if (!std::strcmp(name, "layer"))
                ok = readLayer(child);
            else if (!std::strcmp(name, "objectgroup"))
                ok = readObjectGroup(child);
            else if (!std::strcmp(name, "group"))
                ok = readLayers(child, depth + 1);
            if (!ok) return false;
        }
        return true;
    }

    // Runs the whole read in its required order and returns false with error set at the first
    // fatal problem. The map may then be half filled, so the caller has to discard it.
    bool readMap(const pugi::xml_node& node) {
        map->orientation = node.attribute("orientation").as_string("orthogonal");
        if (map->orientation != "orthogonal")
            return fail("orientation \"" + map->orientation +
                        "\" is not supported (orthogonal only)");
        if (node.attribute("infinite").as_int(0) != 0)
            return fail("infinite maps are not supported");
        if (!intAttr(node, "width", 1, kMaxSide, map->width) ||
            !intAttr(node, "height", 1, kMaxSide, map->height) ||
            !intAttr(node, "tilewidth", 1, kMaxSide, map->tileWidth) ||
            !intAttr(node, "tileheight", 1, kMaxSide, map->tileHeight))
            return false;
        readProperties(node, map->properties, "map");
        for (pugi::xml_node ts : node.children("tileset"))
            if (!readTileset(ts)) return false;
        // tilesetForGid stops at the first tileset that starts past the gid, so it needs ascending
        // order. The stable sort keeps file order for equal first gids, in which case the later
        // one is found.
        std::stable_sort(
            map->tilesets.begin(), map->tilesets.end(),
            [](const TmxTileset& a, const TmxTileset& b) { return a.firstGid < b.firstGid; });
        if (!readLayers(node, 0)) return false;
        // Runs last because it needs the sorted tilesets as well as the finished layers.
        warnUnknownGids();
        return true;
    }

    // A gid no tileset covers is kept as written, and reported once per layer.
    void warnUnknownGids() {
        for (const TmxLayer& layer : map->layers) {
            std::size_t bad = 0;
            std::uint32_t example = 0;
            for (std::uint32_t raw : layer.gids) {
                std::uint32_t gid = raw & ~kTmxFlipMask;
                if (gid != 0 && !map->tilesetForGid(gid)) {
                    // Keeps the first offending gid for the message while counting the rest.
                    if (bad++ == 0) example = gid;
                }
            }
            if (bad)
                log("TmxMap: layer \"%s\": %zu tiles have a gid beyond every tileset (e.g. %u)",
                    layer.name.c_str(), bad, example);
        }
    }
};

}  // namespace

// Gives the gid without its flip bits. A cell outside the layer answers 0, the same as an empty
// cell, so callers may probe past the edges. With width 10, column 3 of row 2 is entry 23;
// changing width without rebuilding gids would break this.
std::uint32_t TmxLayer::getTileGIDAt(int col, int row) const {
    if (col < 0 || row < 0 || col >= width || row >= height) return 0;
    return gids[std::size_t(row) * std::size_t(width) + std::size_t(col)] & ~kTmxFlipMask;
}

// The other half of the same entry: only the flip bits, in their original positions, and 0 outside
// the layer.
std::uint32_t TmxLayer::getTileFlagsAt(int col, int row) const {
    if (col < 0 || row < 0 || col >= width || row >= height) return 0;
    return gids[std::size_t(row) * std::size_t(width) + std::size_t(col)] & kTmxFlipMask;
}

// Builds a fresh list of value maps on each call, so changes to the result do not reach the group.
ValueVector TmxObjectGroup::getObjects() const {
    ValueVector out;
    out.reserve(objects.size());
    for (const TmxObject& o : objects) {
        ValueMap m;
        m["id"] = Value(o.id);
        m["name"] = Value(o.name);
        m["type"] = Value(o.type);
        m["x"] = Value(double(o.x));
        // File y grows downward from the top; this gives the distance from the map's bottom to the
        // object's lower edge. In a map 320 pixels high, an object at y 32 with height 16 gets 320
        // - 32 - 16 = 272.
        m["y"] = Value(double(mapHeightPx - o.y - o.height));
        m["width"] = Value(double(o.width));
        m["height"] = Value(double(o.height));
        m["rotation"] = Value(double(o.rotation));
        if (o.gid) m["gid"] = Value(int(o.gid & ~kTmxFlipMask));
        // Custom properties are written after the built-in fields, so a property named "x" or
        // "type" replaces that field.
        for (const auto& [key, value] : o.properties) m[key] = value;
        if (o.shape == TmxObject::Shape::Polyline || o.shape == TmxObject::Shape::Polygon) {
            ValueVector pts;
            pts.reserve(o.points.size());
            // Points are passed on as they were parsed; the y flip above is not applied to them.
            for (Vec2 p : o.points) {
                ValueMap pm;
                pm["x"] = Value(double(p.x));
                pm["y"] = Value(double(p.y));
                pts.emplace_back(std::move(pm));
            }
            m[o.shape == TmxObject::Shape::Polyline ? "polylinePoints" : "points"] =
                Value(std::move(pts));
        }
        out.emplace_back(std::move(m));
    }
    return out;
}

// The first object with the name wins when names repeat, and null means none has it. The pointer
// refers into objects, so it is good only until that vector changes.
const TmxObject* TmxObjectGroup::getObject(const std::string& objectName) const {
    for (const TmxObject& o : objects)
        if (o.name == objectName) return &o;
    return nullptr;
}

// Returns a complete map or null, with the reason logged. baseDir is the directory against which
// external tileset sources are resolved.
std::unique_ptr<TmxMap> TmxMap::parse(std::string_view text, const std::string& baseDir) {
    if (text.empty()) {
        log("TmxMap: empty map");
        return nullptr;
    }
    // Refused before pugixml builds its tree, which would take further memory on top of the text.
    if (text.size() > kMaxTextSize) {
        log("TmxMap: map of %zu bytes is too large", text.size());
        return nullptr;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        log("TmxMap: XML error at byte %td: %s", parsed.offset, parsed.description());
        return nullptr;
    }
    pugi::xml_node root = doc.child("map");
    if (!root) {
        log("TmxMap: no <map> element");
        return nullptr;
    }
    auto map = std::make_unique<TmxMap>();
    // The parser gets a raw pointer while the unique_ptr keeps ownership, so a failed read frees
    // the half-filled map on return.
    Parser parser{baseDir, {}, map.get()};
    if (!parser.readMap(root)) {
        log("TmxMap: %s", parser.error.c_str());
        return nullptr;
    }
    return map;
}

// Finds the file, reads it and parses it. Null covers not found, unreadable or empty, and invalid,
// each with its own log line.
std::unique_ptr<TmxMap> TmxMap::load(const std::string& path) {
    FileUtils* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(path);
    if (full.empty()) {
        log("TmxMap: map not found: %s", path.c_str());
        return nullptr;
    }
    std::vector<std::uint8_t> bytes = fu->getDataFromFile(full);
    if (bytes.empty()) {
        log("TmxMap: cannot read %s", full.c_str());
        return nullptr;
    }
    // The directory comes from the resolved path, not the requested one, so tilesets are looked up
    // beside the map file that was actually found.
    auto map = parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                     FileUtils::directoryOf(full));
    // parse does not know the file name, so this line adds it after the reason parse has logged.
    if (!map) log("TmxMap: %s could not be read", path.c_str());
    return map;
}

// First match by exact name, or null. The pointer refers into layers and is invalidated when that
// vector grows.
TmxLayer* TmxMap::getLayer(const std::string& name) {
    for (TmxLayer& l : layers)
        if (l.name == name) return &l;
    return nullptr;
}

const TmxLayer* TmxMap::getLayer(const std::string& name) const {
    // Shares the search above; the cast is sound because that search modifies nothing.
    return const_cast<TmxMap*>(this)->getLayer(name);
}

TmxObjectGroup* TmxMap::getObjectGroup(const std::string& name) {
    for (TmxObjectGroup& g : objectGroups)
        if (g.name == name) return &g;
    return nullptr;
}

const TmxObjectGroup* TmxMap::getObjectGroup(const std::string& name) const {
    return const_cast<TmxMap*>(this)->getObjectGroup(name);
}

// Finds the last tileset whose first gid is not past the given one, then checks that its count
// reaches that far. With tilesets at 1 (100 tiles) and 101 (50 tiles), gid 120 gives the second,
// and 151 gives null because 101 + 50 = 151 is already beyond it. Flip bits may be left in the
// argument. Tilesets must be sorted by firstGid.
const TmxTileset* TmxMap::tilesetForGid(std::uint32_t gid) const {
    gid &= ~kTmxFlipMask;
    if (gid == 0) return nullptr;
    const TmxTileset* found = nullptr;
    for (const TmxTileset& t : tilesets) {
        if (std::uint32_t(t.firstGid) > gid) break;
        found = &t;
    }
    // Happens when the gid lies before the first tileset or the map has none.
    if (!found) return nullptr;
    // Unknown counts (old files, missing external tilesets) cover every later gid.
    if (found->tileCount > 0 &&
        gid >= std::uint32_t(found->firstGid) + std::uint32_t(found->tileCount))
        return nullptr;
    return found;
}

}  // namespace engine
