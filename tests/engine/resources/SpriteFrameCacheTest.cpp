// SpriteFrameCache: frame lists of formats 0, 2 and 3 with rotated and trimmed frames.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ScratchDir.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

using namespace engine;

namespace {

// Loads sprite sheet lists in several formats and checks the frames that come out, by name,
// against known rects, offsets and sizes. The fixture points the file search at the test data and
// empties the shared caches after each test, because they outlive it. Further tests feed in
// unreadable lists and bad frames, where the log must give the reason, and the brace-string
// parsers are also called directly.
const std::string kData = std::string(QUENLAR_TEST_DATA) + "/resources";

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths({kData});
    }
    void TearDown() override {
        // Frames refer to textures, so they are dropped first. The pool is drained last, to
        // release the autoreleased objects before the next test starts.
        cache->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::instance().drain();
        FileUtils::getInstance()->setSearchPaths(saved_);
    }
    // Shared by the format 2 and format 3 tests, whose lists must yield the same three frames. A
    // failed ASSERT leaves only this function, and the calling test runs on.
    void expectFrames() {
        SpriteFrame* plain = cache->getSpriteFrameByName("plain.png");
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->getRect(), Rect(0, 0, 16, 16));
        EXPECT_FALSE(plain->isRotated());
        EXPECT_EQ(plain->getOriginalSize(), Size(16, 16));
        EXPECT_EQ(plain->getTexture()->getPixelsWide(), 64);

        SpriteFrame* turned = cache->getSpriteFrameByName("turned.png");
        ASSERT_NE(turned, nullptr);
        // The size is that of the upright picture. Taken as an area of the sheet, 20 wide from x
        // 16 would reach 36 and run into trimmed.png at 32; turned, it is 10 wide and ends at 26.
        EXPECT_EQ(turned->getRect(), Rect(16, 0, 20, 10));
        EXPECT_TRUE(turned->isRotated());
        EXPECT_EQ(turned->getTexture(), plain->getTexture());

        SpriteFrame* trimmed = cache->getSpriteFrameByName("trimmed.png");
        ASSERT_NE(trimmed, nullptr);
        EXPECT_EQ(trimmed->getRect(), Rect(32, 0, 10, 12));
        EXPECT_EQ(trimmed->getOffset(), Vec2(1, -2));
        EXPECT_EQ(trimmed->getOriginalSize(), Size(16, 16));
    }
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    std::vector<std::string> saved_;
};

TEST_F(SpriteFrameCacheTest, Format2WithTextureFromMetadata) {
    LogCapture logs;
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/pieces-f2.plist"));
    expectFrames();
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("sheets/pieces-f2.plist"));
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("sheets/pieces-f3.plist"));
    // The two bad frames are skipped with a reason.
    EXPECT_EQ(cache->getSpriteFrameByName("outside.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("garbled.png"), nullptr);
    EXPECT_TRUE(logs.contains("\"outside.png\" of sheets/pieces-f2.plist: rect outside the 64x32"));
    EXPECT_TRUE(logs.contains("\"garbled.png\" of sheets/pieces-f2.plist: bad \"frame\""));
    // This message comes from the lookup of the name, not from loading, so the lookup above has to
    // run while the capture is alive.
    EXPECT_TRUE(logs.contains("no frame named \"garbled.png\""));
    EXPECT_EQ(cache->frameCount(), 3u);
}

TEST_F(SpriteFrameCacheTest, Format3WithGivenTextureAndAliases) {
    Texture2D* sheet = TextureCache::getInstance()->addImage("sheets/pieces.png");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/pieces-f3.plist", sheet));
    expectFrames();
    // An alias must give the very same frame object, not an equal copy.
    EXPECT_EQ(cache->getSpriteFrameByName("plain-alias.png"),
              cache->getSpriteFrameByName("plain.png"));
    EXPECT_EQ(cache->getSpriteFrameByName("plain.png")->getTexture(), sheet);
}

TEST_F(SpriteFrameCacheTest, Format0WithNamedTexture) {
    // The texture is named by the caller here. The trimmed frame must come out with the same rect,
    // offset and original size as in the other formats.
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/pieces-f0.plist", "sheets/pieces.png"));
    SpriteFrame* trimmed = cache->getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getRect(), Rect(32, 0, 10, 12));
    EXPECT_EQ(trimmed->getOffset(), Vec2(1, -2));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(16, 16));
}

