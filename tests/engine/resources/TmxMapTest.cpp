// TmxMap: every tile encoding gives the same gids; object groups, tilesets and bad maps.
#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/base/Log.h"
#include "engine/resources/Codec.h"
#include "engine/resources/TmxMap.h"

using namespace engine;

namespace {

// Drives TmxMap through load() on fixture files and parse() on XML text built here, judging it by
// the map returned and the messages logged. The csv fixture is the yardstick for the other tile
// encodings. Text from mapWith() and zlibOf() shows that damage to the map's structure gives a
// null map plus a message naming the fault, while lesser problems cost just the bad part. A
// LogCapture has to exist before the load whose messages it is asked about.
const std::string kTmx = std::string(QUENLAR_TEST_DATA) + "/resources/tmx/";

TEST(TmxMap, EveryEncodingGivesTheSameGids) {
    auto reference = TmxMap::load(kTmx + "level-csv.tmx");
    ASSERT_NE(reference, nullptr);
    const TmxLayer* heng = reference->getLayer("heng");
    const TmxLayer* shu = reference->getLayer("shu");
    ASSERT_NE(heng, nullptr);
    ASSERT_NE(shu, nullptr);
    // Spot checks against the generator: row 0 is the top map row.
    EXPECT_EQ(heng->getTileGIDAt(2, 22), 24u);
    EXPECT_EQ(heng->getTileGIDAt(3, 24), 25u);
    EXPECT_EQ(heng->getTileGIDAt(5, 24), 32u);  // stored with the horizontal flip bit
    EXPECT_EQ(heng->getTileFlagsAt(5, 24), kTmxFlipHorizontal);
    EXPECT_EQ(shu->getTileGIDAt(4, 26), 35u);
    EXPECT_EQ(shu->getTileFlagsAt(4, 26), kTmxFlipVertical);
    EXPECT_EQ(shu->getTileGIDAt(0, 0), 37u);
    EXPECT_EQ(heng->getTileGIDAt(0, 0), 0u);
    // The map is 9 columns wide, so valid columns are 0 to 8 and 9 is the first one past the edge.
    // Outside positions give 0, the same as an empty cell, not an error.
    EXPECT_EQ(heng->getTileGIDAt(9, 0), 0u);  // outside the layer
    EXPECT_EQ(heng->getTileGIDAt(0, -1), 0u);
    // Comparing whole gids vectors carries the checks made on the csv cells over to each cell of
    // these four files.
    for (const char* enc : {"xml", "base64", "zlib", "gzip"}) {
        SCOPED_TRACE(enc);
        auto map = TmxMap::load(kTmx + "level-" + enc + ".tmx");
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getLayer("heng")->gids, heng->gids);
        EXPECT_EQ(map->getLayer("shu")->gids, shu->gids);
    }
}

