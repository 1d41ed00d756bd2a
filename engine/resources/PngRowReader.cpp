// PngRowReader: libpng's row-by-row reader. Its errors jump back (setjmp) into the one function
// that called libpng, whose frame holds nothing with a destructor.
#include "engine/resources/PngRowReader.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/resources/ImageDecoder.h"

namespace engine {

// Feeds a PNG held in memory through libpng and hands out its rows in bands. open checks the
// signature, reads the header and sets the size; readRows then continues from the row where the
// last call stopped. The State is shared with libpng's callbacks, which take bytes from it and
// leave an error message in it. An error jumps back to the setjmp of the helper that called
// libpng, and that helper returns 1.
struct PngRowReader::State {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0, at = 0;
    char message[160] = {};
};

namespace {

void readBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* s = static_cast<PngRowReader::State*>(png_get_io_ptr(png));
    // at never passes size, so the subtraction cannot wrap. png_error does not return, so the copy
    // below runs only when enough bytes are left.
    if (count > s->size - s->at) png_error(png, "data ends early");
    std::memcpy(out, s->data + s->at, count);
    s->at += count;
}

void fail(png_structp png, png_const_charp message) {
    auto* s = static_cast<PngRowReader::State*>(png_get_error_ptr(png));
    std::snprintf(s->message, sizeof s->message, "%s", message);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// The header, then whether the rows come out as they are stored. 0: fine; 1: libpng failed
// (message set); 2: a kind of PNG this reader leaves to the whole-image decoder.
int readHeader(PngRowReader::State& s, png_uint_32& w, png_uint_32& h) {
    // Has to come before the libpng calls, since an error in them jumps here.
    if (setjmp(png_jmpbuf(s.png))) return 1;
    png_set_read_fn(s.png, &s, readBytes);
    png_read_info(s.png, s.info);
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(s.png, s.info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    const bool asStored = depth == 8 && colour == PNG_COLOR_TYPE_RGB_ALPHA &&
                          interlace == PNG_INTERLACE_NONE &&
                          !png_get_valid(s.png, s.info, PNG_INFO_gAMA | PNG_INFO_iCCP);
    return asStored ? 0 : 2;
}

int readRowsInto(PngRowReader::State& s, std::uint8_t* out, std::size_t stride, int rows,
                 bool last) {
    // Set again on each call: the jump buffer from readHeader belongs to a frame that has already
    // returned.
    if (setjmp(png_jmpbuf(s.png))) return 1;
    for (int r = 0; r < rows; ++r) png_read_row(s.png, out + stride * std::size_t(r), nullptr);
    if (last) png_read_end(s.png, nullptr);
    return 0;
}

}  // namespace

PngRowReader::PngRowReader() : state_(std::make_unique<State>()) {}

PngRowReader::~PngRowReader() {
    if (state_->png) png_destroy_read_struct(&state_->png, &state_->info, nullptr);
}

bool PngRowReader::open(const std::uint8_t* data, std::size_t size, std::string& why) {
    State& s = *state_;
    // A reader is good for one open. Even after a refused header png stays set, so another try
    // answers "already open".
    if (s.png || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        why = s.png ? "already open" : "not a PNG";
        return false;
    }
    s.data = data;
    s.size = size;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, fail, ignoreWarning);
    if (s.png) s.info = png_create_info_struct(s.png);
    if (!s.info) {
        why = "out of memory";
        return false;
    }
    png_uint_32 w = 0, h = 0;
    const int header = readHeader(s, w, h);
    if (header != 0) {
        why = header == 1 ? s.message : "not 8-bit RGBA as stored";
        return false;
    }
    // width_ is still 0 after a refusal here or above, and readRows takes that as not open.
    if (!imageSizeAllowed(w, h, why)) return false;
    width_ = int(w);
    height_ = int(h);
    return true;
}

bool PngRowReader::readRows(std::uint8_t* out, int rows, std::string& why) {
    State& s = *state_;
    // A message left by an earlier libpng error makes each later call fail with the same reason,
    // so a broken stream is not read further.
    if (!s.info || width_ == 0 || s.message[0]) {
        why = s.message[0] ? s.message : "not open";
        return false;
    }
    // With 100 rows in all and 96 read, a request for 16 becomes 4 and counts as the last band.
    // Once all rows are read, the call succeeds and leaves out alone.
    rows = std::min(rows, height_ - rowsRead_);
    if (rows <= 0) return true;
    const bool last = rowsRead_ + rows == height_;
    if (readRowsInto(s, out, std::size_t(width_) * 4, rows, last) != 0) {
        why = s.message;
        return false;
    }
    rowsRead_ += rows;
    return true;
}

}  // namespace engine
