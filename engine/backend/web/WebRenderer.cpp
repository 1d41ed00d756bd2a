// WebRenderer: uploads, the design-to-pixel mapping and the batching of draws.
#include "engine/backend/web/WebRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/View.h"
#include "engine/resources/Texture2D.h"

namespace engine {
namespace {

// 16-bit indices bound a batch; a longer run of same-texture draws goes out in several.
constexpr std::size_t kMaxBatchVertices = 65535;

// Positions arrive in buffer pixels with y down, and clip space has y up, hence the negated y. On
// an 800 x 600 buffer, pixel (0, 0) becomes clip (-1, 1), the top left corner, and (800, 600)
// becomes (1, -1).
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec4 color;
attribute vec2 uv;
uniform vec2 bufferSize;
varying vec4 vColor;
varying vec2 vUv;
void main() {
    vec2 clip = position / bufferSize * 2.0 - 1.0;
    gl_Position = vec4(clip.x, -clip.y, 0.0, 1.0);
    vColor = color;
    vUv = uv;
})";

// Texel times vertex colour: a white texel leaves the vertex colour as it is, and a white vertex
// leaves the texel as it is.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D image;
varying vec4 vColor;
varying vec2 vUv;
void main() {
    gl_FragColor = texture2D(image, vUv) * vColor;
})";

// What a Texture2D's backend handle points at: the GL texture and whether this renderer lives.
struct Upload {
    GLuint texture = 0;
    // The sampling last set on the GL texture; textureFor compares it with the Texture2D's setting
    // and touches the filters only when they differ.
    bool aliased = false;
};

// Returns 0 on failure, which is never a valid shader name, so init can test the result directly.
// The text buffer starts zeroed and the log call is bounded by its size, so what gets printed is
// always terminated.
GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log("WebRenderer: shader does not compile: %s", text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Acts on whichever texture is bound to GL_TEXTURE_2D, so callers bind first. Neither filter uses
// mipmaps, which matters because GL's default minifying filter does and a texture without them
// would sample as black.
void setSampling(bool aliased) {
    const GLint filter = aliased ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace

bool WebRenderer::init() {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Attribute locations take effect only at link time, so they are bound before glLinkProgram.
    // The numbers 0, 1 and 2 must match the glVertexAttribPointer calls further down.
    glBindAttribLocation(program_, 0, "position");
    glBindAttribLocation(program_, 1, "color");
    glBindAttribLocation(program_, 2, "uv");
    glLinkProgram(program_);
    // The linked program keeps its attached shaders alive; deleting them here only drops this
    // function's hold on them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        log("WebRenderer: shader program does not link");
        return false;
    }
    // glUniform calls write to the program in use, so this comes before the sampler is pointed at
    // texture unit 0.
    glUseProgram(program_);
    sizeUniform_ = glGetUniformLocation(program_, "bufferSize");
    glUniform1i(glGetUniformLocation(program_, "image"), 0);

    glGenBuffers(1, &buffer_);
    glGenBuffers(1, &indexBuffer_);
    // Both buffers stay bound from here on: the attribute pointers below record the bound array
    // buffer, and flush refills the two without binding them again.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const GLsizei stride = sizeof(GlVertex);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GlVertex, x));
    // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(GlVertex, r));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GlVertex, u));

    // Plain coloured triangles sample one white pixel, so every draw uses the same program.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    setSampling(true);
    glEnable(GL_BLEND);
    // Room for 1024 quads at four vertices and six indices each; the vectors grow if a batch needs
    // more.
    vertices_.reserve(4096);
    indices_.reserve(6144);
    return true;
}

WebRenderer::~WebRenderer() = default;

void WebRenderer::beginFrame(const View& view, float pixelScale, int width, int height) {
    const Rect vp = view.getViewportInPixels();
    const float designH = view.getDesignResolutionSize().height;
    // Design y grows upwards and buffer y downwards, so sy_ is negative and oy_ is the viewport's
    // bottom edge. With design height 320, scale 2, viewport top 10 and pixelScale 2, sy_ is -4
    // and oy_ is 1300: design y 0 lands on row 1300 and design y 320 on row 20, the viewport's
    // top.
    sx_ = view.getScaleX() * pixelScale;
    sy_ = -view.getScaleY() * pixelScale;
    ox_ = vp.origin.x * pixelScale;
    oy_ = (vp.origin.y + designH * view.getScaleY()) * pixelScale;
    batchTexture_ = nullptr;
    batchGlTexture_ = 0;
    vertices_.clear();
    indices_.clear();
    batches_ = 0;

    glViewport(0, 0, width, height);
    glUniform2f(sizeUniform_, float(width), float(height));
    // glClear obeys the scissor, and the previous frame left it on; without this the letterbox
    // bars would not be cleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Whatever falls outside the design area stays black (the show-all letterbox). GL counts
    // scissor rows from the bottom.
    const int x0 = int(std::lround(vp.origin.x * pixelScale));
    const int y0 = int(std::lround(vp.origin.y * pixelScale));
    const int x1 = int(std::lround((vp.origin.x + vp.size.width) * pixelScale));
    const int y1 = int(std::lround((vp.origin.y + vp.size.height) * pixelScale));
    glEnable(GL_SCISSOR_TEST);
    // The edges are rounded before being subtracted, so the size agrees with the rounded edges. In
    // a buffer 100 high, rows 10 to 80 from the top become a scissor starting at 20 with height
    // 70.
    glScissor(x0, height - y1, x1 - x0, y1 - y0);
}

// Finds the GL texture for a draw, making it on first use and keeping it in the texture's backend
// handle for later calls. It may change the GL binding, which is why flush binds the batch's own
// texture again.
GLuint WebRenderer::textureFor(const Texture2D* texture) {
    if (!texture) return white_;
    if (auto* upload = static_cast<Upload*>(texture->getBackendHandle())) {
        if (upload->aliased != texture->isAliased()) {
            upload->aliased = texture->isAliased();
            glBindTexture(GL_TEXTURE_2D, upload->texture);
            setSampling(upload->aliased);
        }
        return upload->texture;
    }
    const auto& pixels = const_cast<Texture2D*>(texture)->pixelsForUpload();
    if (pixels.empty()) return 0;  // a size-only placeholder has nothing to show
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->getPixelsWide(), texture->getPixelsHigh(), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // WebGL samples textures of any size only without mipmaps and with edges clamped.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    setSampling(texture->isAliased());
    auto* upload = new Upload{id, texture->isAliased()};
    // The handle can outlive this renderer. The deleter holds only a weak reference to alive_, so
    // once the renderer is destroyed it skips the GL call but still frees the Upload.
    std::weak_ptr<bool> alive = alive_;
    const_cast<Texture2D*>(texture)->setBackendHandle(upload, [alive](void* handle) {
        auto* u = static_cast<Upload*>(handle);
        if (!alive.expired()) glDeleteTextures(1, &u->texture);
        delete u;
    });
    // Comes after glTexImage2D has read the pixels, since the texture may let go of them once
    // told.
    const_cast<Texture2D*>(texture)->uploaded();
    return id;
}

void WebRenderer::upload(Texture2D& texture) {
    textureFor(&texture);
}

bool WebRenderer::joinBatch(const Texture2D* texture, BlendMode blend, std::size_t vertexCount) {
    const GLuint glTexture = textureFor(texture);
    if (!glTexture) return false;
    if (texture != batchTexture_ || blend != batchBlend_ ||
        vertices_.size() + vertexCount > kMaxBatchVertices) {
        // The old batch must go out before the fields change, because flush draws with
        // batchGlTexture_ and batchBlend_ as they stand.
        flush();
        batchTexture_ = texture;
        batchGlTexture_ = glTexture;
        batchBlend_ = blend;
    }
    return true;
}

void WebRenderer::append(const Vertex& v) {
    vertices_.push_back(GlVertex{sx_ * v.position.x + ox_, sy_ * v.position.y + oy_, v.color.r,
                                 v.color.g, v.color.b, v.color.a, v.u, v.v});
}

void WebRenderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, BlendMode blend) {
    // An oversized list is dropped whole: its triangles may refer to any of its vertices, so it
    // cannot simply be cut into batches.
    if (vertexCount <= 0 || indexCount <= 0 || std::size_t(vertexCount) > kMaxBatchVertices) return;
    if (!joinBatch(texture, blend, std::size_t(vertexCount))) return;
    // Taken after joinBatch, which may have emptied the batch. The caller's indices count from its
    // own first vertex, so with 8 vertices already batched, index 2 becomes 10.
    const int base = int(vertices_.size());
    for (int i = 0; i < vertexCount; ++i) append(vertices[i]);
    // A triangle with an index outside the given vertices is dropped.
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount)
            continue;
        indices_.insert(indices_.end(), {std::uint16_t(base + a), std::uint16_t(base + b),
                                         std::uint16_t(base + c)});
    }
}

