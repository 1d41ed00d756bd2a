// Image: PNG and JPEG decoding, and refusal of bad, truncated and oversized data.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/resources/Image.h"
#include "engine/resources/ScratchDir.h"

using engine::Image;

namespace {

// Decodes sample pictures and damaged data with Image, and checks sizes, pixels and refusals.
// bytesOf() loads a file from the test data folder, and the tests hand its bytes to
// initWithImageData(), which returns false and leaves the image empty when it cannot use them.
// Decoded pixels are four bytes each, in the order red, green, blue, alpha.
std::string imagePath(const std::string& name) {
    return std::string(QUENLAR_TEST_DATA) + "/resources/images/" + name;
}

std::vector<std::uint8_t> bytesOf(const std::string& name) {
    std::string s = testutil::readText(imagePath(name));
    return {s.begin(), s.end()};
}

TEST(Image, DecodesPngPixelsTopRowFirst) {
    auto png = bytesOf("rgba4x2.png");
    Image image;
    ASSERT_TRUE(image.initWithImageData(png.data(), png.size()));
    EXPECT_EQ(image.width(), 4);
    EXPECT_EQ(image.height(), 2);
    // 4 x 2 pixels x 4 bytes = 32 values. The first 16 are the top row: red, green, blue, white.
    const std::vector<std::uint8_t> expected = {255, 0,   0,   255, 0,   255, 0, 255, 0,   0,   255,
                                                255, 255, 255, 255, 255, 0,   0, 0,   0,   128, 128,
                                                128, 128, 255, 255, 0,   255, 0, 255, 255, 255};
    EXPECT_EQ(image.rgba(), expected);
}

TEST(Image, RgbPngGetsOpaqueAlpha) {
    auto png = bytesOf("rgb3x1.png");
    Image image;
    ASSERT_TRUE(image.initWithImageData(png.data(), png.size()));
    // Nine colour bytes become twelve: 255 is inserted as alpha after each group of three.
    EXPECT_EQ(image.rgba(),
              (std::vector<std::uint8_t>{10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255}));
}

TEST(Image, DecodesJpeg) {
    auto jpg = bytesOf("orange16x8.jpg");
    Image image;
    ASSERT_TRUE(image.initWithImageData(jpg.data(), jpg.size()));
    ASSERT_EQ(image.width(), 16);
    ASSERT_EQ(image.height(), 8);
    const auto& px = image.rgba();
    // JPEG is lossy, so colours may be off by up to 6. It stores no alpha, so that byte must be
    // exactly 255.
    EXPECT_NEAR(px[0], 200, 6);
    EXPECT_NEAR(px[1], 100, 6);
    EXPECT_NEAR(px[2], 50, 6);
    EXPECT_EQ(px[3], 255);
}

TEST(Image, BadDataIsLoggedAndRefused) {
    auto gradient = bytesOf("gradient64.png");
    // Keeps the first n bytes, and n must not exceed the file's size. A PNG signature takes 8
    // bytes and the header chunk 25 more, so cut(33) ends exactly where the header does.
    auto cut = [&](std::size_t n) {
        return std::vector<std::uint8_t>(gradient.begin(), gradient.begin() + n);
    };
    // The huge picture would need 100000 x 100000 x 4 bytes, or 40 GB, so it has to be refused on
    // what its header claims.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", bytesOf("not-an-image.png")},
        {"signature only", cut(8)},
        {"header only", cut(33)},
        {"cut in the pixel data", cut(gradient.size() / 2)},
        {"claims 100000x100000", bytesOf("huge-header.png")},
        {"zero width", bytesOf("zero-width.png")},
        {"jpeg marker only", {0xFF, 0xD8, 0xFF}},
        {"jpeg cut in half",
         [] {
             auto j = bytesOf("orange16x8.jpg");
             j.resize(j.size() / 2);
             return j;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so a message from an earlier one cannot satisfy the check
        // below.
        engine::LogCapture logs;
        Image image;
        EXPECT_FALSE(image.initWithImageData(c.bytes.data(), c.bytes.size()));
        EXPECT_TRUE(image.empty());
        // Some cases have a readable header and fail only later; the size read from it must not
        // remain in the image.
        EXPECT_EQ(image.width(), 0);
        EXPECT_TRUE(logs.contains("Image: "));
    }
    Image image;
    // A null pointer is refused even when the length claims there is data.
    EXPECT_FALSE(image.initWithImageData(nullptr, 10));
}

// Inputs that broke the previous decoder's memory or arithmetic.
TEST(Image, FuzzFoundInputs) {
    auto regression = [](const std::string& name) {
        std::string s = testutil::readText(std::string(QUENLAR_TEST_DATA) +
                                           "/fuzz-regressions/image/" + name);
        return std::vector<std::uint8_t>(s.begin(), s.end());
    };
    {
        SCOPED_TRACE("a Huffman table of more than 256 codes, read by the size probe");
        auto jpg = regression("jpeg-huffman-over-256-codes.jpg");
        // Makes sure that the sample was really loaded: an empty read would be refused as well,
        // and the test would pass for the wrong reason.
        ASSERT_EQ(jpg.size(), 9u);
        Image image;
        EXPECT_FALSE(image.initWithImageData(jpg.data(), jpg.size()));
    }
    {
        SCOPED_TRACE("an empty IDAT chunk before the data");
        auto png = regression("png-empty-first-idat.png");
        Image image;
        // This file is valid and must decode: an empty data chunk does not mean that the pixel
        // data has ended.
        ASSERT_TRUE(image.initWithImageData(png.data(), png.size()));
        EXPECT_EQ(image.rgba(), (std::vector<std::uint8_t>{0x11, 0x22, 0x33, 0x44}));
    }
}

TEST(Image, RawRgbaMustMatchItsSize) {
    Image image;
    // 2 x 1 pixels need 8 bytes, which is what is given; 2 x 2 would need 16. A negative width is
    // refused as well.
    EXPECT_TRUE(image.initWithRGBA(2, 1, std::vector<std::uint8_t>(8, 7)));
    EXPECT_FALSE(image.initWithRGBA(2, 2, std::vector<std::uint8_t>(8, 7)));
    EXPECT_FALSE(image.initWithRGBA(-1, 2, {}));
}

}  // namespace
