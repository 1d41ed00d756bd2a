// Texture2D storage and backend handle lifetime.
#include "engine/resources/Texture2D.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"

namespace engine {
namespace {
// Holds a texture's decoded pixels and moves them to a rendering backend through callbacks it
// installs. Pixels arrive whole through init or in bands through beginRows and then addRows. Once
// a pixel source is set, uploaded() may drop them and pixelsForUpload decodes them again. The two
// uploaders are shared by all textures and live in function-local statics, so they exist whenever
// they are first asked for.
Texture2D::EarlyUploader& earlyUploader() {
    static Texture2D::EarlyUploader uploader;
    return uploader;
}
Texture2D::BandUploader& bandUploader() {
    static Texture2D::BandUploader uploader;
    return uploader;
}
}  // namespace

Texture2D* Texture2D::create(int width, int height, std::vector<std::uint8_t> rgba) {
    return createAndInit<Texture2D>(width, height, std::move(rgba));
}

Texture2D* Texture2D::createWithImage(const Image* image) {
    if (!image || image->empty()) {
        log("Texture2D: no image to make a texture from");
        return nullptr;
    }
    return create(image->width(), image->height(), image->rgba());
}

bool Texture2D::init(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0) {
        log("Texture2D: invalid size %dx%d", width, height);
        return false;
    }
    // The casts come before the multiplication so the product is computed in size_t, not int. A
    // 2x3 texture needs exactly 24 bytes.
    if (!rgba.empty() && rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        log("Texture2D: %zu bytes do not fit %dx%d RGBA", rgba.size(), width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    return true;
}

// Overwrites the content scale with the path's, so a scale set by hand must come after this call.
void Texture2D::setPath(std::string path) {
    path_ = std::move(path);
    setContentScale(FileUtils::getInstance()->contentScaleOfPath(path_));
}

const std::vector<std::uint8_t>& Texture2D::pixelsForUpload() {
    if (!pixels_.empty() || !source_) return pixels_;
    std::vector<std::uint8_t> rgba;
    if (source_(rgba) && rgba.size() == std::size_t(width_) * std::size_t(height_) * 4)
        pixels_ = std::move(rgba);
    else
        log("Texture2D: cannot decode %s again for an upload", path_.c_str());
    return pixels_;
}

// A streamed texture the backend already took has no pixels here, so it is not uploaded twice.
void Texture2D::setPixelSource(PixelSource source) {
    source_ = std::move(source);
    if (source_ && !pixels_.empty() && earlyUploader()) earlyUploader()(*this);
}

void Texture2D::setEarlyUploader(EarlyUploader uploader) {
    earlyUploader() = std::move(uploader);
}

void Texture2D::setBandUploader(BandUploader uploader) {
    bandUploader() = std::move(uploader);
}

bool Texture2D::hasBandUploader() {
    return bandUploader().begin && bandUploader().rows;
}

// Zero-filling gives pixels_ the full size that addRows checks for before copying.
void Texture2D::beginRows() {
    rowsToBackend_ = hasBandUploader() && bandUploader().begin(*this);
    if (!rowsToBackend_) pixels_.assign(std::size_t(width_) * std::size_t(height_) * 4, 0);
}

void Texture2D::addRows(int y, int count, const std::uint8_t* rgba) {
    if (y < 0 || count <= 0 || y + count > height_) return;
    if (rowsToBackend_) {
        if (hasBandUploader()) bandUploader().rows(*this, y, count, rgba);
        return;
    }
    const std::size_t stride = std::size_t(width_) * 4;
    if (pixels_.size() == stride * std::size_t(height_))
        std::copy(rgba, rgba + stride * std::size_t(count),
                  pixels_.begin() + stride * std::size_t(y));
}

// Without a source the pixels could not be recovered, so they stay. The swap frees the memory,
// which clear() would not.
void Texture2D::uploaded() {
    if (keepPixels_ || !source_) return;
    std::vector<std::uint8_t>().swap(pixels_);
}

void Texture2D::setBackendHandle(void* handle, std::function<void(void*)> release) {
    if (backendHandle_ && releaseHandle_) releaseHandle_(backendHandle_);
    backendHandle_ = handle;
    releaseHandle_ = std::move(release);
}

Texture2D::~Texture2D() {
    if (backendHandle_ && releaseHandle_) releaseHandle_(backendHandle_);
}

}  // namespace engine
