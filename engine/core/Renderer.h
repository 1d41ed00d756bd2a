// Renderer: what a backend draws with: textured (or plain) triangles in design-space points.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

namespace engine {

class Texture2D;

// A vertex in world (design) points, y up; texture coordinates 0..1 with v = 0 at the top row.
struct Vertex {
    Vec2 position;
    Color4B color;
    float u = 0, v = 0;
};

enum class BlendMode { Alpha, Additive };

// Maps a source/destination pair of blend constants (as particle files store them) to a mode.
BlendMode blendModeFromFactors(int source, int destination);

class Renderer {
public:
    virtual ~Renderer() = default;
    // texture null draws plain coloured triangles.
    virtual void drawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, BlendMode blend) = 0;
    // quadCount quads, each four corners in turn: bottom-left, bottom-right, top-right, top-left.
    // Sprites, particles and labels draw through here; a backend may take these without the
    // index checks triangles need. By default one drawTriangles call of two triangles per quad.
    virtual void drawQuads(const Texture2D* texture, const Vertex* corners, int quadCount,
                           BlendMode blend);
    void drawQuad(const Texture2D* texture, const Vertex corners[4], BlendMode blend) {
        drawQuads(texture, corners, 1, blend);
    }

    // The two triangles of each quad (as drawQuads lays them out) for quadCount quads.
    static void quadIndices(int* out, int quadCount, int firstVertex = 0);
};

// Counts what it is asked to draw; the headless backend's renderer.
class CountingRenderer : public Renderer {
public:
    void drawTriangles(const Texture2D*, const Vertex*, int vertexCount, const int*, int indexCount,
                       BlendMode) override {
        ++calls;
        vertices += vertexCount;
        triangles += indexCount / 3;
    }
    void drawQuads(const Texture2D*, const Vertex*, int quadCount, BlendMode) override {
        ++calls;
        vertices += 4L * quadCount;
        triangles += 2L * quadCount;
    }
    long calls = 0, vertices = 0, triangles = 0;
};

}  // namespace engine
