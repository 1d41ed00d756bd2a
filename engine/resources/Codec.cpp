// Codec: base64 by table, inflation through zlib with a hard output cap.
#include "engine/resources/Codec.h"

#include <zlib.h>

#include <array>

namespace engine {
namespace {

// Turns base64 text into bytes and zlib or gzip streams into their contents, with a cheap header
// test to tell whether data is compressed. Both decoders clear the caller's vector first and
// report failure by returning false. The lookup table is built at compile time: 'A' maps to 0, '/'
// to 63, and characters outside the alphabet to -1.
constexpr std::array<std::int8_t, 256> makeTable() {
    std::array<std::int8_t, 256> t{};
    for (auto& v : t) v = -1;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = std::int8_t(i);
    return t;
}
constexpr auto kTable = makeTable();

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

}  // namespace

bool base64Decode(std::string_view text, std::vector<std::uint8_t>& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    std::uint32_t acc = 0;
    int bits = 0, padding = 0;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        std::int8_t v = kTable[static_cast<unsigned char>(c)];
        // Once a '=' has been seen, only more '=' or whitespace may follow.
        if (v < 0 || padding > 0) return false;
        acc = (acc << 6) | std::uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // The cast keeps the low 8 bits, so older bits left in acc do no harm. "TWE=" gives 77
            // after 'W' with 4 bits left, then 97 after 'E' with 2 zero bits left.
            out.push_back(std::uint8_t(acc >> bits));
        }
    }
    // Leftover bits must be fewer than a byte and padding at most two characters.
    return padding <= 2 && bits < 6 && (acc & ((1u << bits) - 1)) == 0;
}

bool looksCompressed(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return false;
    if (data[0] == 0x1f && data[1] == 0x8b) return true;
    // A zlib header has method 8 in its low nibble and is a multiple of 31 as a big-endian pair:
    // 0x78 0x9c is 30876, or 31 * 996.
    return (data[0] & 0x0f) == 8 && ((data[0] << 8) | data[1]) % 31 == 0;
}

bool inflateBytes(const std::uint8_t* data, std::size_t size, std::size_t maxOutput,
                  std::vector<std::uint8_t>& out) {
    out.clear();
    // avail_in is a 32-bit count here, so a larger size would be cut short by the cast below.
    if (!data || size == 0 || size > 0xffffffffu) return false;
    z_stream zs{};
    // 15 + 32: accept both zlib and gzip headers.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(size);
    std::uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        std::size_t produced = sizeof chunk - zs.avail_out;
        // Tested before the append, so out never grows past maxOutput, even for a small input that
        // expands hugely.
        if (out.size() + produced > maxOutput) {
            rc = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (rc == Z_OK && produced == 0 && zs.avail_in == 0) {
            rc = Z_DATA_ERROR;  // input ended before the stream did
            break;
        }
    }
    inflateEnd(&zs);
    // A failure part way through leaves no partial output behind.
    if (rc != Z_STREAM_END) out.clear();
    return rc == Z_STREAM_END;
}

}  // namespace engine
