// SoftwareRectCopy: which quads SDL's software renderer can draw as a rectangle copy instead of
// rasterising two triangles, and the rectangles that give the very pixels the triangles would.
#pragma once

#include <SDL2/SDL.h>

namespace engine {

// What a quad comes to on the software renderer.
enum class SoftwareQuad {
    Copy,       // an upright, unmirrored, one-coloured rectangle: a copy (or fill) draws it
    Empty,      // covers no pixel: the triangles would draw nothing either
    Triangles,  // turned, mirrored, shaded or degenerate: only the rasteriser draws it right
};

struct RectCopy {
    SDL_Rect source;       // texels of the texture (unused for an untextured quad)
    SDL_Rect destination;  // output pixels
};

// quad: four corners already in output pixels (y down), in drawQuads order (bottom-left,
// bottom-right, top-right, top-left of the picture), texture coordinates 0..1. textureW and
// textureH are the uploaded texture's size; 0 for an untextured quad.
//
// SDL's software rasteriser cuts every corner to whole pixels and texels (toward zero) and fills
// the pixels whose centres fall inside, sampling the nearest texel; a copy of the cut rectangles
// covers the same pixels and, with nearest scaling, samples the same texels.
SoftwareQuad fitRectCopy(const SDL_Vertex* quad, int textureW, int textureH, RectCopy& out);

}  // namespace engine
