// FuzzSupport: what the targets share: a quiet engine with the game's resources, a private data
// directory, input split into fields, and a headless game world.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Search paths on the built resources, logs off, settings in a data directory of this process
// under the build tree (removed at exit). Safe to call more than once.
void setUpOnce();

// The process's data directory, with a trailing '/'.
const std::string& dataDir();

// Removes every file in the data directory (the store and what it set aside).
void clearDataDir();

// Writes the bytes to name in the data directory; the file's full path.
std::string writeScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);

// Takes fields from the front of an input; past the end every read answers 0 or "".
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), left_(size) {}
    std::uint8_t byte();
    // A number in [0, bound) from one or two bytes; 0 when bound is 0.
    unsigned below(unsigned bound);
    // Up to the next `separator` (consumed) or the end.
    std::string_view until(char separator);
    std::string_view rest();
    bool empty() const { return left_ == 0; }

private:
    const std::uint8_t* data_;
    std::size_t left_;
};

}  // namespace fuzz
