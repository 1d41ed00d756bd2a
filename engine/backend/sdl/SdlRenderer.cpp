// SdlRenderer: uploads, the design-to-pixel mapping and the batching of draws.
#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/backend/sdl/SoftwareRectCopy.h"
#include "engine/base/Log.h"
#include "engine/core/View.h"
#include "engine/resources/Texture2D.h"

namespace engine {
namespace {

// What a Texture2D's backend handle points at: the SDL copy and the renderer it belongs to.
struct Upload {
    SDL_Texture* texture = nullptr;
    std::uint64_t rendererId = 0;
    bool aliased = false;
    int width = 0, height = 0;  // as uploaded (small textures grow on the software renderer)
    bool opaque = false;        // every pixel's alpha is 255
};

std::atomic<std::uint64_t> g_nextRendererId{1};

// Batches are bounded so one long run of same-texture draws cannot grow without limit.
constexpr std::size_t kMaxBatchVertices = 1 << 16;

constexpr int kSmallestSoftwareTexture = 16;

// Pixels converted to the texture format per step of an upload.
constexpr std::size_t kConvertBandBytes = 256 * 1024;

std::vector<std::uint8_t> repeatPixels(const std::vector<std::uint8_t>& rgba, int w, int h, int k) {
    std::vector<std::uint8_t> out(std::size_t(w) * k * h * k * 4);
    for (int y = 0; y < h * k; ++y)
        for (int x = 0; x < w * k; ++x)
            std::memcpy(&out[(std::size_t(y) * w * k + x) * 4],
                        &rgba[(std::size_t(y / k) * w + x / k) * 4], 4);
    return out;
}

SDL_BlendMode sdlBlend(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Alpha blending of a fully opaque source is a plain copy; SDL's blitters do that far faster.
SDL_BlendMode sdlBlend(BlendMode mode, bool opaque) {
    return mode == BlendMode::Alpha && opaque ? SDL_BLENDMODE_NONE : sdlBlend(mode);
}

bool allOpaque(const std::uint8_t* rgba, std::size_t size) {
    for (std::size_t i = 3; i < size; i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

// The 32-bit format with alpha whose colour channels sit where the window's do.
Uint32 windowLikeFormat(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    int bits = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (!window ||
        !SDL_PixelFormatEnumToMasks(SDL_GetWindowPixelFormat(window), &bits, &r, &g, &b, &a))
        return SDL_PIXELFORMAT_RGBA32;
    const Uint32 format = SDL_MasksToPixelFormatEnum(32, r, g, b, ~(r | g | b));
    return SDL_BYTESPERPIXEL(format) == 4 && SDL_ISPIXELFORMAT_ALPHA(format)
               ? format
               : Uint32(SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), id_(g_nextRendererId++), alive_(std::make_shared<bool>(true)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        software_ =
            (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::string(info.name) == "software";
        gl_ = std::string(info.name) == "opengl";
    }
    if (software_) textureFormat_ = windowLikeFormat(renderer);
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::beginFrame(const View& view, float pixelScale) {
    const Rect vp = view.getViewportInPixels();
    const float designH = view.getDesignResolutionSize().height;
    sx_ = view.getScaleX() * pixelScale;
    sy_ = -view.getScaleY() * pixelScale;
    ox_ = vp.origin.x * pixelScale;
    oy_ = (vp.origin.y + designH * view.getScaleY()) * pixelScale;
    batchTexture_ = nullptr;
    batchSdlTexture_ = nullptr;
    vertices_.clear();
    indices_.clear();
    batches_ = 0;
    copies_ = 0;

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Whatever falls outside the design area stays black (the show-all letterbox).
    const int x0 = int(std::lround(vp.origin.x * pixelScale));
    const int y0 = int(std::lround(vp.origin.y * pixelScale));
    const int x1 = int(std::lround((vp.origin.x + vp.size.width) * pixelScale));
    const int y1 = int(std::lround((vp.origin.y + vp.size.height) * pixelScale));
    const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &clip);
}

SDL_Texture* SdlRenderer::uploadedTexture(const Texture2D* texture) const {
    auto* upload = texture ? static_cast<Upload*>(texture->getBackendHandle()) : nullptr;
    return upload && upload->rendererId == id_ ? upload->texture : nullptr;
}

SDL_Texture* SdlRenderer::textureFor(const Texture2D* texture) {
    auto* upload = static_cast<Upload*>(texture->getBackendHandle());
    if (upload && upload->rendererId == id_) return upload->texture;
    auto* mutableTexture = const_cast<Texture2D*>(texture);
    const auto& pixels = mutableTexture->pixelsForUpload();
    if (pixels.empty()) return nullptr;  // a size-only placeholder has nothing to show

    int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    const std::vector<std::uint8_t>* source = &pixels;
    std::vector<std::uint8_t> enlarged;
    // The software renderer samples textures of a few pixels wrongly; each pixel repeated k
    // times looks the same through 0..1 texture coordinates.
    if (software_ && std::min(w, h) < kSmallestSoftwareTexture) {
        const int k = (kSmallestSoftwareTexture + std::min(w, h) - 1) / std::min(w, h);
        if (std::max(w, h) * k <= 4096) {
            enlarged = repeatPixels(pixels, w, h, k);
            w *= k;
            h *= k;
            source = &enlarged;
        }
    }
    SDL_Texture* sdlTexture = createTexture(w, h, *source);
    if (!sdlTexture) return nullptr;
    const bool opaque = allOpaque(source->data(), source->size());
    mutableTexture->uploaded();
    SDL_SetTextureScaleMode(sdlTexture, scaleModeFor(texture->isAliased()));
    if (gl_) setTexturingRecordStraight();
    adopt(*mutableTexture, new Upload{sdlTexture, id_, texture->isAliased(), w, h, opaque});
    return sdlTexture;
}

// Freed with the engine texture; once this renderer is gone SDL has freed it already.
void SdlRenderer::adopt(Texture2D& texture, void* upload) {
    std::weak_ptr<bool> alive = alive_;
    texture.setBackendHandle(upload, [alive](void* handle) {
        auto* u = static_cast<Upload*>(handle);
        if (!alive.expired()) SDL_DestroyTexture(u->texture);
        delete u;
    });
}

bool SdlRenderer::beginBands(Texture2D& texture) {
    const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    if (software_ && std::min(w, h) < kSmallestSoftwareTexture) return false;
    SDL_Texture* sdlTexture = createTexture(w, h);
    if (!sdlTexture) return false;
    SDL_SetTextureScaleMode(sdlTexture, scaleModeFor(texture.isAliased()));
    if (gl_) setTexturingRecordStraight();
    adopt(texture, new Upload{sdlTexture, id_, texture.isAliased(), w, h, true});
    return true;
}

void SdlRenderer::uploadBand(Texture2D& texture, int y, int count, const std::uint8_t* rgba) {
    auto* upload = static_cast<Upload*>(texture.getBackendHandle());
    if (!upload || upload->rendererId != id_ || y < 0 || count <= 0 || y + count > upload->height)
        return;
    if (gl_) SDL_RenderFlush(renderer_);
    fillRows(upload->texture, upload->width, y, count, rgba);
    if (gl_) setTexturingRecordStraight();
    upload->opaque = upload->opaque && allOpaque(rgba, std::size_t(upload->width) * count * 4);
}

SDL_Texture* SdlRenderer::createTexture(int w, int h, const std::vector<std::uint8_t>& rgba) {
    SDL_Texture* texture = createTexture(w, h);
    if (!texture) return nullptr;
    fillRows(texture, w, 0, h, rgba.data());  // textureFor sets SDL's record straight after
    return texture;
}

SDL_Texture* SdlRenderer::createTexture(int w, int h) {
    // Draws SDL still holds run before the upload changes GL's state under them.
    if (gl_) SDL_RenderFlush(renderer_);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) log("SdlRenderer: cannot upload a %dx%d texture: %s", w, h, SDL_GetError());
    return texture;
}

// Rows [y, y + count) from RGBA8, converted a band at a time so a big sheet is not held twice.
void SdlRenderer::fillRows(SDL_Texture* texture, int w, int y, int count,
                           const std::uint8_t* rgba) {
    const std::size_t stride = std::size_t(w) * 4;
    if (textureFormat_ == SDL_PIXELFORMAT_RGBA32) {
        const SDL_Rect area{0, y, w, count};
        SDL_UpdateTexture(texture, &area, rgba, int(stride));
        return;
    }
    const int bandRows = std::clamp(int(kConvertBandBytes / stride), 1, count);
    std::vector<std::uint8_t> band(stride * std::size_t(bandRows));
    for (int done = 0; done < count; done += bandRows) {
        const int rows = std::min(bandRows, count - done);
        SDL_ConvertPixels(w, rows, SDL_PIXELFORMAT_RGBA32, rgba + stride * std::size_t(done),
                          int(stride), textureFormat_, band.data(), int(stride));
        const SDL_Rect area{0, y + done, w, rows};
        SDL_UpdateTexture(texture, &area, band.data(), int(stride));
    }
}

// SDL 2.26's GL renderer, drawing without shaders, turns texturing off when it uploads a
// texture (or sets its filter) but keeps its own record saying on, so the next textured draw
// would come out white. An untextured draw of nothing sets the record to off; the next textured
// draw then turns texturing on again.
void SdlRenderer::setTexturingRecordStraight() {
    const SDL_Vertex nothing[3] = {};
    SDL_RenderGeometry(renderer_, nullptr, nothing, 3, nullptr, 0);
}

// The software rasteriser always samples the nearest texel; its copies must sample alike.
SDL_ScaleMode SdlRenderer::scaleModeFor(bool aliased) const {
    return aliased || software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

bool SdlRenderer::joinBatch(const Texture2D* texture, BlendMode blend, std::size_t vertexCount) {
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = texture == batchTexture_ ? batchSdlTexture_ : textureFor(texture);
        if (!sdlTexture) return false;
    }
    if (texture != batchTexture_ || blend != batchBlend_ ||
        vertices_.size() + vertexCount > kMaxBatchVertices) {
        flush();
        batchTexture_ = texture;
        batchSdlTexture_ = sdlTexture;
        batchBlend_ = blend;
    }
    return true;
}

void SdlRenderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, BlendMode blend) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (!joinBatch(texture, blend, std::size_t(vertexCount))) return;
    if (isQuadList(indices, vertexCount, indexCount)) {
        // Laid out as drawQuads lays its quads out: the quad path needs no checks.
        bool standard = true;
        for (int i = 0; i < indexCount && standard; i += 6) {
            const int b = i / 6 * 4;
            standard = indices[i] == b && indices[i + 1] == b + 1 && indices[i + 2] == b + 2 &&
                       indices[i + 3] == b && indices[i + 4] == b + 2 && indices[i + 5] == b + 3;
        }
        if (standard) {
            appendQuads(vertices, vertexCount / 4);
            return;
        }
    }
    const int base = int(vertices_.size());
    for (int i = 0; i < vertexCount; ++i) vertices_.push_back(toSdl(vertices[i]));
    // A triangle with an index outside the given vertices is dropped.
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount)
            continue;
        indices_.insert(indices_.end(), {base + a, base + b, base + c});
    }
}

void SdlRenderer::drawQuads(const Texture2D* texture, const Vertex* corners, int quadCount,
                            BlendMode blend) {
    if (quadCount <= 0) return;
    if (!joinBatch(texture, blend, std::size_t(quadCount) * 4)) return;
    appendQuads(corners, quadCount);
}

// Trusted quads: mapped straight into the batch, two triangles each.
void SdlRenderer::appendQuads(const Vertex* corners, int quadCount) {
    if (software_) {
        appendSoftwareQuads(corners, quadCount);
        return;
    }
    const std::size_t base = vertices_.size(), indexBase = indices_.size();
    vertices_.resize(base + std::size_t(quadCount) * 4);
    indices_.resize(indexBase + std::size_t(quadCount) * 6);
    SDL_Vertex* out = vertices_.data() + base;
    for (int i = 0; i < quadCount * 4; ++i) out[i] = toSdl(corners[i]);
    quadIndices(indices_.data() + indexBase, quadCount, int(base));
}

SDL_Vertex SdlRenderer::toSdl(const Vertex& v) const {
    return SDL_Vertex{SDL_FPoint{sx_ * v.position.x + ox_, sy_ * v.position.y + oy_},
                      SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a}, SDL_FPoint{v.u, v.v}};
}

