// PngDecoder: libpng's simplified reader, which keeps its error jumps inside libpng.
#include <png.h>

#include <cstring>

#include "engine/resources/ImageDecoder.h"

namespace engine {

// Decodes a whole PNG in two libpng steps, header then pixels, with the size check between them,
// and fills out only after both succeed.
bool decodePng(const std::uint8_t* data, std::size_t size, DecodedImage& out, std::string& why) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        why = image.message;
        return false;
    }
    if (!imageSizeAllowed(image.width, image.height, why)) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE depends on the format set just above: at 4 bytes a pixel, 100x50 needs 20000
    // bytes. The row stride of 0 below means tightly packed rows.
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        why = image.message;
        png_image_free(&image);
        return false;
    }
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgba = std::move(pixels);
    png_image_free(&image);
    return true;
}

}  // namespace engine