void WebRenderer::drawQuads(const Texture2D* texture, const Vertex* corners, int quadCount,
                            BlendMode blend) {
    // Whole quads only: 65535 / 4 gives 16383 quads, or 65532 vertices. A call with 20000 quads
    // goes out as 16383 and then 3617, the second part forcing a flush, and every index still fits
    // 16 bits.
    constexpr int kMaxQuads = int(kMaxBatchVertices / 4);
    for (int done = 0; done < quadCount; done += kMaxQuads) {
        const int n = std::min(kMaxQuads, quadCount - done);
        if (!joinBatch(texture, blend, std::size_t(n) * 4)) return;
        const int base = int(vertices_.size());
        for (int i = 0; i < n * 4; ++i) append(corners[done * 4 + i]);
        quadIndices_.resize(std::size_t(n) * 6);
        quadIndices(quadIndices_.data(), n, base);
        for (int index : quadIndices_) indices_.push_back(std::uint16_t(index));
    }
}

// The desktop's blend modes: alpha blending keeps the destination's alpha growing as layers
// cover it; additive adds the source weighted by its alpha and leaves alpha alone.
void WebRenderer::applyBlend(BlendMode blend) {
    // The alpha channel has its own factors. In the alpha mode, a source alpha of 0.5 over a
    // destination alpha of 0.5 gives 0.5 + 0.5 * 0.5 = 0.75; in the additive mode it stays 0.5.
    if (blend == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void WebRenderer::flush() {
    // Vertices can be waiting without indices when drawTriangles dropped every triangle of a list;
    // they are discarded so they take no room in the next batch.
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    glBindTexture(GL_TEXTURE_2D, batchGlTexture_);
    applyBlend(batchBlend_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(GlVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(std::uint16_t)),
                 indices_.data(), GL_STREAM_DRAW);
    // With an element buffer bound, the last argument is an offset into it, so null means its
    // start.
    glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    ++batches_;
    // Only the contents go; the batch's texture and blend stay, so a following draw with the same
    // pair carries on without another flush.
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
