// PngWriter: stb's PNG encoder, kept private to this file.
#include "engine/backend/sdl/PngWriter.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstdio>

#include "engine/base/Log.h"

namespace engine {

bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
              int height) {
    if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * std::size_t(height) * 4) {
        log("writePng: no %dx%d image to write to \"%s\"", width, height, path.c_str());
        return false;
    }
    // Encoded in memory and written here: stb's own file writer does not check its writes, so a
    // full disk or a file-size limit would leave a cut picture reported as written.
    int size = 0;
    unsigned char* png = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &size);
    FILE* file = png ? std::fopen(path.c_str(), "wb") : nullptr;
    bool ok = file && std::fwrite(png, 1, std::size_t(size), file) == std::size_t(size);
    if (file) ok = std::fclose(file) == 0 && ok;
    STBIW_FREE(png);
    if (!ok) {
        log("writePng: cannot write \"%s\"", path.c_str());
        if (file) std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
