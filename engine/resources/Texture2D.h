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
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    const std::vector<std::uint8_t>& getPixels() const { return pixels_; }

    // Nearest-neighbour sampling instead of linear filtering.
    void setAliasTexParameters() { aliased_ = true; }
    void setAntiAliasTexParameters() { aliased_ = false; }
    bool isAliased() const { return aliased_; }

    const std::string& getPath() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }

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
    bool aliased_ = false;
    std::string path_;
    void* backendHandle_ = nullptr;
    std::function<void(void*)> releaseHandle_;
};

}  // namespace engine
