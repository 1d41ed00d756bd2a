// Which quads the software renderer copies, and the pixels and texels the copy takes.
#include <gtest/gtest.h>

#include <array>

#include "engine/backend/sdl/SoftwareRectCopy.h"

using namespace engine;

namespace {

// The tests pass four-vertex quads to fitRectCopy along with a texture size, then check which of
// three answers comes back: Copy, Triangles or Empty. For Copy they also check the rectangles it
// fills in. Corners holds positions in pixels with y down, Texels holds texture coordinates as
// fractions of the texture, and quad() joins the two corner by corner. Most cases change one of
// the two and keep kUpright or kStraight for the other, so the answer can be traced to that
// change.
struct Corners {
    SDL_FPoint bl, br, tr, tl;
};
struct Texels {
    SDL_FPoint bl, br, tr, tl;
};

constexpr SDL_Color kWhite{255, 255, 255, 255};
// A 40 x 20 quad at (10.5, 30.25) .. (50.5, 50.25) in pixels, y down.
constexpr Corners kUpright{{10.5f, 50.25f}, {50.5f, 50.25f}, {50.5f, 30.25f}, {10.5f, 30.25f}};
// Texels 16..56 x 8..28 of a 64 x 32 texture.
constexpr Texels kStraight{{0.25f, 0.875f}, {0.875f, 0.875f}, {0.875f, 0.25f}, {0.25f, 0.25f}};

// Vertices go in as bl, br, tr, tl, so index 2 is the top right corner.
std::array<SDL_Vertex, 4> quad(const Corners& c, const Texels& t, SDL_Color colour = kWhite) {
    return {SDL_Vertex{c.bl, colour, t.bl}, SDL_Vertex{c.br, colour, t.br},
            SDL_Vertex{c.tr, colour, t.tr}, SDL_Vertex{c.tl, colour, t.tl}};
}

// Argument-dependent lookup from inside gtest does not find an operator in this unnamed namespace,
// so rectangles are compared under EXPECT_TRUE, not EXPECT_EQ.
bool operator==(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST(SoftwareRectCopy, UprightQuadsCopyTheRectanglesTheRasteriserCutsThemTo) {
    struct Case {
        const char* what;
        Corners corners;
        SDL_Rect destination;
    };
    const Case cases[] = {
        {"fractional corners cut toward zero", kUpright, {10, 30, 40, 20}},
        // Cut corners, not a cut size: 10.9 .. 50.1 covers pixels 10 .. 49, not 10 .. 48.
        {"a width that would lose a pixel if cut itself",
         {{10.9f, 50.25f}, {50.1f, 50.25f}, {50.1f, 30.25f}, {10.9f, 30.25f}},
         {10, 30, 40, 20}},
        {"partly outside the window: cut toward zero there too",
         {{-5.5f, 20.75f}, {20.5f, 20.75f}, {20.5f, -3.25f}, {-5.5f, -3.25f}},
         {-5, -3, 25, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectCopy rect;
        const auto q = quad(c.corners, kStraight);
        ASSERT_EQ(fitRectCopy(q.data(), 64, 32, rect), SoftwareQuad::Copy);
        EXPECT_TRUE(rect.destination == c.destination)
            << rect.destination.x << "," << rect.destination.y << " " << rect.destination.w << "x"
            << rect.destination.h;
        // The texels are the same in each case, so the source is too: a quad reaching outside the
        // window is not clipped, and 40 x 20 texels go to its 25 x 23 pixels.
        EXPECT_TRUE(rect.source == (SDL_Rect{16, 8, 40, 20}));
    }
}

TEST(SoftwareRectCopy, TexelsAreCutAsTheRasteriserCutsThem) {
    // 1/3 of 64 is 21.33: texel 21; 2/3 is 42.67: texel 42.
    const Texels thirds{{1 / 3.0f, 1.0f}, {2 / 3.0f, 1.0f}, {2 / 3.0f, 0.5f}, {1 / 3.0f, 0.5f}};
    RectCopy rect;
    const auto q = quad(kUpright, thirds);
    ASSERT_EQ(fitRectCopy(q.data(), 64, 32, rect), SoftwareQuad::Copy);
    // Rows run from 0.5 * 32 = 16 to 1.0 * 32 = 32, so a coordinate of exactly 1 still counts as
    // inside the texture.
    EXPECT_TRUE(rect.source == (SDL_Rect{21, 16, 21, 16}));
}

TEST(SoftwareRectCopy, WhatOnlyTheTrianglesDrawRight) {
    const Corners turned{{12, 50}, {50, 48}, {48, 30}, {10, 32}};
    const Corners mirroredX{kUpright.br, kUpright.bl, kUpright.tl, kUpright.tr};
    const Corners mirroredY{kUpright.tl, kUpright.tr, kUpright.br, kUpright.bl};
    const Texels flippedU{kStraight.br, kStraight.bl, kStraight.tl, kStraight.tr};
    const Texels flippedV{kStraight.tl, kStraight.tr, kStraight.br, kStraight.bl};
    // Each corner takes its neighbour's texel, a quarter turn.
    const Texels sideways{kStraight.br, kStraight.tr, kStraight.tl, kStraight.bl};
    const Texels outside{{-0.25f, 0.875f}, {0.875f, 0.875f}, {0.875f, 0.25f}, {-0.25f, 0.25f}};
    // Columns 32 and 32.64 both cut to 32, leaving no width, yet the quad still covers 40 x 20
    // pixels, so the answer is Triangles and not Empty.
    const Texels oneTexel{{0.5f, 0.5f}, {0.51f, 0.5f}, {0.51f, 0.49f}, {0.5f, 0.49f}};
    struct Case {
        const char* what;
        std::array<SDL_Vertex, 4> quad;
    };
    Case cases[] = {
        {"turned", quad(turned, kStraight)},
        {"mirrored across the vertical", quad(mirroredX, kStraight)},
        {"mirrored across the horizontal", quad(mirroredY, kStraight)},
        {"texture flipped left to right", quad(kUpright, flippedU)},
        {"texture flipped top to bottom", quad(kUpright, flippedV)},
        {"texture turned (a frame stored sideways)", quad(kUpright, sideways)},
        {"texels outside the texture", quad(kUpright, outside)},
        {"less than a texel wide", quad(kUpright, oneTexel)},
        {"shaded", quad(kUpright, kStraight)},
    };
    // Index 8 is the "shaded" row, so a row inserted above it must move this index too.
    cases[8].quad[2].color = SDL_Color{255, 0, 0, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectCopy rect;
        EXPECT_EQ(fitRectCopy(c.quad.data(), 64, 32, rect), SoftwareQuad::Triangles);
    }
}

TEST(SoftwareRectCopy, QuadsThinnerThanAPixelDrawNothing) {
    // 10.2 and 10.8 both cut to 10, giving width 0; in flat, 30.1 and 30.7 both cut to 30, giving
    // height 0.
    const Corners thin{{10.2f, 50}, {10.8f, 50}, {10.8f, 30}, {10.2f, 30}};
    const Corners flat{{10, 30.7f}, {50, 30.7f}, {50, 30.1f}, {10, 30.1f}};
    for (const Corners& c : {thin, flat}) {
        RectCopy rect;
        const auto q = quad(c, kStraight);
        EXPECT_EQ(fitRectCopy(q.data(), 64, 32, rect), SoftwareQuad::Empty);
    }
}

TEST(SoftwareRectCopy, UntexturedQuadsFillTheirRectangleWhateverTheirTexels) {
    RectCopy rect;
    const auto q = quad(kUpright, {}, SDL_Color{10, 20, 30, 128});
    // A texture size of 0 x 0 means untextured. The texels here are all zero, which spans less
    // than a texel, but they are not held against the quad.
    ASSERT_EQ(fitRectCopy(q.data(), 0, 0, rect), SoftwareQuad::Copy);
    EXPECT_TRUE(rect.destination == (SDL_Rect{10, 30, 40, 20}));
}

}  // namespace
