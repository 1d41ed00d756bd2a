// PngRowReader: a PNG read a band of rows at a time, so a big image can go on (to the GPU, say)
// without ever being whole in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class PngRowReader {
public:
    PngRowReader();
    ~PngRowReader();
    PngRowReader(const PngRowReader&) = delete;
    PngRowReader& operator=(const PngRowReader&) = delete;

    // Reads the header of the data, which must outlive the reader. Takes only what it gives
    // exactly as the whole-image decoder would: 8-bit RGBA, not interlaced, with no gamma or
    // colour profile to apply (the game's own sheets); false with a reason otherwise, or for
    // damaged data or a size decodePng refuses.
    bool open(const std::uint8_t* data, std::size_t size, std::string& why);
    int width() const { return width_; }
    int height() const { return height_; }
    int rowsRead() const { return rowsRead_; }
    // The next rows (at most what is left) as RGBA8 into out, rows * width * 4 bytes; after the
    // last row it also checks the rest of the file. False with a reason on damaged data.
    bool readRows(std::uint8_t* out, int rows, std::string& why);

    struct State;  // libpng's, in the .cpp

private:
    std::unique_ptr<State> state_;
    int width_ = 0, height_ = 0, rowsRead_ = 0;
};

}  // namespace engine
