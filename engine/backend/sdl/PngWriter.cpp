// PngWriter: stb's PNG encoder, kept private to this file.
#include "engine/backend/sdl/PngWriter.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/base/Log.h"

namespace engine {

// Checks that the pixel buffer can hold the stated image, then has stb encode it to a PNG file;
// either failure is logged and returned as false.
bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
              int height) {
    // Widened before multiplying so large sizes do not overflow int. A 2x2 image needs 16 bytes;
    // extra bytes are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * std::size_t(height) * 4) {
        log("writePng: no %dx%d image to write to \"%s\"", width, height, path.c_str());
        return false;
    }
    // The last argument is the row stride: rows are packed without padding.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        log("writePng: cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