// Groups of four vertices, each drawn by two triangles of its own four only.
bool SdlRenderer::isQuadList(const int* indices, int vertexCount, int indexCount) {
    if (vertexCount % 4 != 0 || indexCount != vertexCount / 4 * 6) return false;
    for (int i = 0; i < indexCount; ++i) {
        const int first = i / 6 * 4;
        if (indices[i] < first || indices[i] > first + 3) return false;
    }
    return true;
}

// Whether SDL's software renderer would turn this quad into a rectangle copy of its own (its
// edges run along the axes) and the copy would come out wrong: texture coordinates turned or
// mirrored against the corners.
static bool rectCopyWouldMisdraw(const Vertex* v) {
    const Vec2 &a = v[0].position, &b = v[1].position, &c = v[2].position, &d = v[3].position;
    const bool upright = a.y == b.y && c.y == d.y && a.x == d.x && b.x == c.x;
    const bool sideways = a.x == b.x && c.x == d.x && a.y == d.y && b.y == c.y;
    if (!upright && !sideways) return false;  // drawn as triangles anyway
    if (sideways) return true;
    // Upright: u must grow with x and v with the pixel row (down, so against design y).
    const bool straight = v[0].u == v[3].u && v[1].u == v[2].u && v[0].v == v[1].v &&
                          v[2].v == v[3].v && (v[1].u - v[0].u) * (b.x - a.x) > 0 &&
                          (v[3].v - v[0].v) * (d.y - a.y) < 0;
    return !straight;
}

