// Rendering through the SDL backend: known sprites drawn, screenshotted and read back.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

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
    px.reserve(pixels.size() * 4);
    for (const Color4B& c : pixels)
        for (std::uint8_t channel : {c.r, c.g, c.b, c.a}) px.push_back(channel);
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

// The known scene's probes: each a place and the colour it must show.
void expectKnownScene(const Shot& shot) {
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

// On SDL's choice of renderer and on its software one, which draws part of it by copies.
TEST(SdlRenderer, KnownSceneLandsOnTheExpectedPixels) {
    SDLTEST_REQUIRE_DISPLAY();
    for (const char* driver : {static_cast<const char*>(nullptr), "software"}) {
        SCOPED_TRACE(driver ? driver : "SDL's choice");
        Shot shot;
        ASSERT_TRUE(sdltest::renderShot(buildKnownScene, shot, {480, 800}, 1, driver));
        ASSERT_EQ(shot.width, 480);
        ASSERT_EQ(shot.height, 800);
        expectKnownScene(shot);
    }
}

// A texture the size of the window, every pixel its own colour, lands pixel for pixel: the
// software renderer converts it to its format a band of rows at a time.
TEST(SdlRenderer, BigTexturesLandPixelForPixel) {
    SDLTEST_REQUIRE_DISPLAY();
    const int w = 480, h = 800;
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
            p[0] = std::uint8_t(y), p[1] = std::uint8_t(y * 255 / h), p[2] = std::uint8_t(x);
            p[3] = 255;
        }
    for (const char* driver : {static_cast<const char*>(nullptr), "software"}) {
        SCOPED_TRACE(driver ? driver : "SDL's choice");
        Shot shot;
        ASSERT_TRUE(sdltest::renderShot(
            [&px](Scene* scene) {
                add(scene, Texture2D::create(w, h, px), {w / 2.0f, h / 2.0f});
            },
            shot, {480, 800}, 1, driver));
        ASSERT_EQ(shot.rgba.size(), px.size());
        int wrong = 0;
        for (std::size_t i = 0; i < px.size(); ++i)
            if (std::abs(int(shot.rgba[i]) - int(px[i])) > 1) ++wrong;
        EXPECT_EQ(wrong, 0);
    }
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
    // Rectangle copies on the software renderer would cut the batches.
    runner.renderer()->setSoftwareCopies(false);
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

// Textures uploaded and refiltered between frames and in the middle of one: every textured draw
// around them keeps its texture (SDL's GL renderer, drawing without shaders, once drew such
// draws white).
TEST(SdlRenderer, UploadsAndFilterChangesKeepOtherDrawsTextured) {
    SDLTEST_REQUIRE_DISPLAY();
    LaunchOptions options;
    SdlRunner runner(options);
    std::string error;
    ASSERT_TRUE(runner.open(error)) << error;
    const Color4B red{255, 0, 0, 255}, yellow{255, 255, 0, 255}, green{0, 255, 0, 255},
        blue{0, 0, 255, 255};
    RefPtr<Texture2D> a = solidTexture(16, 16, red);
    RefPtr<Texture2D> d = solidTexture(16, 16, yellow);
    Scene* shown = nullptr;
    sdltest::SceneApp app([&](Scene* scene) {
        shown = scene;
        add(scene, a.get(), {100, 400});
        add(scene, d.get(), {150, 400});
    });
    ASSERT_TRUE(runner.launch(app));
    Shot shot;
    auto frame = [&] {
        runner.step(1.0 / 60);
        runner.render();
        ASSERT_TRUE(runner.readPixels(shot.rgba, shot.width, shot.height));
        runner.present();
    };
    using Probe = std::tuple<int, int, Color4B>;
    std::vector<Probe> probes{{100, 400, red}, {150, 400, yellow}};
    auto check = [&](const char* when) {
        for (auto [x, y, want] : probes)
            EXPECT_TRUE(near(shot.at(x, y), want)) << when << ": " << x << "," << y;
    };
    frame();
    check("first frame");
    // b is uploaded while a's draw waits in SDL's queue and d's in the batch.
    RefPtr<Texture2D> b = solidTexture(16, 16, green);
    add(shown, b.get(), {200, 400});
    add(shown, a.get(), {300, 400});
    probes.insert(probes.end(), {{200, 400, green}, {300, 400, red}});
    frame();
    check("upload within the frame");
    // c is uploaded between frames; b is refiltered at its next draw.
    RefPtr<Texture2D> c = solidTexture(16, 16, blue);
    runner.renderer()->upload(*c);
    add(shown, c.get(), {200, 200});
    b->setAliasTexParameters();
    probes.push_back({200, 600, blue});
    frame();
    check("upload between frames, filter change");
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

// A big PNG through the loader goes to the renderer in bands of rows as it is decoded (never
// whole in memory) and lands pixel for pixel, on SDL's choice of renderer and the software one.
TEST(SdlRenderer, StreamedImagesLandPixelForPixel) {
    SDLTEST_REQUIRE_DISPLAY();
    FileUtils* files = FileUtils::getInstance();
    const std::vector<std::string> saved = files->getSearchPaths();
    files->setSearchPaths({std::string(QUENLAR_TEST_DATA) + "/resources/images"});
    TextureCache* cache = TextureCache::getInstance();
    Image expected;
    const std::vector<std::uint8_t> file = files->getDataFromFile("pattern640x480.png");
    ASSERT_TRUE(expected.initWithImageData(file.data(), file.size()));
    for (const char* driver : {static_cast<const char*>(nullptr), "software"}) {
        SCOPED_TRACE(driver ? driver : "SDL's choice");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        LaunchOptions options;
        SdlRunner runner(options);
        std::string error;
        const bool opened = runner.open(error);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
        ASSERT_TRUE(opened) << error;
        RefPtr<Texture2D> streamed;
        cache->addImageAsync("pattern640x480.png", [&](Texture2D* t) { streamed = t; });
        for (int i = 0; i < 100000 && !streamed; ++i) {
            cache->processAsyncResults();
            if (!streamed) SDL_Delay(1);
        }
        ASSERT_NE(streamed.get(), nullptr);
        EXPECT_TRUE(streamed->getPixels().empty());
        EXPECT_NE(runner.renderer()->uploadedTexture(streamed.get()), nullptr);
        // The texture's middle 480 columns, one to one, rows 160..639 of the window.
        sdltest::SceneApp app([&](Scene* scene) { add(scene, streamed.get(), {240, 400}); });
        ASSERT_TRUE(runner.launch(app));
        runner.step(1.0 / 60);
        runner.render();
        Shot shot;
        ASSERT_TRUE(runner.readPixels(shot.rgba, shot.width, shot.height));
        int wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 480; ++x) {
                const std::uint8_t* p = &expected.rgba()[(std::size_t(y) * 640 + x + 80) * 4];
                auto over = [a = p[3]](std::uint8_t v) { return std::uint8_t(v * a / 255); };
                if (!near(shot.at(x, 160 + y), Color4B{over(p[0]), over(p[1]), over(p[2]), 255}))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        cache->removeAllTextures();
    }
    files->setSearchPaths(saved);
}

// Texture pixels from a function of the texel, row 0 at the top.
template <class F>
Texture2D* pattern(int w, int h, F colourAt) {
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color4B c = colourAt(x, y);
            std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return Texture2D::create(w, h, std::move(px));
}

// Quads the software renderer copies (upright, one colour: at whole and fractional points,
// scaled up and down, tinted, faded, additive, opaque, untextured, partly outside the window)
// beside ones it must rasterise (turned, mirrored), over a picture and a colour layer.
void buildCopyScene(Scene* scene) {
    Texture2D* backdrop = pattern(480, 800, [](int x, int y) {
        return Color4B{std::uint8_t(x / 2), std::uint8_t(y / 4), std::uint8_t((x + y) / 5), 255};
    });
    Sprite* back = Sprite::createWithTexture(backdrop);
    back->setAnchorPoint({0, 0});
    scene->addChild(back, -2);
    scene->addChild(LayerColor::create({0, 0, 80, 100}, 200, 300), -1);  // faded fill

    // A sheet of two frames, discs fading out to their rims; red grows to the right in the left
    // frame, green downwards in the right one. Neighbouring texels differ by at most 8 in any
    // channel, so a texel off shows as little, while a wrong frame or a mirrored one shows.
    Texture2D* sheet = pattern(64, 32, [](int x, int y) {
        const int fx = x % 32, dx = fx - 16, dy = y - 16;
        const int rim = std::max(0, int(std::sqrt(float(dx * dx + dy * dy))) - 2);
        const std::uint8_t a = std::uint8_t(std::max(0, 255 - 8 * rim));
        if (x < 32) return Color4B{std::uint8_t(60 + fx * 6), 40, std::uint8_t(200 - y * 4), a};
        return Color4B{40, std::uint8_t(60 + y * 6), std::uint8_t(100 + fx * 4), a};
    });
    const Vec2 cells[] = {{40, 760}, {101.3f, 760.6f}, {160.7f, 699.2f}, {-6.4f, 640}, {470, 30}};
    for (const Vec2& at : cells) {
        Sprite* s = Sprite::createWithSpriteFrame(SpriteFrame::create(sheet, Rect(0, 0, 32, 32)));
        s->setPosition(at);
        scene->addChild(s);
    }
    struct Look {
        Vec2 at;
        float scale;
        Color3B tint;
        std::uint8_t opacity;
        BlendMode blend;
    };
    const Look looks[] = {
        {{240, 600}, 1.77f, {255, 255, 255}, 255, BlendMode::Alpha},
        {{330.5f, 601.25f}, 0.61f, {255, 255, 255}, 255, BlendMode::Alpha},
        {{400, 600}, 1.3f, {255, 120, 30}, 255, BlendMode::Alpha},
        {{60, 480}, 1.0f, {255, 255, 255}, 100, BlendMode::Alpha},
        {{140.2f, 480.9f}, 1.4f, {90, 200, 255}, 180, BlendMode::Additive},
        {{240, 470}, 2.5f, {255, 255, 255}, 255, BlendMode::Additive},
    };
    for (const Look& l : looks) {
        Sprite* s = Sprite::createWithSpriteFrame(SpriteFrame::create(sheet, Rect(32, 0, 32, 32)));
        s->setPosition(l.at);
        s->setScale(l.scale);
        s->setColor(l.tint);
        s->setOpacity(l.opacity);
        s->setBlendMode(l.blend);
        scene->addChild(s);
    }
    Texture2D* opaque = pattern(40, 30, [](int x, int y) {
        return Color4B{std::uint8_t(x * 6), 200, std::uint8_t(y * 8), 255};
    });
    add(scene, opaque, {380.3f, 470.7f})->setScale(1.9f, 0.8f);
    add(scene, opaque, {60, 360});
    add(scene, opaque, {150, 360})->setOpacity(200);
    Sprite* turned = add(scene, opaque, {240, 360});
    turned->setRotation(30);
    add(scene, opaque, {330, 360})->setFlippedX(true);
    add(scene, opaque, {420, 360})->setFlippedY(true);
    // A tiny texture (the software renderer uploads it enlarged), blown up.
    add(scene, solidTexture(3, 2, {250, 250, 0, 200}), {100, 250})->setScale(13.3f);
    scene->addChild(LayerColor::create({255, 0, 0, 255}, 33.5f, 20.25f));  // opaque fill
}

// The copy scene's quads once more, each sprite in one colour of its own over a plain ground:
// any pixel a copy covers that the triangles would not (or the reverse) stands out.
void buildSolidCopyScene(Scene* scene) {
    scene->addChild(LayerColor::create({20, 90, 40, 255}), -2);
    scene->addChild(LayerColor::create({0, 0, 80, 100}, 200, 300), -1);
    struct Look {
        Vec2 at;
        Vec2 scale;
        Color4B fill;
        std::uint8_t opacity;
        BlendMode blend;
    };
    const Look looks[] = {
        {{40, 760}, {1, 1}, {250, 250, 250, 255}, 255, BlendMode::Alpha},
        {{101.3f, 760.6f}, {1, 1}, {250, 0, 0, 255}, 255, BlendMode::Alpha},
        {{160.7f, 699.2f}, {1.01f, 0.99f}, {0, 0, 250, 200}, 255, BlendMode::Alpha},
        {{-6.4f, 640.5f}, {1.77f, 1.77f}, {250, 200, 0, 255}, 255, BlendMode::Alpha},
        {{470.8f, 30.1f}, {1.2f, 0.7f}, {0, 250, 250, 255}, 160, BlendMode::Alpha},
        {{240.49f, 600.51f}, {0.61f, 0.61f}, {200, 100, 250, 120}, 255, BlendMode::Alpha},
        {{330.5f, 601.25f}, {3.3f, 0.4f}, {100, 100, 100, 255}, 255, BlendMode::Additive},
        {{400, 600}, {1, 1}, {100, 60, 20, 180}, 200, BlendMode::Additive},
    };
    for (const Look& l : looks) {
        Sprite* s = add(scene, solidTexture(32, 32, l.fill), l.at);
        s->setScale(l.scale.x, l.scale.y);
        s->setOpacity(l.opacity);
        s->setBlendMode(l.blend);
    }
    add(scene, solidTexture(32, 32, {255, 255, 255, 255}), {100, 480})->setColor({255, 120, 30});
    add(scene, solidTexture(3, 2, {250, 250, 0, 200}), {100.5f, 250.5f})->setScale(13.3f);
    Sprite* turned = add(scene, solidTexture(40, 30, {0, 0, 0, 255}), {240, 360});
    turned->setRotation(30);
    LayerColor* fill = LayerColor::create({255, 0, 0, 255}, 33.5f, 20.25f);
    fill->setPosition(300.7f, 200.2f);
    scene->addChild(fill);
}

// The worst channel difference between two frames of the same size, and where it is.
struct FrameDifference {
    int worst = 0, x = 0, y = 0;
};

FrameDifference compareFrames(const std::vector<std::uint8_t>& a,
                              const std::vector<std::uint8_t>& b, int w) {
    FrameDifference out;
    for (std::size_t i = 0; i + 3 < std::min(a.size(), b.size()); i += 4)
        for (int k = 0; k < 3; ++k) {
            const int d = std::abs(int(a[i + k]) - int(b[i + k]));
            if (d > out.worst) out = {d, int(i / 4) % w, int(i / 4) / w};
        }
    return out;
}

// The software renderer draws upright one-coloured quads as rectangle copies and fills instead
// of triangles; they must come out as the triangles would: the same pixels covered, colours
// within the rounding of SDL's blenders; and, as its rasteriser samples a texel off here and
// there, the texels no farther off than the next one.
TEST(SdlRenderer, SoftwareCopiesDrawWhatTheTrianglesDraw) {
    SDLTEST_REQUIRE_DISPLAY();
    struct Case {
        const char* what;
        void (*build)(Scene*);
        int tolerance;  // per channel
        long fewestCopies;
    };
    const Case cases[] = {
        {"one colour a sprite: coverage and blending", buildSolidCopyScene, 2, 12},
        // 8 of alpha over up to 255 of difference, 6 of colour, the rounding
        {"textured: texels", buildCopyScene, 16, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SdlRunner runner(LaunchOptions{});
        std::string error;
        const bool opened = runner.open(error);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
        ASSERT_TRUE(opened) << error;
        ASSERT_TRUE(runner.renderer()->isSoftware());
        sdltest::SceneApp app(c.build);
        ASSERT_TRUE(runner.launch(app));
        runner.step(1.0 / 60);

        int w = 0, h = 0;
        auto frame = [&](bool copies, std::vector<std::uint8_t>& rgba) {
            runner.renderer()->setSoftwareCopies(copies);
            runner.render();
            EXPECT_TRUE(runner.readPixels(rgba, w, h));
            return runner.renderer()->copyCount();
        };
        std::vector<std::uint8_t> triangles, copies;
        EXPECT_EQ(frame(false, triangles), 0);
        EXPECT_GE(frame(true, copies), c.fewestCopies);
        ASSERT_EQ(triangles.size(), copies.size());
        const FrameDifference d = compareFrames(copies, triangles, w);
        EXPECT_LE(d.worst, c.tolerance) << "at (" << d.x << ", " << d.y << ")";
    }
}

}  // namespace
