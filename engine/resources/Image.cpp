// Image decoding through stb_image (PNG and JPEG only), with size limits checked first.
#include "engine/resources/Image.h"

#include <climits>
#include <cstring>

#include "engine/base/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

Image* Image::create() {
    Image* image = new Image();
    image->autorelease();
    return image;
}

bool Image::initWithImageData(const std::uint8_t* data, std::size_t size) {
    width_ = height_ = 0;
    rgba_.clear();
    if (!data || size == 0) {
        log("Image: no data to decode");
        return false;
    }
    if (size > std::size_t(INT_MAX)) {
        log("Image: %zu bytes is too large to decode", size);
        return false;
    }
    int w = 0, h = 0, channels = 0;
    int len = static_cast<int>(size);
    if (!stbi_info_from_memory(data, len, &w, &h, &channels)) {
        log("Image: not a PNG or JPEG image (%s)", stbi_failure_reason());
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || std::int64_t(w) * h > kMaxPixels) {
        log("Image: refusing a %dx%d image (limit %d per side, %lld pixels)", w, h, kMaxSide,
            static_cast<long long>(kMaxPixels));
        return false;
    }
    unsigned char* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!pixels) {
        log("Image: decoding failed (%s)", stbi_failure_reason());
        return false;
    }
    rgba_.assign(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(pixels);
    width_ = w;
    height_ = h;
    return true;
}

bool Image::initWithRGBA(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        log("Image: %zu bytes do not make a %dx%d RGBA image", rgba.size(), width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    return true;
}

std::vector<std::uint8_t> Image::takeRGBA() {
    std::vector<std::uint8_t> out = std::move(rgba_);
    rgba_.clear();
    width_ = height_ = 0;
    return out;
}

}  // namespace engine
