// ImageDecoder: the size limits every decoder checks, and the choice of decoder by signature.
#include "engine/resources/ImageDecoder.h"

#include <cstring>

#include "engine/resources/Image.h"

namespace engine {

// Picks a decoder from an image's first bytes and gives the decoders one shared size check to make
// before they allocate pixels.
bool imageSizeAllowed(long long width, long long height, std::string& why) {
    // Both limits apply: 16384x4096 is exactly 67108864 pixels and passes, while 16384x4097 is
    // within the side limit but over the pixel count.
    if (width > 0 && height > 0 && width <= Image::kMaxSide && height <= Image::kMaxSide &&
        width * height <= Image::kMaxPixels)
        return true;
    why = "refusing a " + std::to_string(width) + "x" + std::to_string(height) + " image (limit " +
          std::to_string(Image::kMaxSide) + " per side, " + std::to_string(Image::kMaxPixels) +
          " pixels)";
    return false;
}

bool decodePngOrJpeg(const std::uint8_t* data, std::size_t size, DecodedImage& out,
                     std::string& why) {
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length is tested first, so short input is not compared past its end.
    if (size >= sizeof kPng && std::memcmp(data, kPng, sizeof kPng) == 0)
        return decodePng(data, size, out, why);
    if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff)
        return decodeJpeg(data, size, out, why);
    why = "not a PNG or JPEG image";
    return false;
}

}  // namespace engine