// SDL's software renderer rasterises triangles pixel by pixel, many times slower than its
// blitters copy a rectangle. A quad a copy draws alike (upright, unmirrored, one colour) goes
// out as a copy or a fill, in its place between the batched triangles; the rest stay triangles.
void SdlRenderer::appendSoftwareQuads(const Vertex* corners, int quadCount) {
    auto* upload =
        batchSdlTexture_ ? static_cast<Upload*>(batchTexture_->getBackendHandle()) : nullptr;
    const int w = upload ? upload->width : 0, h = upload ? upload->height : 0;
    int q = 0;
    while (q < quadCount) {
        // The quads up to the next copy join the batch: room for the worst case (every quad
        // fanned), trimmed to what was written.
        std::size_t nv = vertices_.size(), ni = indices_.size();
        vertices_.resize(nv + std::size_t(quadCount - q) * 5);
        indices_.resize(ni + std::size_t(quadCount - q) * 12);
        RectCopy rect;
        SoftwareQuad fit = SoftwareQuad::Triangles;
        for (; q < quadCount; ++q) {
            const Vertex* v = corners + 4 * q;
            SDL_Vertex* out = vertices_.data() + nv;
            for (int k = 0; k < 4; ++k) out[k] = toSdl(v[k]);
            fit = softwareCopies_ ? fitRectCopy(out, w, h, rect) : SoftwareQuad::Triangles;
            if (fit == SoftwareQuad::Copy) {
                ++q;
                break;
            }
            if (fit == SoftwareQuad::Triangles) appendSoftwareTriangles(v, nv, ni);
        }
        const bool copy = fit == SoftwareQuad::Copy;
        const SDL_Color colour = copy ? vertices_[nv].color : SDL_Color{};
        vertices_.resize(nv);
        indices_.resize(ni);
        if (copy) copyRect(rect.source, rect.destination, colour);
    }
}

