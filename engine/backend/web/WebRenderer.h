// WebRenderer: the engine's triangles drawn with WebGL, batched by texture and blend mode.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Renderer.h"

namespace engine {

class View;

class WebRenderer : public Renderer {
public:
    // Compiles the one shader program; the WebGL context must be current. False (logged) when it
    // does not compile or link.
    bool init();
    // Textures still holding an upload skip freeing it afterwards (the context goes with it).
    ~WebRenderer() override;

    // Starts a frame on a drawing buffer of width x height pixels: clears it, maps design points
    // to pixels through the view (whose frame is in CSS pixels; pixelScale is buffer pixels per
    // CSS pixel) and scissors to the letterboxed viewport.
    void beginFrame(const View& view, float pixelScale, int width, int height);
    // Sends what is still batched.
    void flush();

    void drawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend) override;
    // Quads go into the batch as they come, two triangles each, without the index checks.
    void drawQuads(const Texture2D* texture, const Vertex* corners, int quadCount,
                   BlendMode blend) override;

    // Draw calls made since the last beginFrame.
    long batchCount() const { return batches_; }

    // Makes the texture's WebGL copy now (the context must be current), so its decoded pixels
    // can go: the 2x sheets would otherwise hold some 55 MB of the heap until first drawn.
    void upload(Texture2D& texture);

private:
    struct GlVertex {
        float x, y;
        std::uint8_t r, g, b, a;
        float u, v;
    };

    GLuint textureFor(const Texture2D* texture);
    // Makes the batch the one for texture and blend with room for vertexCount more vertices;
    // false when the texture has nothing to draw.
    bool joinBatch(const Texture2D* texture, BlendMode blend, std::size_t vertexCount);
    void append(const Vertex& v);
    void applyBlend(BlendMode blend);

    GLuint program_ = 0, buffer_ = 0, indexBuffer_ = 0, white_ = 0;
    GLint sizeUniform_ = -1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Design point to buffer pixel: x' = sx * x + ox, y' = sy * y + oy.
    float sx_ = 1, sy_ = -1, ox_ = 0, oy_ = 0;
    const Texture2D* batchTexture_ = nullptr;
    GLuint batchGlTexture_ = 0;
    BlendMode batchBlend_ = BlendMode::Alpha;
    std::vector<GlVertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::vector<int> quadIndices_;  // Renderer::quadIndices' layout, narrowed into indices_
    long batches_ = 0;
};

}  // namespace engine