TEST(TmxMap, MapTilesetsAndProperties) {
    auto map = TmxMap::load(kTmx + "level-zlib.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->width, 9);
    EXPECT_EQ(map->height, 27);
    EXPECT_EQ(map->getTileSize(), Size(32, 32));
    EXPECT_EQ(map->heightInPixels(), 864);
    EXPECT_EQ(valueAt(map->properties, "level").asInt(), 1);
    ASSERT_EQ(map->tilesets.size(), 2u);
    EXPECT_EQ(map->tilesets[0].name, "lines");
    EXPECT_EQ(map->tilesets[0].tileCount, 36);
    EXPECT_EQ(map->tilesets[1].firstGid, 37);
    EXPECT_EQ(map->tilesets[1].name, "extra");  // read from extra.tsx
    EXPECT_EQ(map->tilesets[1].image, "extra.png");
    // The result is compared by address, so it must point into the map's own tilesets. The first
    // tileset's 36 tiles end at gid 36 and the second runs from 37 to 40, which makes 41 the first
    // gid that no tileset owns.
    EXPECT_EQ(map->tilesetForGid(36), &map->tilesets[0]);
    EXPECT_EQ(map->tilesetForGid(40), &map->tilesets[1]);
    EXPECT_EQ(map->tilesetForGid(41), nullptr);
    ASSERT_EQ(map->order.size(), 5u);
    EXPECT_FALSE(map->order[0].isObjectGroup);
    EXPECT_TRUE(map->order[2].isObjectGroup);
    EXPECT_EQ(map->getLayer("nope"), nullptr);
    EXPECT_EQ(map->getObjectGroup("nope"), nullptr);
}

TEST(TmxMap, ObjectsAsTheGameReadsThem) {
    LogCapture logs;
    auto map = TmxMap::load(kTmx + "level-csv.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(logs.contains("object 2 \"noPoints\": polyline has no points"));

    const TmxObjectGroup* obj = map->getObjectGroup("obj");
    ASSERT_NE(obj, nullptr);
    ValueVector paths = obj->getObjects();
    ASSERT_EQ(paths.size(), 2u);
    const ValueMap& path = paths[0].asValueMap();
    EXPECT_EQ(valueAt(path, "name").asString(), "path");
    EXPECT_FLOAT_EQ(valueAt(path, "x").asFloat(), 80);
    // The file counts y down from the top edge, and getObjects() turns it over: 720 from the top
    // of an 864 pixel map becomes 144 from the bottom.
    EXPECT_FLOAT_EQ(valueAt(path, "y").asFloat(), 864 - 720);  // up from the bottom
    const ValueVector& pts = valueAt(path, "polylinePoints").asValueVector();
    ASSERT_EQ(pts.size(), 5u);
    EXPECT_FLOAT_EQ(valueAt(pts[3].asValueMap(), "x").asFloat(), 64);
    EXPECT_FLOAT_EQ(valueAt(pts[3].asValueMap(), "y").asFloat(), -32);  // as written
    // The game's cell of point 3: (int(x + px) / 32, int(y - py) / 32).
    EXPECT_EQ(int(80 + 64) / 32, 4);
    // Points are offsets that keep the file's downward sign, unlike the object's own y, so they
    // are subtracted: 144 - (-32) is 176, and 176 / 32 cuts down to row 5. Adding would give 112
    // and row 3.
    EXPECT_EQ(int(valueAt(path, "y").asFloat() - valueAt(pts[3].asValueMap(), "y").asFloat()) / 32,
              5);
    EXPECT_TRUE(valueAt(paths[1].asValueMap(), "polylinePoints").asValueVector().empty());

    const TmxObjectGroup* hide = map->getObjectGroup("objhide");
    ASSERT_NE(hide, nullptr);
    const TmxObject* pic = hide->getObject("pic");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->id, 3);
    EXPECT_EQ(pic->type, "hidden");
    EXPECT_FLOAT_EQ(pic->x, 64.5f);
    EXPECT_FLOAT_EQ(pic->y, 800);
    // 864 - 800 leaves 64, and a further 32 comes off to give 32. The polyline above had nothing
    // more taken off its 144.
    EXPECT_FLOAT_EQ(map->objectYFromBottom(*pic), 864 - 800 - 32);
    EXPECT_EQ(valueAt(pic->properties, "count").getType(), Value::Type::Int);
    EXPECT_EQ(valueAt(pic->properties, "count").asInt(), 3);
    EXPECT_EQ(valueAt(pic->properties, "scale").getType(), Value::Type::Double);
    EXPECT_NEAR(valueAt(pic->properties, "scale").asDouble(), 0.47, 1e-6);
    EXPECT_EQ(valueAt(pic->properties, "shown").getType(), Value::Type::Bool);
    EXPECT_TRUE(valueAt(pic->properties, "shown").asBool());
    EXPECT_EQ(valueAt(pic->properties, "note").asString(), "two\nlines");
    ValueVector hidden = hide->getObjects();
    // A custom property called "name" wins over the object's name attribute.
    EXPECT_EQ(valueAt(hidden[0].asValueMap(), "name").asString(), "hideimg1");
    EXPECT_FLOAT_EQ(valueAt(hidden[0].asValueMap(), "y").asFloat(), 864 - 800 - 32);
    const TmxObject* zone = hide->getObject("zone");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->shape, TmxObject::Shape::Polygon);
    EXPECT_EQ(valueAt(hidden[1].asValueMap(), "points").asValueVector().size(), 3u);

    ValueVector help = map->getObjectGroup("objhelp")->getObjects();
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(valueAt(help[0].asValueMap(), "HelpFileName").asString(), "help1.png");
}

// Returns Base64 text of a zlib stream that unpacks to the given number of zero bytes. Zeros
// shrink about a thousandfold, so the 50 MiB used below become roughly 50 KB of compressed data
// and the map text stays small.
std::string zlibOf(std::size_t zeros) {
    std::vector<std::uint8_t> raw(zeros, 0);
    // len goes in as the buffer's capacity and comes back as the bytes written, which is why out
    // is cut to it afterwards.
    uLongf len = compressBound(raw.size());
    std::vector<std::uint8_t> out(len);
    compress(out.data(), &len, raw.data(), raw.size());
    out.resize(len);
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string b64;
    for (std::size_t i = 0; i < out.size(); i += 3) {
        // Packs three bytes into 24 bits, counting bytes past the end as 0, and then cuts them
        // into four 6-bit indexes. Bytes 1, 0, 0 give n = 65536 and the indexes 0, 16, 0, 0, which
        // spell "AQAA".
        std::uint32_t n = out[i] << 16 | (i + 1 < out.size() ? out[i + 1] << 8 : 0) |
                          (i + 2 < out.size() ? out[i + 2] : 0);
        b64 += abc[n >> 18 & 63];
        b64 += abc[n >> 12 & 63];
        b64 += i + 1 < out.size() ? abc[n >> 6 & 63] : '=';
        b64 += i + 2 < out.size() ? abc[n & 63] : '=';
    }
    return b64;
}

