// SoftwareRectCopy: the test for a rectangle copy and the cut rectangles.
#include "engine/backend/sdl/SoftwareRectCopy.h"

namespace engine {
namespace {

bool sameColour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Texture coordinates that run with the corners: u grows to the right, v downwards.
bool straightTexels(const SDL_Vertex* q) {
    const SDL_FPoint &bl = q[0].tex_coord, &br = q[1].tex_coord, &tr = q[2].tex_coord,
                     &tl = q[3].tex_coord;
    return bl.x == tl.x && br.x == tr.x && bl.y == br.y && tr.y == tl.y && br.x > bl.x &&
           bl.y > tl.y;
}

// As the rasteriser cuts a texture coordinate to a texel.
int texel(float coordinate, int size) {
    return int(coordinate * float(size));
}

}  // namespace

SoftwareQuad fitRectCopy(const SDL_Vertex* quad, int textureW, int textureH, RectCopy& out) {
    const SDL_FPoint &bl = quad[0].position, &br = quad[1].position, &tr = quad[2].position,
                     &tl = quad[3].position;
    const bool upright = bl.y == br.y && tr.y == tl.y && bl.x == tl.x && br.x == tr.x;
    if (!upright || br.x < bl.x || bl.y < tl.y) return SoftwareQuad::Triangles;
    for (int i = 1; i < 4; ++i)
        if (!sameColour(quad[i].color, quad[0].color)) return SoftwareQuad::Triangles;

    const int x0 = int(bl.x), x1 = int(br.x), y0 = int(tl.y), y1 = int(bl.y);
    if (x1 <= x0 || y1 <= y0) return SoftwareQuad::Empty;
    out.destination = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    if (textureW <= 0 || textureH <= 0) {
        out.source = SDL_Rect{0, 0, 0, 0};
        return SoftwareQuad::Copy;
    }
    if (!straightTexels(quad)) return SoftwareQuad::Triangles;
    const int u0 = texel(quad[0].tex_coord.x, textureW), u1 = texel(quad[1].tex_coord.x, textureW);
    const int v0 = texel(quad[3].tex_coord.y, textureH), v1 = texel(quad[0].tex_coord.y, textureH);
    if (u0 < 0 || v0 < 0 || u1 > textureW || v1 > textureH || u1 <= u0 || v1 <= v0)
        return SoftwareQuad::Triangles;
    out.source = SDL_Rect{u0, v0, u1 - u0, v1 - v0};
    return SoftwareQuad::Copy;
}

}  // namespace engine
