// Codec: base64 decoding and zlib/gzip inflation for the data sections of plists and maps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Decodes standard base64, skipping whitespace. False on any other stray character or bad
// padding.
bool base64Decode(std::string_view text, std::vector<std::uint8_t>& out);

// Inflates a zlib or gzip stream (detected from the header). False on corrupt or truncated
// data, or when the output would exceed maxOutput bytes.
bool inflateBytes(const std::uint8_t* data, std::size_t size, std::size_t maxOutput,
                  std::vector<std::uint8_t>& out);

// True when the bytes start like a gzip or zlib stream.
bool looksCompressed(const std::uint8_t* data, std::size_t size);

}  // namespace engine
