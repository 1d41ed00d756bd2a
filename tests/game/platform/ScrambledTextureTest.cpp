// Scrambled sheets: the byte transform, the synchronous decode and the asynchronous loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/resources/LoaderWait.h"
#include "engine/resources/ScratchDir.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "game/platform/MyClass.h"
#include "game/platform/Scramble.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Covers image files whose leading bytes are scrambled, from the byte transform up to textures and
// sprite frames. The transform undoes itself, so the tests make their input by applying it to
// plain fixtures and then compare decoded pixels with those of the plain file. The synchronous
// decode returns an uncached texture, while the asynchronous loader answers through callbacks
// during main loop frames and caches by full path. Textures and pending objects are shared state
// that the fixture clears after each test.
std::string fixture(const char* name) {
    return std::string(QUENLAR_TEST_DATA) + "/platform/" + name;
}

Bytes readBytes(const std::string& path) {
    std::string text = testutil::readText(path);
    return Bytes(text.begin(), text.end());
}

// The check is an EXPECT because gtest's ASSERT macros return without a value and cannot be used
// in a function that returns one.
Bytes decodedPixels(const Bytes& png) {
    engine::Image image;
    EXPECT_TRUE(image.initWithImageData(png.data(), png.size()));
    return image.rgba();
}

class ScrambledTextureTest : public ::testing::Test {
protected:
    // Writes a scrambled copy of a fixture into the scratch dir; returns its absolute path.
    std::string scrambledCopy(const char* name, size_t keep = SIZE_MAX) {
        Bytes bytes = readBytes(fixture(name));
        // The default of SIZE_MAX is never below the file size, so the whole file is kept. Smaller
        // values give a correctly scrambled but incomplete image, so a failure comes from the
        // missing data and not from the scrambling.
        if (keep < bytes.size()) bytes.resize(keep);
        scrambleInPlace(bytes.data(), bytes.size());
        std::string path = dir.file(std::string("s_") + name);
        dir.write("s_" + std::string(name), std::string(bytes.begin(), bytes.end()));
        return path;
    }
    void TearDown() override {
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::Director::getInstance()->reset();
        // The pool is drained last so that objects handed to it by the test or by the two steps
        // above are released before the next test.
        engine::AutoreleasePool::instance().drain();
    }
    // Runs frames (whose step delivers async loads) until every request is answered.
    void deliverAll() {
        auto* cache = engine::TextureCache::getInstance();
        // Waiting for the pending count, not for a fixed number of frames, keeps the tests
        // independent of how long the loader takes.
        testutil::runFramesUntil([cache] { return cache->pendingAsyncCount() == 0; },
                                 [] { engine::Director::getInstance()->mainLoop(1.0f / 60); });
    }
    testutil::ScratchDir dir;
};

TEST(Scramble, EvenOffsetsBelowThePrefixOnly) {
    // With a prefix of 0 no byte would be expected to change, and the loop below would prove
    // nothing about inversion.
    ASSERT_GT(kScramblePrefixLength, 0);
    // The extra 301 bytes lie beyond the prefix and must come through unchanged at even and odd
    // offsets alike.
    size_t size = size_t(kScramblePrefixLength) + 301;
    Bytes plain(size);
    // Neighbouring bytes differ (11, 48, 85 and so on), so a transform applied at the wrong offset
    // shows up.
    for (size_t i = 0; i < size; ++i) plain[i] = std::uint8_t(i * 37 + 11);
    Bytes bytes = plain;
    scrambleInPlace(bytes.data(), bytes.size());
    for (size_t i = 0; i < size; ++i) {
        bool inverted = i < size_t(kScramblePrefixLength) && i % 2 == 0;
        // The ~ operator works on a promoted int, so the result is cut back to one byte: 11 at
        // offset 0 becomes 244, while 48 at offset 1 stays.
        ASSERT_EQ(bytes[i], inverted ? std::uint8_t(~plain[i]) : plain[i]) << i;
    }
    scrambleInPlace(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, plain);  // its own inverse
}

