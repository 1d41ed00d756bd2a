// Texture2D: decoded RGBA pixels plus the backend's uploaded copy, shared by sprites.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    // A texture of the given pixel size; pixels are RGBA8, row 0 at the top (may be empty for
    // a size-only placeholder).
    static Texture2D* create(int width, int height, std::vector<std::uint8_t> rgba = {});
    // A texture holding a copy of the image's pixels; null for a null or empty image.
    static Texture2D* createWithImage(const Image* image);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // The size in points: pixels over the content scale.
    Size getContentSize() const {
        return Size(float(width_) / contentScale_, float(height_) / contentScale_);
    }
    // Pixels per point: 1 for the base art, 2 or 3 for an image drawn for denser screens.
    // setPath takes it from the search path the file was found in (FileUtils).
    float getContentScale() const { return contentScale_; }
    void setContentScale(float scale) { contentScale_ = scale > 0 ? scale : 1; }
    // The decoded pixels: empty for a size-only placeholder, and after an upload let them go.
    const std::vector<std::uint8_t>& getPixels() const { return pixels_; }

    // Decodes the pixels again (from the texture's file, say), so that a texture can let its
    // decoded copy go once a backend holds its own: decoded images are most of the game's heap.
    using PixelSource = std::function<bool(std::vector<std::uint8_t>& rgba)>;
    // Hands the texture to the early uploader, if one is set, once the source is in place.
    void setPixelSource(PixelSource source);
    // Keeps the decoded pixels after upload, for a reader of them.
    void setKeepPixels(bool keep) { keepPixels_ = keep; }
    // What a backend uploads: the pixels, decoded again from the source if they were let go.
    // Empty for a placeholder or when the source fails (logged).
    const std::vector<std::uint8_t>& pixelsForUpload();
    // A backend holds its own copy now: the decoded pixels go when the source can give them
    // back and nobody asked to keep them.
    void uploaded();
    // A backend that can upload at once (on the main thread) sets this: every texture given a
    // pixel source goes to it then, so its decoded pixels go before the next image is decoded
    // instead of all living until their first draw. Null (the default) leaves uploads to the
    // first draw.
    using EarlyUploader = std::function<void(Texture2D&)>;
    static void setEarlyUploader(EarlyUploader uploader);

    // A backend that can take a texture a band of rows at a time (on the main thread) sets
    // this: the loader then streams big images to it as it decodes them, so no whole decoded
    // copy of them ever exists. begin makes the backend's copy of a size-only texture (false
    // when it cannot); rows fills rows [y, y + count) from RGBA8, row y first.
    struct BandUploader {
        std::function<bool(Texture2D&)> begin;
        std::function<void(Texture2D&, int y, int count, const std::uint8_t* rgba)> rows;
    };
    static void setBandUploader(BandUploader uploader);
    static bool hasBandUploader();
    // Fills a size-only texture in bands, top first: into the band uploader when it took the
    // texture, else into the texture's own pixels.
    void beginRows();
    void addRows(int y, int count, const std::uint8_t* rgba);

    // Nearest-neighbour sampling instead of linear filtering.
    void setAliasTexParameters() { aliased_ = true; }
    void setAntiAliasTexParameters() { aliased_ = false; }
    bool isAliased() const { return aliased_; }

    const std::string& getPath() const { return path_; }
    void setPath(std::string path);

    // The backend's uploaded copy (an SDL texture, say) and how to free it with this texture.
    void* getBackendHandle() const { return backendHandle_; }
    void setBackendHandle(void* handle, std::function<void(void*)> release);

    bool init(int width, int height, std::vector<std::uint8_t> rgba);

protected:
    Texture2D() = default;
    ~Texture2D() override;
    template <class T, class... A>
    friend T* createAndInit(A&&...);

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    PixelSource source_;
    bool keepPixels_ = false;
    bool rowsToBackend_ = false;
    bool aliased_ = false;
    float contentScale_ = 1;
    std::string path_;
    void* backendHandle_ = nullptr;
    std::function<void(void*)> releaseHandle_;
};

}  // namespace engine
