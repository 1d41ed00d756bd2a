// PngRowReader: bands of rows exactly as the whole-image decoder gives them, other kinds of PNG
// left to that decoder, and damage found part way.
#include <gtest/gtest.h>

#include "engine/resources/ImageDecoder.h"
#include "engine/resources/PngRowReader.h"
#include "engine/resources/ScratchDir.h"

using engine::PngRowReader;

namespace {

// Compares band-by-band PNG reading with the whole-image decoder, then checks refusal at open and
// failure part way. Test images are read into memory and handed to a reader, which must be opened
// before any rows are asked for. readAll then drives it from its own row count until the full
// height is reached or a band fails.
std::vector<std::uint8_t> bytesOf(const std::string& name) {
    std::string s =
        testutil::readText(std::string(QUENLAR_TEST_DATA) + "/resources/images/" + name);
    return {s.begin(), s.end()};
}

// Reads every row in bands of the given height; false (with why) when a band fails.
bool readAll(PngRowReader& reader, int bandRows, std::vector<std::uint8_t>& rgba,
             std::string& why) {
    const std::size_t stride = std::size_t(reader.width()) * 4;
    rgba.assign(stride * std::size_t(reader.height()), 0);
    while (reader.rowsRead() < reader.height()) {
        const int at = reader.rowsRead();
        // The reader's row count from before the call gives the band's place in the buffer: with
        // bands of 7, the third lands at row 14.
        if (!reader.readRows(rgba.data() + stride * std::size_t(at), bandRows, why)) return false;
    }
    return true;
}

TEST(PngRowReader, BandsGiveWhatTheWholeDecoderGives) {
    for (const char* name : {"pattern640x480.png", "gradient64.png", "rgba4x2.png"}) {
        const auto png = bytesOf(name);
        engine::DecodedImage whole;
        std::string why;
        ASSERT_TRUE(engine::decodePng(png.data(), png.size(), whole, why)) << name;
        // Seven divides none of the heights: 480 rows make 68 full bands and one of 4. A band of
        // 1000 exceeds every image, and the buffer has no spare rows, so the reader must stop at
        // the last one.
        for (int bandRows : {1, 7, whole.height, 1000}) {
            PngRowReader reader;
            ASSERT_TRUE(reader.open(png.data(), png.size(), why)) << name << ": " << why;
            EXPECT_EQ(reader.width(), whole.width);
            EXPECT_EQ(reader.height(), whole.height);
            std::vector<std::uint8_t> rgba;
            ASSERT_TRUE(readAll(reader, bandRows, rgba, why)) << name << ": " << why;
            EXPECT_EQ(rgba, whole.rgba) << name << " in bands of " << bandRows;
            EXPECT_TRUE(reader.readRows(rgba.data(), 1, why)) << "nothing left is no error";
        }
    }
}

TEST(PngRowReader, LeavesOtherKindsToTheWholeDecoder) {
    for (const char* name : {"rgb3x1.png", "gamma2x2.png", "deep2x2.png", "orange16x8.jpg",
                             "not-an-image.png", "huge-header.png", "zero-width.png"}) {
        const auto bytes = bytesOf(name);
        PngRowReader reader;
        std::string why;
        EXPECT_FALSE(reader.open(bytes.data(), bytes.size(), why)) << name;
        EXPECT_FALSE(why.empty()) << name;
        std::vector<std::uint8_t> row(64);
        EXPECT_FALSE(reader.readRows(row.data(), 1, why)) << name << " is not open";
    }
}

TEST(PngRowReader, DamageFailsPartWayWithAReason) {
    const auto png = bytesOf("pattern640x480.png");
    // Half the file keeps the header at its front, so open still succeeds and the damage shows
    // only while rows are read.
    auto cut = png;
    cut.resize(png.size() / 2);
    auto flipped = png;
    flipped[png.size() / 2] ^= 0x5a;  // inside the compressed rows: a bad stream or checksum
    for (const auto* damaged : {&cut, &flipped}) {
        PngRowReader reader;
        std::string why;
        ASSERT_TRUE(reader.open(damaged->data(), damaged->size(), why)) << why;
        std::vector<std::uint8_t> rgba;
        EXPECT_FALSE(readAll(reader, 16, rgba, why));
        EXPECT_FALSE(why.empty());
        EXPECT_LT(reader.rowsRead(), reader.height());
        std::string again;
        // A failed reader must not resume: asking again for a single row fails too.
        EXPECT_FALSE(reader.readRows(rgba.data(), 1, again)) << "stays failed";
    }
}

}  // namespace