TEST(Scramble, AShortBufferIsScrambledOverItsWholeLength) {
    Bytes bytes = {0x00, 0x0f, 0xf0, 0x55, 0xaa};
    scrambleInPlace(bytes.data(), bytes.size());
    // Offsets 0, 2 and 4 are inverted (00 to ff, f0 to 0f, aa to 55); offsets 1 and 3 keep 0f and
    // 55.
    EXPECT_EQ(bytes, (Bytes{0xff, 0x0f, 0x0f, 0x55, 0x55}));
    scrambleInPlace(bytes.data(), 0);  // nothing to do, nothing touched
    EXPECT_EQ(bytes, (Bytes{0xff, 0x0f, 0x0f, 0x55, 0x55}));
}

TEST_F(ScrambledTextureTest, DecodesFilesShorterAndLongerThanThePrefix) {
    const std::size_t cachedBefore = engine::TextureCache::getInstance()->textureCount();
    for (const char* name : {"small.png", "noise.png"}) {
        SCOPED_TRACE(name);
        Bytes plain = readBytes(fixture(name));
        engine::Texture2D* texture = MyClass::of_get_texture_decode(scrambledCopy(name));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixels(), decodedPixels(plain));
    }
    // These two checks guard the fixtures: if both images fell on the same side of the prefix
    // length, the loop above would cover only one of its two cases.
    ASSERT_LT(readBytes(fixture("small.png")).size(), size_t(kScramblePrefixLength));
    ASSERT_GT(readBytes(fixture("noise.png")).size(), size_t(kScramblePrefixLength));
    engine::Texture2D* small = MyClass::of_get_texture_decode(scrambledCopy("small.png"));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->getPixelsWide(), 3);
    EXPECT_EQ(small->getPixelsHigh(), 2);
    // Not cached: each call makes its own texture (earlier tests may have cached others).
    EXPECT_EQ(engine::TextureCache::getInstance()->textureCount(), cachedBefore);
}

TEST_F(ScrambledTextureTest, BadFilesGiveNoTextureAndALogLine) {
    struct Case {
        std::string path;
        const char* reason;
    };
    // Decoding inverts bytes of the plain file too, which ruins its PNG signature. The 900-byte
    // copy has a valid signature but its data ends early.
    const Case cases[] = {
        {dir.file("missing.png"), "cannot read"},
        {fixture("noise.png"), "cannot decode"},             // plain, not scrambled
        {scrambledCopy("noise.png", 900), "cannot decode"},  // truncated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case keeps a reason logged by an earlier case from satisfying
        // this one.
        engine::LogCapture log;
        EXPECT_EQ(MyClass::of_get_texture_decode(c.path), nullptr);
        EXPECT_TRUE(log.contains(c.reason));
    }
}

TEST_F(ScrambledTextureTest, AsyncAnswersInRequestOrder) {
    std::string first = scrambledCopy("noise.png");
    std::string second = scrambledCopy("small.png");
    std::vector<std::pair<int, engine::Texture2D*>> answers;
    // The larger file is asked for first, so an order set by decoding speed could differ from the
    // order of the requests. The callbacks hold references to locals and must all have run before
    // the test ends.
    addImageAsyncJiaMi(first, [&](engine::Texture2D* t) { answers.push_back({1, t}); });
    addImageAsyncJiaMi(second, [&](engine::Texture2D* t) { answers.push_back({2, t}); });
    EXPECT_TRUE(answers.empty());
    deliverAll();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].first, 1);
    EXPECT_EQ(answers[1].first, 2);
    ASSERT_NE(answers[0].second, nullptr);
    ASSERT_NE(answers[1].second, nullptr);
    EXPECT_EQ(answers[0].second->getPixels(), decodedPixels(readBytes(fixture("noise.png"))));
    EXPECT_EQ(answers[1].second->getPixelsWide(), 3);

    // Now cached under its full path: answered at once, before the call returns.
    engine::Texture2D* again = nullptr;
    addImageAsyncJiaMi(second, [&](engine::Texture2D* t) { again = t; });
    EXPECT_EQ(again, answers[1].second);
    // Nothing was queued for the cached path, so no frame is needed to deliver its answer.
    EXPECT_EQ(engine::TextureCache::getInstance()->pendingAsyncCount(), 0u);
}