TEST_F(SpriteFrameCacheTest, UnreadableListsAddNothing) {
    testutil::ScratchDir dir;
    dir.write("noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>");
    dir.write("format9.plist",
              "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key>"
              "<integer>9</integer></dict></dict></plist>");
    dir.write("notexture.plist",
              "<plist><dict><key>frames</key><dict/><key>metadata</key><dict>"
              "<key>textureFileName</key><string>gone.png</string></dict></dict></plist>");
    dir.write("broken.plist", "<plist><dict><key>frames</key><dict>");
    // A good texture is at hand for the lists with no frames or an unknown format, so a missing
    // texture cannot be what stops them.
    Texture2D* sheet = TextureCache::getInstance()->addImage("sheets/pieces.png");
    LogCapture logs;
    EXPECT_FALSE(cache->addSpriteFramesWithFile(dir.file("missing.plist")));
    EXPECT_FALSE(cache->addSpriteFramesWithFile(dir.file("broken.plist")));
    EXPECT_FALSE(cache->addSpriteFramesWithFile(dir.file("notexture.plist")));
    EXPECT_TRUE(logs.contains("texture gone.png"));
    // The cast picks the overload that takes a texture pointer. The list itself loads in another
    // test, so the null texture alone makes this call fail.
    EXPECT_FALSE(
        cache->addSpriteFramesWithFile("sheets/pieces-f2.plist", static_cast<Texture2D*>(nullptr)));
    cache->addSpriteFramesWithFile(dir.file("noframes.plist"), sheet);
    EXPECT_TRUE(logs.contains("has no \"frames\" dict"));
    cache->addSpriteFramesWithFile(dir.file("format9.plist"), sheet);
    EXPECT_TRUE(logs.contains("unsupported format 9"));
    EXPECT_EQ(cache->frameCount(), 0u);
}

// Inputs the fuzzers found: frames with NaN or infinite numbers, a format number past int.
TEST_F(SpriteFrameCacheTest, FuzzFoundListsSkipBadFrames) {
    const std::string dir = std::string(QUENLAR_TEST_DATA) + "/fuzz-regressions/plist/";
    Texture2D* sheet = TextureCache::getInstance()->addImage("sheets/pieces.png");
    LogCapture logs;
    // Skipped frames do not fail the list: the call still returns true and keeps the one good
    // frame.
    EXPECT_TRUE(cache->addSpriteFramesWithFile(dir + "format0-nan-x-and-width.plist", sheet));
    EXPECT_EQ(cache->frameCount(), 1u);
    EXPECT_NE(cache->getSpriteFrameByName("good.png"), nullptr);
    for (const char* bad : {"nan-x.png", "nan-width.png", "inf-offset.png"}) {
        EXPECT_EQ(cache->getSpriteFrameByName(bad), nullptr) << bad;
        EXPECT_TRUE(logs.contains(std::string("skipping frame \"") + bad)) << bad;
    }
    cache->addSpriteFramesWithFile(dir + "format-1e30.plist", sheet);
    // A format of 1e30 does not fit an int, so it is reported as the largest int, 2147483647.
    EXPECT_TRUE(logs.contains("unsupported format 2147483647"));
}

TEST(SpriteFrameGeometry, ParsesBraceStrings) {
    Rect r;
    EXPECT_TRUE(parseRect("{{1,2},{3,4}}", r));
    EXPECT_EQ(r, Rect(1, 2, 3, 4));
    EXPECT_TRUE(parseRect("{{ 1.5 , -2 },{ 3 , 4 }}", r));
    EXPECT_EQ(r, Rect(1.5f, -2, 3, 4));
    Vec2 v;
    EXPECT_TRUE(parseVec2("{-3,7}", v));
    EXPECT_EQ(v, Vec2(-3, 7));
    // Covers missing and surplus numbers, a missing level of braces and non-numbers. The word nan
    // needs refusing explicitly, because the standard C number parsers accept it.
    for (const char* bad :
         {"", "{1,2}", "{{1,2},{3}}", "{{1,2},{3,4,5}}", "{{x,2},{3,4}}", "{{1,2},{3,nan}}"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseRect(bad, r));
    }
    Size s;
    EXPECT_FALSE(parseSize("{1}", s));
}

}  // namespace