// Wraps body in an orthogonal map with one tileset covering gids 1 to 4. With the default size of
// 3x2, a layer that gives no size of its own needs exactly 6 tiles; attrs replaces that size.
std::string mapWith(const std::string& body,
                    const std::string& attrs = "width=\"3\" height=\"2\"") {
    return "<map orientation=\"orthogonal\" " + attrs + " tilewidth=\"32\" tileheight=\"32\">" +
           "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\" "
           "tilecount=\"4\"/>" +
           body + "</map>";
}

TEST(TmxMap, BadMapsAreRefused) {
    // Six tiles with gids inside the tileset, so it must load. That shows the refusals of wrapped
    // maps below do not come from the wrapper.
    const std::string good =
        mapWith("<layer name=\"a\"><data encoding=\"csv\">1,2,3,4,0,0</data></layer>");
    ASSERT_NE(TmxMap::parse(good, ""), nullptr);
    // logged is a piece of the message that must appear, so a map refused for a different reason
    // fails its case. Cutting 20 characters from good stops inside the closing data tag.
    // 4294967296 is 2^32, one more than 32 bits hold, and 65536 x 65536 tiles is that same number.
    // The bomb unpacks to 50 MiB where six 4-byte gids need 24 bytes.
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"empty", "", "empty map"},
        {"truncated", good.substr(0, good.size() - 20), "XML error"},
        {"not a map", "<tileset/>", "no <map>"},
        {"isometric",
         "<map orientation=\"isometric\" width=\"1\" height=\"1\" tilewidth=\"1\" "
         "tileheight=\"1\"/>",
         "orthogonal only"},
        {"infinite",
         "<map infinite=\"1\" width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\"/>",
         "infinite"},
        {"width is a word", mapWith("", "width=\"nine\" height=\"2\""), "width=\"nine\""},
        {"negative height", mapWith("", "width=\"3\" height=\"-2\""), "height=\"-2\""},
        {"too few tiles",
         mapWith("<layer name=\"a\"><data encoding=\"csv\">1,2,3,4,0</data></layer>"),
         "layer \"a\" holds 5 tiles, expected 3x2 = 6"},
        {"too many tiles",
         mapWith("<layer name=\"a\"><data encoding=\"csv\">1,2,3,4,0,0,1</data></layer>"),
         "more than 6 tiles"},
        {"bad csv value",
         mapWith("<layer name=\"a\"><data encoding=\"csv\">1,x,3,4,0,0</data></layer>"),
         "bad tile value"},
        {"negative csv value",
         mapWith("<layer name=\"a\"><data encoding=\"csv\">1,-2,3,4,0,0</data></layer>"),
         "bad tile value"},
        {"gid over 32 bits",
         mapWith("<layer name=\"a\"><data encoding=\"csv\">1,4294967296,3,4,0,0</data></layer>"),
         "bad tile value"},
        {"bad xml gid", mapWith("<layer name=\"a\"><data><tile gid=\"a\"/></data></layer>"),
         "is not a tile id"},
        {"no data", mapWith("<layer name=\"a\"/>"), "has no <data>"},
        {"bad base64", mapWith("<layer name=\"a\"><data encoding=\"base64\">!!!!</data></layer>"),
         "does not decode"},
        {"short base64",
         mapWith("<layer name=\"a\"><data encoding=\"base64\">AQAAAA==</data></layer>"),
         "holds 1 tiles"},
        {"corrupt zlib",
         mapWith("<layer name=\"a\"><data encoding=\"base64\" "
                 "compression=\"zlib\">eJzLSM3JyQcABiwCFQ==AAAA</data></layer>"),
         "does not decode"},
        {"not zlib",
         mapWith("<layer name=\"a\"><data encoding=\"base64\" "
                 "compression=\"zlib\">AQAAAAIAAAA=</data></layer>"),
         "corrupt, truncated or too large"},
        {"zlib bomb",
         mapWith("<layer name=\"a\"><data encoding=\"base64\" compression=\"zlib\">" +
                 zlibOf(50 * 1024 * 1024) + "</data></layer>"),
         "too large"},
        {"zstd",
         mapWith("<layer name=\"a\"><data encoding=\"base64\" "
                 "compression=\"zstd\">AAAA</data></layer>"),
         "not supported"},
        {"huge layer",
         mapWith("<layer name=\"a\" width=\"65536\" height=\"65536\"><data/></layer>"),
         "too large"},
        {"chunks", mapWith("<layer name=\"a\"><data encoding=\"csv\"><chunk/></data></layer>"),
         "chunks"},
        {"bad object x",
         mapWith("<objectgroup name=\"o\"><object id=\"1\" x=\"ten\"/></objectgroup>"),
         "object 1 \"\": <object> x=\"ten\""},
        {"bad firstgid",
         "<map width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\"><tileset "
         "firstgid=\"0\"/></map>",
         "firstgid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture per case keeps one case's message from satisfying the next. When the
        // check fails, the last logged line is printed to show what was said instead.
        LogCapture logs;
        EXPECT_EQ(TmxMap::parse(c.text, ""), nullptr);
        EXPECT_TRUE(logs.contains(c.logged)) << (logs.lines().empty() ? "" : logs.lines().back());
    }
    LogCapture logs;
    EXPECT_EQ(TmxMap::load(kTmx + "absent.tmx"), nullptr);
    EXPECT_TRUE(logs.contains("map not found"));
}

