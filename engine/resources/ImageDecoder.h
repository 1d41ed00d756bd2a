// ImageDecoder: PNG and JPEG bytes to RGBA8 pixels, the decoders Image uses unless a backend
// installs its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, row 0 at the top
};

// A decoder answers false with a reason on bad or truncated data, and refuses a header over
// Image::kMaxSide per side or Image::kMaxPixels in all before it allocates any pixels.
using ImageDecoder = bool (*)(const std::uint8_t* data, std::size_t size, DecodedImage& out,
                              std::string& why);

// Picks PNG or JPEG from the signature.
bool decodePngOrJpeg(const std::uint8_t* data, std::size_t size, DecodedImage& out,
                     std::string& why);
bool decodePng(const std::uint8_t* data, std::size_t size, DecodedImage& out, std::string& why);
bool decodeJpeg(const std::uint8_t* data, std::size_t size, DecodedImage& out, std::string& why);

// True when a decoder may allocate pixels for a width x height image.
bool imageSizeAllowed(long long width, long long height, std::string& why);

}  // namespace engine