// The quad whose corners sit mapped at vertex nv: two triangles; where SDL would take those for
// a rectangle and copy it wrongly, four around the centre, which never pair up into one.
void SdlRenderer::appendSoftwareTriangles(const Vertex* v, std::size_t& nv, std::size_t& ni) {
    const int base = int(nv);
    int* out = indices_.data() + ni;
    if (!batchSdlTexture_ || !rectCopyWouldMisdraw(v)) {
        quadIndices(out, 1, base);
        nv += 4;
        ni += 6;
        return;
    }
    Vertex centre = v[0];
    centre.position = (v[0].position + v[1].position + v[2].position + v[3].position) * 0.25f;
    centre.u = (v[0].u + v[1].u + v[2].u + v[3].u) * 0.25f;
    centre.v = (v[0].v + v[1].v + v[2].v + v[3].v) * 0.25f;
    vertices_[nv + 4] = toSdl(centre);
    const int c = base + 4;
    for (int k :
         {base, base + 1, c, base + 1, base + 2, c, base + 2, base + 3, c, base + 3, base, c})
        *out++ = k;
    nv += 5;
    ni += 12;
}

// Sends what is batched first, so the copy lands in drawing order.
void SdlRenderer::copyRect(const SDL_Rect& source, const SDL_Rect& destination, SDL_Color color) {
    flush();
    ++copies_;
    if (!batchSdlTexture_) {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batchBlend_, color.a == 255));
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer_, &destination);
        return;
    }
    const auto* upload = static_cast<Upload*>(batchTexture_->getBackendHandle());
    SDL_SetTextureBlendMode(batchSdlTexture_,
                            sdlBlend(batchBlend_, upload->opaque && color.a == 255));
    // Between copies the texture stays unmodulated: triangles take their colour from the
    // vertices alone.
    const bool tinted = (color.r & color.g & color.b & color.a) != 255;
    if (tinted) {
        SDL_SetTextureColorMod(batchSdlTexture_, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(batchSdlTexture_, color.a);
    }
    SDL_RenderCopy(renderer_, batchSdlTexture_, &source, &destination);
    if (tinted) {
        SDL_SetTextureColorMod(batchSdlTexture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(batchSdlTexture_, 255);
    }
}

void SdlRenderer::flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    if (batchSdlTexture_) {
        auto* upload = static_cast<Upload*>(batchTexture_->getBackendHandle());
        if (upload->aliased != batchTexture_->isAliased()) {
            upload->aliased = batchTexture_->isAliased();
            if (gl_) SDL_RenderFlush(renderer_);
            SDL_SetTextureScaleMode(upload->texture, scaleModeFor(upload->aliased));
            if (gl_) setTexturingRecordStraight();
        }
        SDL_SetTextureBlendMode(batchSdlTexture_, sdlBlend(batchBlend_));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batchBlend_));
    }
    SDL_RenderGeometry(renderer_, batchSdlTexture_, vertices_.data(), int(vertices_.size()),
                       indices_.data(), int(indices_.size()));
    ++batches_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
