// SdlRenderer: uploads, the design-to-pixel mapping and the batching of draws.
#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>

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
};

std::atomic<std::uint64_t> g_nextRendererId{1};

// Batches are bounded so one long run of same-texture draws cannot grow without limit.
constexpr std::size_t kMaxBatchVertices = 1 << 16;

constexpr int kSmallestSoftwareTexture = 16;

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

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), id_(g_nextRendererId++), alive_(std::make_shared<bool>(true)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        fanQuads_ =
            (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::string(info.name) == "software";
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
    if (fanQuads_ && std::min(w, h) < kSmallestSoftwareTexture) {
        const int k = (kSmallestSoftwareTexture + std::min(w, h) - 1) / std::min(w, h);
        if (std::max(w, h) * k <= 4096) {
            enlarged = repeatPixels(pixels, w, h, k);
            w *= k;
            h *= k;
            source = &enlarged;
        }
    }
    SDL_Texture* sdlTexture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!sdlTexture) {
        log("SdlRenderer: cannot upload a %dx%d texture: %s", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(sdlTexture, nullptr, source->data(), w * 4);
    mutableTexture->uploaded();
    SDL_SetTextureScaleMode(sdlTexture,
                            texture->isAliased() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    upload = new Upload{sdlTexture, id_, texture->isAliased()};
    std::weak_ptr<bool> alive = alive_;
    // Freed with the engine texture; once this renderer is gone SDL has freed it already.
    mutableTexture->setBackendHandle(upload, [alive](void* handle) {
        auto* u = static_cast<Upload*>(handle);
        if (!alive.expired()) SDL_DestroyTexture(u->texture);
        delete u;
    });
    return sdlTexture;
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
    if (fanQuads_ && batchSdlTexture_) {
        appendQuadsAvoidingRectCopies(corners, quadCount);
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

// Whether SDL's software renderer would turn this quad into a rectangle copy (its edges run
// along the axes) and the copy would come out wrong: texture coordinates turned or mirrored
// against the corners.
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

// SDL's software renderer turns two triangles that make an axis-aligned rectangle into a
// rectangle copy. Where that copy would misdraw, the quad goes out as four triangles around its
// centre, which never pair up into a rectangle; every other quad keeps its two triangles.
void SdlRenderer::appendQuadsAvoidingRectCopies(const Vertex* corners, int quadCount) {
    // Room for the worst case (every quad fanned), trimmed to what was written.
    std::size_t nv = vertices_.size(), ni = indices_.size();
    vertices_.resize(nv + std::size_t(quadCount) * 5);
    indices_.resize(ni + std::size_t(quadCount) * 12);
    SDL_Vertex* vout = vertices_.data();
    int* iout = indices_.data();
    for (int q = 0; q < quadCount; ++q) {
        const Vertex* v = corners + 4 * q;
        const int base = int(nv);
        for (int i = 0; i < 4; ++i) vout[nv++] = toSdl(v[i]);
        if (!rectCopyWouldMisdraw(v)) {
            quadIndices(iout + ni, 1, base);
            ni += 6;
            continue;
        }
        Vertex centre = v[0];
        centre.position = (v[0].position + v[1].position + v[2].position + v[3].position) * 0.25f;
        centre.u = (v[0].u + v[1].u + v[2].u + v[3].u) * 0.25f;
        centre.v = (v[0].v + v[1].v + v[2].v + v[3].v) * 0.25f;
        vout[nv++] = toSdl(centre);
        const int c = base + 4;
        for (int k :
             {base, base + 1, c, base + 1, base + 2, c, base + 2, base + 3, c, base + 3, base, c})
            iout[ni++] = k;
    }
    vertices_.resize(nv);
    indices_.resize(ni);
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
            SDL_SetTextureScaleMode(upload->texture,
                                    upload->aliased ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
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
