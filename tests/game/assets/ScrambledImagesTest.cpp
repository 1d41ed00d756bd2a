// The scrambled form: its own inverse, only even offsets of the prefix, and every scrambled
// file of res/ decodes after unscrambling and not before, while plain images decode as they are.
#include <gtest/gtest.h>

#include "game/assets/ResFiles.h"
#include "game/platform/Scramble.h"

using namespace restest;

namespace {

// Checks the scrambling on made-up data first and then on the generated images. The same call
// scrambles and restores, so the file tests read a fresh buffer, apply it at most once and then
// decode.
TEST(Scramble, InvertsEvenOffsetsOfThePrefixOnly) {
    const std::size_t n = kScramblePrefixLength;
    // The sizes sit around the edges: empty, a single byte, and one below, at and above the prefix
    // length.
    struct Case {
        std::size_t size;
    } cases[] = {{0}, {1}, {7}, {n - 1}, {n}, {n + 1}, {3 * n}};
    for (const auto& c : cases) {
        std::vector<unsigned char> data(c.size);
        for (std::size_t i = 0; i < c.size; ++i) data[i] = static_cast<unsigned char>(i * 37 + 11);
        std::vector<unsigned char> original = data;
        scrambleInPlace(data.data(), data.size());
        for (std::size_t i = 0; i < c.size; ++i) {
            // Offset 0 holds 11 and must become 244, while offset 1 keeps its 48.
            bool flipped = i % 2 == 0 && i < n;
            EXPECT_EQ(data[i], flipped ? static_cast<unsigned char>(~original[i]) : original[i])
                << "size " << c.size << " offset " << i;
        }
        scrambleInPlace(data.data(), data.size());
        EXPECT_EQ(data, original) << "size " << c.size;
    }
}

TEST(ScrambledFiles, DecodeOnlyAfterUnscrambling) {
    std::vector<std::string> scrambled = {"menuBk.jpg", "gamebk.jpg"};
    for (const auto& s : kSheets) scrambled.push_back(s + ".png");
    for (const auto& name : scrambled) {
        std::vector<std::uint8_t> bytes = readBytes(resDir() + "/" + name);
        // A missing file reads as empty and would pass the check that it does not decode, so the
        // size is asserted first.
        ASSERT_GT(bytes.size(), static_cast<std::size_t>(kScramblePrefixLength)) << name;
        int w = 0, h = 0;
        EXPECT_FALSE(decodeImage(bytes, w, h)) << name << " decodes while scrambled";
        scrambleInPlace(bytes.data(), bytes.size());
        ASSERT_TRUE(decodeImage(bytes, w, h)) << name << " does not decode after unscrambling";
        EXPECT_GT(w, 0);
    }
}

TEST(ScrambledFiles, ManifestMarksExactlyTheScrambledOnes) {
    for (const auto& r : readManifest(std::string(QUENLAR_BINARY_DIR) + "/assets-manifest.tsv")) {
        if (r.kind != "png" && r.kind != "jpg" && r.kind != "sheet") continue;
        std::vector<std::uint8_t> bytes = readBytes(resDir() + "/" + r.name);
        // Both kinds of wrong mark show up: a scrambled image marked plain stays scrambled, and a
        // plain one marked scrambled gets scrambled here, so decoding fails.
        bool isScrambled = r.location == "file, scrambled";
        if (isScrambled) scrambleInPlace(bytes.data(), bytes.size());
        int w = 0, h = 0;
        ASSERT_TRUE(decodeImage(bytes, w, h)) << r.name;
        EXPECT_EQ(w, r.width) << r.name;
        EXPECT_EQ(h, r.height) << r.name;
    }
}

}  // namespace
