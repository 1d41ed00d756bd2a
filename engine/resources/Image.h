// Image: PNG or JPEG decoded from memory into RGBA8 pixels, row 0 at the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/resources/ImageDecoder.h"

namespace engine {

class Image : public Ref {
public:
    // An empty, autoreleased image to fill with initWithImageData (main thread only; other
    // threads construct an Image directly).
    static Image* create();

    Image() = default;
    ~Image() override = default;

    // Decodes PNG or JPEG bytes. Bad, truncated or oversized data: logged, false, image empty.
    bool initWithImageData(const std::uint8_t* data, std::size_t size);
    // The decoder initWithImageData uses, libpng and libjpeg-turbo unless a backend sets its
    // own (say, the browser's). Set it before the texture loader starts; null restores ours.
    static void setDecoder(ImageDecoder decoder);
    // Takes width * height * 4 bytes of RGBA8 as they are.
    bool initWithRGBA(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }
    // Moves the pixels out (a texture takes them without a copy); the image becomes empty.
    std::vector<std::uint8_t> takeRGBA();
    bool empty() const { return rgba_.empty(); }

    // Largest accepted side and pixel count: bounds what a hostile header can make us allocate.
    static constexpr int kMaxSide = 16384;
    static constexpr std::int64_t kMaxPixels = 64ll * 1024 * 1024;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace engine
