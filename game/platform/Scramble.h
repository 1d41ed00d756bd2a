// The scrambled-image form shared by the asset pipeline and the image loader.
#pragma once

#include <cstddef>
#include <cstdint>

// Length of the scrambled prefix of a file, in bytes: only the bytes at even offsets below it
// are stored with their bits inverted; everything from here on is plain.
inline constexpr std::int32_t kScramblePrefixLength = 1024;

// Inverts the bits of the bytes at offsets 0, 2, 4, ... below min(size, prefix length), in
// place. Applying it twice restores the input, so the same call scrambles and unscrambles.
inline void scrambleInPlace(unsigned char* data, std::size_t size) {
    std::size_t n = static_cast<std::size_t>(kScramblePrefixLength);
    if (size < n) n = size;
    for (std::size_t i = 0; i < n; i += 2) data[i] = static_cast<unsigned char>(~data[i]);
}
