// PlistReader: every element type, and refusal of malformed plists.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/resources/Codec.h"
#include "engine/resources/PlistReader.h"

using engine::PlistReader;
using engine::Value;
using engine::ValueMap;

namespace {

// Checks plist parsing from both sides: a file with many element types must come back with the
// right Value types, and malformed text must give a null Value plus a logged reason. Inline texts
// go through parseText, which passes the string's bytes and length on unchanged, so empty and
// oversized input reaches the parser as it is. The last test covers the base64 and inflate helpers
// on good, damaged and oversized data.
Value parseText(const std::string& text) {
    return PlistReader::parse(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

TEST(PlistReader, ReadsEveryType) {
    ValueMap m =
        PlistReader::readMapFile(std::string(QUENLAR_TEST_DATA) + "/resources/plist/types.plist");
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m["name"].asString(), "star & spark");
    EXPECT_EQ(m["count"].getType(), Value::Type::Int);
    EXPECT_EQ(m["count"].asInt(), -42);
    // 4294967296 is 2 to the power 32, past a 32-bit int, so the value must arrive as a Double,
    // which holds it exactly.
    EXPECT_EQ(m["big"].getType(), Value::Type::Double);
    EXPECT_DOUBLE_EQ(m["big"].asDouble(), 4294967296.0);
    EXPECT_DOUBLE_EQ(m["rate"].asDouble(), 0.25);
    EXPECT_DOUBLE_EQ(m["exp"].asDouble(), -150.0);
    EXPECT_EQ(m["on"].getType(), Value::Type::Bool);
    EXPECT_TRUE(m["on"].asBool());
    EXPECT_FALSE(m["off"].asBool());
    EXPECT_EQ(m["when"].asString(), "2024-05-01T10:00:00Z");
    EXPECT_EQ(m["blob"].asString(), "Hello");
    EXPECT_EQ(m["empty"].getType(), Value::Type::String);
    const auto& list = m["list"].asValueVector();
    // Stops the test here on a short list, since the lines below index up to list[3].
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asString(), "two");
    EXPECT_DOUBLE_EQ(list[2].asValueVector().at(0).asDouble(), 3.5);
    EXPECT_TRUE(engine::valueAt(list[3].asValueMap(), "k").asBool());
}

TEST(PlistReader, ArrayRoot) {
    Value v = parseText("<plist><array><integer>7</integer></array></plist>");
    ASSERT_EQ(v.getType(), Value::Type::Vector);
    EXPECT_EQ(v.asValueVector().at(0).asInt(), 7);
    // The text is 23 bytes long without its terminator: 7 for the opening tag, 8 for the array, 8
    // for the closing tag. A root that is not a dict gives parseMap's callers an empty map.
    EXPECT_TRUE(
        PlistReader::parseMap(reinterpret_cast<const std::uint8_t*>("<plist><array/></plist>"), 23)
            .empty());
}

TEST(PlistReader, MalformedInputIsRefused) {
    // The 200 opening and closing tags balance, so the XML is well formed and only the nesting
    // limit can refuse it.
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "<array>";
    for (int i = 0; i < 200; ++i) deep += "</array>";
    const std::string good = "<plist><dict><key>a</key><integer>1</integer></dict></plist>";
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"empty", "", "empty input"},
        {"not xml", "frames = {}", "XML error"},
        {"truncated", good.substr(0, good.size() / 2), "XML error"},
        {"other root", "<dict><key>a</key><true/></dict>", "no <plist>"},
        {"empty plist", "<plist></plist>", "is empty"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>", "has no value"},
        {"value without key", "<plist><dict><integer>1</integer></dict></plist>", "expected <key>"},
        {"word as integer", "<plist><dict><key>a</key><integer>ten</integer></dict></plist>",
         "bad integer"},
        {"empty integer", "<plist><dict><key>a</key><integer/></dict></plist>", "bad integer"},
        {"word as real", "<plist><dict><key>a</key><real>1.5x</real></dict></plist>", "bad real"},
        {"bad base64", "<plist><dict><key>a</key><data>@@@@</data></dict></plist>", "bad base64"},
        {"unknown element", "<plist><dict><key>a</key><blob/></dict></plist>", "unknown element"},
        {"nested too deep", "<plist>" + deep + "</plist>", "nesting deeper"},
        {"huge", std::string(PlistReader::kMaxSize + 1, ' '), "more than a plist may hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so that a message logged by an earlier case cannot satisfy
        // this one.
        engine::LogCapture logs;
        EXPECT_TRUE(parseText(c.text).isNull());
        EXPECT_TRUE(logs.contains(c.logged));
    }
    EXPECT_TRUE(PlistReader::readFile("/no/such/file.plist").isNull());
}

TEST(Codec, Base64AndInflate) {
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(engine::base64Decode("SGVsbG8sIHdvcmxkIQ==", out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "Hello, world!");
    // Empty text is valid base64. The buffer still holds the 13 bytes of the previous call, so the
    // next check proves that decoding replaces its contents.
    EXPECT_TRUE(engine::base64Decode("", out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(engine::base64Decode("SGVs*G8=", out));
    EXPECT_FALSE(engine::base64Decode("SG=Vs", out));
    // The zlib form of "abcabcabc".
    const std::uint8_t zlibData[] = {120, 156, 75, 76, 74, 78, 4, 35, 0, 17, 61, 3, 115};
    ASSERT_TRUE(engine::looksCompressed(zlibData, sizeof zlibData));
    ASSERT_TRUE(engine::inflateBytes(zlibData, sizeof zlibData, 100, out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "abcabcabc");
    EXPECT_FALSE(engine::inflateBytes(zlibData, sizeof zlibData, 4, out));        // over the cap
    // A zlib stream ends in a four-byte checksum, so dropping five bytes also takes the last byte
    // of the compressed data.
    EXPECT_FALSE(engine::inflateBytes(zlibData, sizeof zlibData - 5, 100, out));  // truncated
    EXPECT_TRUE(out.empty());
}

}  // namespace
