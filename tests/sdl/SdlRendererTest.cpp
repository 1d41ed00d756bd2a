// Rendering through the SDL backend: known sprites drawn, screenshotted and read back.
#include <gtest/gtest.h>

#include <cstdlib>

#include "SceneApp.h"
#include "TestDisplay.h"
#include "engine/backend/sdl/SdlRunner.h"
#include "engine/core/Director.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/TextureCache.h"

using namespace engine;
using sdltest::Shot;
using sdltest::solidTexture;

namespace {

constexpr Color4B kBackground{50, 50, 50, 255};
constexpr int kTolerance = 8;

// Pixels listed row by row from the top.
Texture2D* texture(int w, int h, std::initializer_list<Color4B> pixels) {
    std::vector<std::uint8_t> px;
    for (const Color4B& c : pixels) px.insert(px.end(), {c.r, c.g, c.b, c.a});
    return Texture2D::create(w, h, std::move(px));
}

// Left half one colour, right half another.
Texture2D* halves(int w, int h, Color4B left, Color4B right) {
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color4B c = x < w / 2 ? left : right;
            std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return Texture2D::create(w, h, std::move(px));
}

Sprite* add(Scene* scene, Texture2D* tex, Vec2 at, int z = 0) {
    Sprite* s = Sprite::createWithTexture(tex);
    s->setPosition(at);
    scene->addChild(s, z);
    return s;
}

// A sheet holding one frame stored turned 90 degrees clockwise: the frame shows 20 x 40 with
// its top half cyan and bottom half yellow, so in the sheet it is 40 x 20 at (8, 4) with the
// yellow half on the left. Everything else in the sheet is magenta.
SpriteFrame* rotatedSheetFrame() {
    const int w = 64, h = 32;
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color4B c{255, 0, 255, 255};
            if (y >= 4 && y < 24 && x >= 8 && x < 48)
                c = x < 28 ? Color4B{255, 255, 0, 255} : Color4B{0, 255, 255, 255};
            std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return SpriteFrame::create(Texture2D::create(w, h, std::move(px)), Rect(8, 4, 20, 40), true,
                               Vec2(), Size(20, 40));
}

void buildKnownScene(Scene* scene) {
    scene->addChild(LayerColor::create(kBackground), -100);

    // Rotated 90 degrees clockwise: the left (red) end points up.
    add(scene, halves(40, 20, {255, 0, 0, 255}, {0, 255, 0, 255}), {80, 700})->setRotation(90);
    // Non-uniform scale: 60 x 10.
    add(scene, solidTexture(20, 20, {0, 0, 255, 255}), {240, 700})->setScale(3, 0.5f);
    // Faded white over the grey background.
    add(scene, solidTexture(40, 40, {255, 255, 255, 255}), {400, 700})->setOpacity(128);

    Sprite* sheet = Sprite::createWithSpriteFrame(rotatedSheetFrame());
    sheet->setPosition(80, 550);
    scene->addChild(sheet);

    // A bar growing from the left, at 50 %: only the left half of its 100 x 20 shows.
    ProgressTimer* bar =
        ProgressTimer::create(Sprite::createWithTexture(solidTexture(100, 20, {200, 0, 200, 255})));
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition(240, 550);
    scene->addChild(bar);

    // Additive: (100, 0, 0) added to the grey.
    add(scene, solidTexture(40, 40, {100, 0, 0, 255}), {400, 550})
        ->setBlendMode(BlendMode::Additive);

    // Nearest-neighbour: a 2 x 2 checker blown up 20 times keeps hard edges.
    Texture2D* checker =
        texture(2, 2, {{0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}});
    checker->setAliasTexParameters();
    add(scene, checker, {80, 400})->setScale(20);

    // Nested rotation with a corner anchor: the child's (0..20, 0..10) at (30, 0) in its parent
    // lands at x 240..250, y 350..370 once the parent at (240, 400) turns 90 degrees clockwise.
    Node* parent = Node::create();
    parent->setPosition(240, 400);
    parent->setRotation(90);
    scene->addChild(parent);
    Sprite* child = Sprite::createWithTexture(solidTexture(20, 10, {255, 128, 0, 255}));
    child->setAnchorPoint({0, 0});
    child->setPosition(30, 0);
    parent->addChild(child);

    // Mirrored: the red half moves to the right.
    add(scene, halves(40, 20, {255, 0, 0, 255}, {0, 255, 0, 255}), {400, 250})->setFlippedX(true);

    // Z-order beats insertion order: the later-added red sprite sits below the green one.
    add(scene, solidTexture(40, 40, {0, 200, 0, 255}), {400, 400}, 2);
    add(scene, solidTexture(40, 40, {200, 0, 0, 255}), {410, 400}, 1);
}

struct Probe {
    const char* what;
    float x, y;  // design point (y up); the window is the design size here
    Color4B expected;
};

::testing::AssertionResult near(Color4B got, Color4B want) {
    auto off = [](int a, int b) { return std::abs(a - b) > kTolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want ("
               << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
    return ::testing::AssertionSuccess();
}

TEST(SdlRenderer, KnownSceneLandsOnTheExpectedPixels) {
    SDLTEST_REQUIRE_DISPLAY();
    Shot shot;
    ASSERT_TRUE(sdltest::renderShot(buildKnownScene, shot));
    ASSERT_EQ(shot.width, 480);
    ASSERT_EQ(shot.height, 800);

    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    const Probe probes[] = {
        {"rotated: left end on top", 80, 712, red},
        {"rotated: right end below", 80, 688, green},
        {"rotated: nothing where the unrotated end was", 96, 700, kBackground},
        {"scaled: stretched to the right", 265, 700, blue},
        {"scaled: past the stretched edge", 275, 700, kBackground},
        {"scaled: squashed vertically", 240, 708, kBackground},
        {"faded: half white over grey", 400, 700, {153, 153, 153, 255}},
        {"sheet frame: top half", 80, 562, {0, 255, 255, 255}},
        {"sheet frame: bottom half", 80, 538, {255, 255, 0, 255}},
        {"sheet frame: left edge column", 72, 550, {255, 255, 0, 255}},
        {"sheet frame: nothing of the sheet around it", 94, 550, kBackground},
        {"progress 50%: left half shows", 215, 550, {200, 0, 200, 255}},
        {"progress 50%: right half hidden", 265, 550, kBackground},
        {"additive: added to the grey", 400, 550, {150, 50, 50, 255}},
        {"nearest: top-left cell stays black near the edge", 77, 403, {0, 0, 0, 255}},
        {"nearest: top-right cell stays white near the edge", 83, 403, {255, 255, 255, 255}},
        {"nearest: top-left cell", 66, 414, {0, 0, 0, 255}},
        {"nearest: top-right cell", 94, 414, {255, 255, 255, 255}},
        {"nearest: bottom-left cell", 66, 386, {255, 255, 255, 255}},
        {"nearest: bottom-right cell", 94, 386, {0, 0, 0, 255}},
        {"nearest: bottom-right cell near the centre", 83, 397, {0, 0, 0, 255}},
        {"nested: child after the parent's turn", 245, 360, {255, 128, 0, 255}},
        {"nested: not mirrored to the other side", 235, 360, kBackground},
        {"nested: not where it would be unturned", 275, 405, kBackground},
        {"z-order: higher z on top", 405, 400, {0, 200, 0, 255}},
        {"z-order: lower z shows beside", 427, 400, {200, 0, 0, 255}},
        {"flipped: left half shows the right end", 390, 250, green},
        {"flipped: right half shows the left end", 410, 250, red},
        {"background", 20, 20, kBackground},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(near(shot.at(int(p.x), int(800 - p.y)), p.expected)) << p.what;
}

// A window wider than the design: black bars left and right, nothing drawn into them.
TEST(SdlRenderer, ShowAllLetterboxesAndClipsToTheDesignArea) {
    SDLTEST_REQUIRE_DISPLAY();
    Shot shot;
    ASSERT_TRUE(sdltest::renderShot(
        [](Scene* scene) {
            scene->addChild(LayerColor::create(kBackground), -1);
            // Straddles the design area's left edge: x -20..20.
            add(scene, solidTexture(40, 40, {255, 0, 0, 255}), {0, 400});
        },
        shot, {600, 800}));
    ASSERT_EQ(shot.width, 600);
    const Color4B black{0, 0, 0, 255}, red{255, 0, 0, 255};
    EXPECT_TRUE(near(shot.at(10, 400), black)) << "left bar";
    EXPECT_TRUE(near(shot.at(50, 400), black)) << "the sprite is clipped at the bar";
    EXPECT_TRUE(near(shot.at(70, 400), red)) << "the sprite inside the design area";
    EXPECT_TRUE(near(shot.at(300, 100), kBackground)) << "design area";
    EXPECT_TRUE(near(shot.at(590, 400), black)) << "right bar";
}

// Same texture and blend in a row make one SDL_RenderGeometry call; textures upload once.
TEST(SdlRenderer, BatchesRunsAndUploadsEachTextureOnce) {
    SDLTEST_REQUIRE_DISPLAY();
    LaunchOptions options;
    SdlRunner runner(options);
    std::string error;
    ASSERT_TRUE(runner.open(error)) << error;
    RefPtr<Texture2D> a = solidTexture(8, 8, {255, 0, 0, 255});
    RefPtr<Texture2D> b = solidTexture(8, 8, {0, 255, 0, 255});
    sdltest::SceneApp app([&](Scene* scene) {
        scene->addChild(LayerColor::create(kBackground), -1);  // untextured: batch 1
        for (int i = 0; i < 10; ++i) add(scene, a.get(), {10.0f + i * 10, 100});  // batch 2
        add(scene, b.get(), {200, 100});                                          // batch 3
        for (int i = 0; i < 10; ++i) add(scene, a.get(), {10.0f + i * 10, 200});  // batch 4
        add(scene, a.get(), {300, 300})->setBlendMode(BlendMode::Additive);       // batch 5
    });
    ASSERT_TRUE(runner.launch(app));
    runner.step(1.0 / 60);
    runner.render();
    EXPECT_EQ(runner.renderer()->batchCount(), 5);
    SDL_Texture* first = runner.renderer()->uploadedTexture(a.get());
    ASSERT_NE(first, nullptr);
    runner.present();
    runner.step(1.0 / 60);
    runner.render();
    EXPECT_EQ(runner.renderer()->uploadedTexture(a.get()), first);
    EXPECT_EQ(runner.renderer()->batchCount(), 5);
}

// With the window open, a loaded texture goes to the renderer as it is made and lets its
// decoded pixels go; drawn later it shows from that upload. Once the window is gone, loads keep
// their pixels for whatever draws them next.
TEST(SdlRenderer, LoadedTexturesUploadAsTheyAreMade) {
    SDLTEST_REQUIRE_DISPLAY();
    FileUtils* files = FileUtils::getInstance();
    const std::vector<std::string> saved = files->getSearchPaths();
    files->setSearchPaths({std::string(QUENLAR_TEST_DATA) + "/resources/images"});
    TextureCache* cache = TextureCache::getInstance();
    {
        LaunchOptions options;
        SdlRunner runner(options);
        std::string error;
        ASSERT_TRUE(runner.open(error)) << error;
        RefPtr<Texture2D> loaded(cache->addImage("gradient64.png"));
        ASSERT_NE(loaded.get(), nullptr);
        SDL_Texture* early = runner.renderer()->uploadedTexture(loaded.get());
        EXPECT_NE(early, nullptr);
        EXPECT_TRUE(loaded->getPixels().empty());
        RefPtr<Texture2D> made(solidTexture(8, 8, {255, 0, 0, 255}));
        EXPECT_EQ(runner.renderer()->uploadedTexture(made.get()), nullptr) << "waits for a draw";
        sdltest::SceneApp app([&](Scene* scene) { add(scene, loaded.get(), {240, 400}); });
        ASSERT_TRUE(runner.launch(app));
        runner.step(1.0 / 60);
        runner.render();
        EXPECT_EQ(runner.renderer()->uploadedTexture(loaded.get()), early);
        Shot shot;
        ASSERT_TRUE(runner.readPixels(shot.rgba, shot.width, shot.height));
        Image image;
        const std::vector<std::uint8_t> file = files->getDataFromFile("gradient64.png");
        ASSERT_TRUE(image.initWithImageData(file.data(), file.size()));
        // The centre pixel blended over the cleared (black) window.
        const std::uint8_t* c = &image.rgba()[(32 * 64 + 32) * 4];
        auto over = [a = c[3]](std::uint8_t v) { return std::uint8_t(v * a / 255); };
        EXPECT_TRUE(near(shot.at(240, 400), Color4B{over(c[0]), over(c[1]), over(c[2]), 255}))
            << "drawn from the early upload";
    }
    Texture2D* afterwards = cache->addImage("rgba4x2.png");
    ASSERT_NE(afterwards, nullptr);
    EXPECT_EQ(afterwards->getPixels().size(), 4u * 2u * 4u);
    cache->removeAllTextures();
    AutoreleasePool::instance().drain();
    files->setSearchPaths(saved);
}

}  // namespace