// Inputs the fuzzers found: arithmetic past int on a wide tileset image, a point at 1e30.
TEST(TmxMap, FuzzFoundMaps) {
    const std::string dir = std::string(QUENLAR_TEST_DATA) + "/fuzz-regressions/tmx/";
    {
        // The sum in the column count, 2147483647 + 2, does not fit an int, so it has to be worked
        // out in a wider type. 2147483649 / 34 is 63161283 with 27 left over, and the remainder
        // makes no column.
        auto map = TmxMap::load(dir + "tileset-image-width-int-max.tmx");
        ASSERT_NE(map, nullptr);
        // (2147483647 + 2) / 34 columns, one row.
        EXPECT_EQ(map->tilesets.at(0).tileCount, 63161283);
    }
    {
        LogCapture logs;
        auto map = TmxMap::load(dir + "polyline-point-1e30.tmx");
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(logs.contains("bad points"));
        EXPECT_TRUE(map->getObjectGroup("obj")->objects.at(0).points.empty());
    }
}

TEST(TmxMap, RecoverableProblemsAreLoggedAndTheMapLoads) {
    LogCapture logs;
    // The tilesets cover gids 1 to 4, an unknown number from 5, and 9 to 10, so the layer's 11 is
    // the first gid past them. The map names no orientation and is still accepted.
    auto map = TmxMap::parse(
        "<map width=\"2\" height=\"1\" tilewidth=\"32\" tileheight=\"32\">"
        "<tileset firstgid=\"1\" name=\"t\" tilecount=\"4\"/>"
        "<tileset firstgid=\"5\" source=\"gone.tsx\"/>"
        "<tileset firstgid=\"9\" name=\"u\" tilecount=\"2\"/>"
        "<layer name=\"a\"><data encoding=\"csv\">11,3</data></layer>"
        "<objectgroup name=\"o\"><object id=\"1\"><polyline points=\"0,0 x\"/>"
        "<properties><property name=\"n\" type=\"int\" value=\"1.5\"/>"
        "<property name=\"b\" type=\"bool\" value=\"maybe\"/></properties></object></objectgroup>"
        "</map>",
        kTmx);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(logs.contains("external tileset gone.tsx (firstgid 5) cannot be read"));
    EXPECT_TRUE(map->tilesets[1].missing);
    EXPECT_TRUE(logs.contains("layer \"a\": 1 tiles have a gid beyond every tileset (e.g. 11)"));
    EXPECT_EQ(map->getLayer("a")->getTileGIDAt(0, 0), 11u);  // kept as written
    EXPECT_TRUE(logs.contains("bad points"));
    EXPECT_TRUE(logs.contains("int property \"n\" has value \"1.5\"; skipped"));
    EXPECT_TRUE(logs.contains("bool property \"b\""));
    const TmxObject& o = map->getObjectGroup("o")->objects.at(0);
    // "0,0" is a good point, but the "x" after it spoils the list and no points are kept. Likewise
    // "1.5" is not an int and "maybe" is not a bool, so both properties are dropped rather than
    // stored with a made-up value.
    EXPECT_TRUE(o.points.empty());
    EXPECT_TRUE(o.properties.empty());
}

}  // namespace
