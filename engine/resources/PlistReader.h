// PlistReader: XML property lists into Value / ValueMap / ValueVector.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Value.h"

namespace engine {

// Element types map as: dict -> ValueMap, array -> ValueVector, string and date -> string,
// integer -> int (a double when it does not fit 32 bits), real -> double, true/false -> bool,
// data -> the base64-decoded bytes as a string. Any malformed part makes the whole read fail:
// a logged error and a null Value.
class PlistReader {
public:
    static Value readFile(const std::string& path);
    static Value parse(const std::uint8_t* data, std::size_t size);
    // Shorthands for the usual dict-rooted files: an empty map when the read fails or the root
    // is not a dict (logged).
    static ValueMap readMapFile(const std::string& path);
    static ValueMap parseMap(const std::uint8_t* data, std::size_t size);

    // Deeper nesting than this is refused rather than recursed into.
    static constexpr int kMaxDepth = 64;
    // Larger inputs are refused before parsing (the XML tree costs several times the text).
    static constexpr std::size_t kMaxSize = 64u * 1024u * 1024u;
};

}  // namespace engine