TEST_F(ScrambledTextureTest, AsyncMissingOrTruncatedGivesNull) {
    bool called = false;
    // A non-null marker that is never dereferenced; it shows that the callback really passed null
    // and did not just leave the variable alone.
    engine::Texture2D* got = reinterpret_cast<engine::Texture2D*>(1);
    addImageAsyncJiaMi(dir.file("missing.png"), [&](engine::Texture2D* t) {
        called = true;
        got = t;
    });
    EXPECT_TRUE(called);  // at once
    EXPECT_EQ(got, nullptr);

    // Capture starts after the missing-file request, so the "failed" line must come from the
    // truncated one.
    engine::LogCapture log;
    std::string truncated = scrambledCopy("noise.png", 2000);
    called = false;
    addImageAsyncJiaMi(truncated, [&](engine::Texture2D* t) {
        called = true;
        got = t;
    });
    // This file exists, so its fault appears only on decoding and the answer is awaited over
    // frames.
    deliverAll();
    EXPECT_TRUE(called);
    EXPECT_EQ(got, nullptr);
    EXPECT_TRUE(log.contains("failed"));
}

// Describes one 2 by 2 frame, which fits inside the 3 by 2 sheet used with it.
const char* kSheetList = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
<key>left.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string>
<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{2,2}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>1</integer></dict>
</dict></plist>
)";

TEST_F(ScrambledTextureTest, AddCacheFillsFramesFromTheUnscrambledSheet) {
    Bytes bytes = readBytes(fixture("small.png"));
    scrambleInPlace(bytes.data(), bytes.size());
    dir.write("sheet.png", std::string(bytes.begin(), bytes.end()));
    dir.write("sheet.plist", kSheetList);
    // The argument is the common path without extension; the image and the frame list are both
    // found from it.
    EXPECT_TRUE(MyClass::of_add_cache(dir.file("sheet")));
    auto* frames = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->hasSpriteFrame("left.png"));
    // A width of 3 is that of the whole sheet: the frame refers to the shared texture, not to a
    // cropped copy 2 wide.
    EXPECT_EQ(frames->getSpriteFrameByName("left.png")->getTexture()->getPixelsWide(), 3);
    // The fixture does not clear the frame cache, and the next test requires "left.png" to be
    // absent from it.
    frames->removeSpriteFrames();
}

TEST(ScrambledSheet, AddCacheOfAMissingSheetReportsIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The death test runs this body again in a child that dies before any destructor runs, so
    // the sheet list lives in a fixed folder of the build, not in a scratch folder it would leave.
    const std::string lone = std::string(QUENLAR_BINARY_DIR) + "/test-data/lone-sheet";
    std::filesystem::create_directories(lone);
    // The temporary stream closes at the end of this statement, so the list is complete on disk
    // before it is used. No image is written beside it.
    std::ofstream(lone + "/lone.plist", std::ios::binary) << kSheetList;
    // Debug builds stop on the assertion; release builds log and add nothing.
    EXPECT_DEBUG_DEATH(
        {
            engine::setLogEnabled(true);
            EXPECT_FALSE(MyClass::of_add_cache(lone + "/lone"));
        },
        "创建图片缓存失败");
    // In release builds the block above runs in this process and leaves logging on, so it is
    // switched off here.
    engine::setLogEnabled(false);
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("left.png"));
}

}  // namespace
