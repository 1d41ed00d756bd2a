// Image: decoded pixels, through the installed decoder with its limits checked again.
#include "engine/resources/Image.h"

#include <atomic>

#include "engine/base/Log.h"

namespace engine {
namespace {
// Holds RGBA pixels that come either from encoded data, through a replaceable decoder, or straight
// from a caller's buffer. Both ways in require exactly width * height * 4 bytes, and takeRGBA()
// moves the pixels out and leaves the image empty. The decoder is shared by all images and atomic,
// so it can be swapped while another thread loads it.
std::atomic<ImageDecoder> currentDecoder{decodePngOrJpeg};
}  // namespace

void Image::setDecoder(ImageDecoder decoder) {
    // Null restores the built-in decoder, so the stored pointer is never null.
    currentDecoder.store(decoder ? decoder : decodePngOrJpeg);
}

Image* Image::create() {
    Image* image = new Image();
    image->autorelease();
    return image;
}

bool Image::initWithImageData(const std::uint8_t* data, std::size_t size) {
    // Cleared first, so a failed decode leaves an empty image and not the previous one.
    width_ = height_ = 0;
    rgba_.clear();
    if (!data || size == 0) {
        log("Image: no data to decode");
        return false;
    }
    DecodedImage decoded;
    std::string why;
    if (!currentDecoder.load()(data, size, decoded, why)) {
        log("Image: cannot decode %zu bytes: %s", size, why.c_str());
        return false;
    }
    // A decoder of a backend's own is held to the same limits.
    if (!imageSizeAllowed(decoded.width, decoded.height, why) ||
        decoded.rgba.size() != std::size_t(decoded.width) * std::size_t(decoded.height) * 4) {
        log("Image: the decoder gave %zu bytes for %dx%d: %s", decoded.rgba.size(), decoded.width,
            decoded.height, why.c_str());
        return false;
    }
    width_ = decoded.width;
    height_ = decoded.height;
    rgba_ = std::move(decoded.rgba);
    return true;
}

bool Image::initWithRGBA(int width, int height, std::vector<std::uint8_t> rgba) {
    // The sides are checked before they are multiplied, and in std::size_t so the product is not
    // formed in int. A 2x3 image needs 24 bytes. On failure the old pixels stay.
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
    // A moved-from vector has no promised contents, so it is emptied explicitly to match the zero
    // size.
    rgba_.clear();
    width_ = height_ = 0;
    return out;
}

}  // namespace engine
