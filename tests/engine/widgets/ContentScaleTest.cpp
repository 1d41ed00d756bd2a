// Images found in a search path drawn at two pixels a point: textures, sheet frames, char-map
// labels and sprites measure and draw in points, and sample the same pixels as at one.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {

// pieces.png is 64 x 32 pixels; its frame lists count pixels.
class ContentScale : public testutil::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // Emptying the list leaves the sheets folder as the one search path, so a bare name such
        // as pieces.png is found there, at a scale of 2.
        FileUtils::getInstance()->setSearchPaths({});
        FileUtils::getInstance()->addSearchPath(sheets, 2);
    }
    // The quad's size in points and its texture coordinates' span.
    static void expectQuad(const testutil::DrawCall& call, std::size_t first, Size points,
                           float uSpan, float vSpan) {
        // Corners 0 and 2 are the quad's bottom-left and top-right, so their difference is its
        // whole size. The spans are taken without sign because v falls as y rises.
        const Vertex* q = &call.vertices[first];
        EXPECT_FLOAT_EQ(q[2].position.x - q[0].position.x, points.width);
        EXPECT_FLOAT_EQ(q[2].position.y - q[0].position.y, points.height);
        EXPECT_FLOAT_EQ(std::abs(q[2].u - q[0].u), uSpan);
        EXPECT_FLOAT_EQ(std::abs(q[2].v - q[0].v), vSpan);
    }
    const std::string sheets = std::string(QUENLAR_TEST_DATA) + "/resources/sheets";
};

TEST_F(ContentScale, TexturesAndFramesMeasurePointsAndSampleTheirPixels) {
    Texture2D* texture = TextureCache::getInstance()->addImage("pieces.png");
    ASSERT_NE(texture, nullptr);
    // 64 x 32 pixels at two a point measure 32 x 16 points, while the pixel width stays as stored.
    EXPECT_FLOAT_EQ(texture->getContentScale(), 2);
    EXPECT_EQ(texture->getContentSize(), Size(32, 16));
    EXPECT_EQ(texture->getPixelsWide(), 64);

    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("pieces-f2.plist"));
    SpriteFrame* plain = frames->getSpriteFrameByName("plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getTexture(), texture);
    // A frame's rect stays in pixels, but its original size and offset come out in points: 16 x 16
    // pixels make 8 x 8 points.
    EXPECT_EQ(plain->getRect(), Rect(0, 0, 16, 16));
    EXPECT_EQ(plain->getOriginalSize(), Size(8, 8));
    SpriteFrame* trimmed = frames->getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getOffset(), Vec2(0.5f, -1));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(8, 8));
    EXPECT_EQ(trimmed->getRectSizeInPoints(), Size(5, 6));

    // A span is the frame's pixels over the sheet's, whatever the scale: plain.png covers 16 of 64
    // across and 16 of 32 down, so 0.25 and 0.5.
    struct Case {
        Sprite* sprite;
        Size points;
        float uSpan, vSpan;
    } cases[] = {
        {Sprite::createWithSpriteFrameName("plain.png"), {8, 8}, 0.25f, 0.5f},
        {Sprite::createWithSpriteFrameName("trimmed.png"), {5, 6}, 10 / 64.0f, 12 / 32.0f},
        {Sprite::create("pieces.png"), {32, 16}, 1, 1},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.sprite, nullptr);
        scene->addChild(c.sprite);
    }
    EXPECT_EQ(cases[0].sprite->getContentSize(), Size(8, 8));
    EXPECT_EQ(cases[2].sprite->getContentSize(), Size(32, 16));
    testutil::RecordingRenderer r = draw();
    std::vector<const testutil::DrawCall*> quads;
    for (const auto& call : r.calls)
        for (std::size_t i = 0; i + 3 < call.vertices.size(); i += 4) quads.push_back(&call);
    // The count is settled before the second walk, which would otherwise index past the end of the
    // cases.
    ASSERT_EQ(quads.size(), 3u);
    // k runs on across calls, so the check holds whether the sprites share one draw call or have
    // one each. The quads come in the order the sprites were added.
    std::size_t k = 0;
    for (const auto& call : r.calls)
        for (std::size_t i = 0; i + 3 < call.vertices.size(); i += 4, ++k)
            expectQuad(call, i, cases[k].points, cases[k].uSpan, cases[k].vSpan);
}

TEST_F(ContentScale, CharMapGlyphsArePointsOfATwicePixelMap) {
    // 8 x 8-point glyphs on the 32 x 16-point map: four a row, two rows.
    LabelAtlas* label = LabelAtlas::create("05", "pieces.png", 8, 8, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(16, 8));
    scene->addChild(label);
    testutil::RecordingRenderer r = draw();
    ASSERT_EQ(r.calls.size(), 1u);
    ASSERT_EQ(r.calls[0].vertices.size(), 8u);
    expectQuad(r.calls[0], 0, {8, 8}, 0.25f, 0.5f);
    // Glyph 5 is the second row's second item.
    const Vertex* second = &r.calls[0].vertices[4];
    // '5' lies 5 places after '0': column 5 % 4 = 1 starts at u = 8 / 32, and row 5 / 4 = 1 ends
    // at v = 16 / 16.
    EXPECT_FLOAT_EQ(second[0].u, 0.25f);
    EXPECT_FLOAT_EQ(second[0].v, 1.0f);
}

TEST_F(ContentScale, OnlyFilesUnderAScaledSearchPathAreScaled) {
    FileUtils* files = FileUtils::getInstance();
    EXPECT_FLOAT_EQ(files->contentScaleOfPath(sheets + "/pieces.png"), 2);
    // The folder's path is a prefix of this string but not a parent folder of the file, so a plain
    // prefix match would wrongly scale it.
    EXPECT_FLOAT_EQ(files->contentScaleOfPath(sheets + "x/pieces.png"), 1);
    EXPECT_FLOAT_EQ(files->contentScaleOfPath(std::string(QUENLAR_TEST_DATA) + "/a.png"), 1);
    // The scale belongs to the search path entry: listing the same folder again without one brings
    // it back to 1.
    files->setSearchPaths({sheets});
    EXPECT_FLOAT_EQ(files->contentScaleOfPath(sheets + "/pieces.png"), 1);
}

}  // namespace
