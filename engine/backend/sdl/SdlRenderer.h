// SdlRenderer: the engine's triangles drawn with SDL_RenderGeometry, batched by texture and blend;
// on SDL's software renderer, upright one-coloured quads go out as rectangle copies.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Renderer.h"

namespace engine {

class View;

// Leaves elements a resize adds uninitialised: the batch writes each one straight after.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    // Textures still holding an upload from this renderer skip freeing it afterwards (SDL frees
    // them with the renderer), and upload again if another renderer draws them.
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Starts a frame: clears the output, maps design points to pixels through the view (whose
    // frame is in window points; pixelScale is drawable pixels per window point) and clips to
    // the letterboxed viewport.
    void beginFrame(const View& view, float pixelScale);
    // Sends what is still batched; call before reading pixels or presenting.
    void flush();

    void drawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend) override;
    void drawQuads(const Texture2D* texture, const Vertex* corners, int quadCount,
                   BlendMode blend) override;

    // Uploads the texture now unless this renderer holds it already (its first draw would).
    void upload(const Texture2D& texture) { textureFor(&texture); }
    // The band uploader's two steps (Texture2D::BandUploader): makes this renderer's copy of a
    // size-only texture, then fills it a band of rows at a time.
    bool beginBands(Texture2D& texture);
    void uploadBand(Texture2D& texture, int y, int count, const std::uint8_t* rgba);

    SDL_Renderer* sdl() const { return renderer_; }
    // The SDL copy of a texture this renderer has uploaded, else null.
    SDL_Texture* uploadedTexture(const Texture2D* texture) const;
    // SDL_RenderGeometry calls made since the last beginFrame.
    long batchCount() const { return batches_; }
    // Rectangle copies and fills made since the last beginFrame (software renderer only).
    long copyCount() const { return copies_; }
    bool isSoftware() const { return software_; }
    // Off: the software renderer rasterises every quad as triangles too (for comparing the two).
    void setSoftwareCopies(bool on) { softwareCopies_ = on; }

private:
    SDL_Texture* textureFor(const Texture2D* texture);
    SDL_Texture* createTexture(int w, int h, const std::vector<std::uint8_t>& rgba);
    SDL_Texture* createTexture(int w, int h);  // contents undefined until filled
    void fillRows(SDL_Texture* texture, int w, int y, int count, const std::uint8_t* rgba);
    // Gives the texture its upload (an Upload), freed with it.
    void adopt(Texture2D& texture, void* upload);
    SDL_ScaleMode scaleModeFor(bool aliased) const;
    // Starts a new batch unless this draw continues the current one; false when the texture
    // cannot be shown.
    bool joinBatch(const Texture2D* texture, BlendMode blend, std::size_t vertexCount);
    SDL_Vertex toSdl(const Vertex& v) const;
    static bool isQuadList(const int* indices, int vertexCount, int indexCount);
    void appendQuads(const Vertex* corners, int quadCount);
    void appendSoftwareQuads(const Vertex* corners, int quadCount);
    void appendSoftwareTriangles(const Vertex* corners, std::size_t& nv, std::size_t& ni);
    void copyRect(const SDL_Rect& source, const SDL_Rect& destination, SDL_Color color);

    SDL_Renderer* renderer_;
    std::uint64_t id_;
    std::shared_ptr<bool> alive_;
    // Design point to pixel: x' = sx * x + ox, y' = sy * y + oy.
    float sx_ = 1, sy_ = -1, ox_ = 0, oy_ = 0;
    const Texture2D* batchTexture_ = nullptr;
    SDL_Texture* batchSdlTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    // After SDL's GL renderer changed a texture outside its draw queue.
    void setTexturingRecordStraight();

    std::vector<SDL_Vertex, UninitialisedAllocator<SDL_Vertex>> vertices_;
    std::vector<int, UninitialisedAllocator<int>> indices_;
    long batches_ = 0;
    long copies_ = 0;
    bool software_ = false;  // SDL's software renderer: see appendSoftwareQuads
    bool gl_ = false;        // SDL's OpenGL renderer: see setTexturingRecordStraight
    bool softwareCopies_ = true;
    // What textures are uploaded as: on the software renderer the window's own channel order,
    // which SDL's blitters copy and blend fastest.
    Uint32 textureFormat_ = SDL_PIXELFORMAT_RGBA32;
};

}  // namespace engine
