// Fuzz target: PNG and JPEG bytes, decoded as they are and after unscrambling, as the game ships
// some of its images scrambled; a PNG the row reader takes must read, band by band, exactly as
// the whole-image decoder reads it.
#include "engine/resources/Image.h"

#include <vector>

#include "FuzzTarget.h"
#include "engine/base/Ref.h"
#include "engine/resources/PngRowReader.h"
#include "engine/resources/Texture2D.h"
#include "game/platform/Scramble.h"

namespace {

void decode(const std::vector<std::uint8_t>& bytes) {
    engine::Image image;
    if (!image.initWithImageData(bytes.data(), bytes.size())) return;
    // A decoded image makes a texture of its size.
    engine::Texture2D* texture = engine::Texture2D::createWithImage(&image);
    if (!texture || texture->getPixelsWide() != image.width()) __builtin_trap();
    engine::AutoreleasePool::instance().drain();
}

void readInBands(const std::vector<std::uint8_t>& bytes) {
    engine::PngRowReader reader;
    std::string why;
    if (!reader.open(bytes.data(), bytes.size(), why)) return;
    const std::size_t stride = std::size_t(reader.width()) * 4;
    if (stride * std::size_t(reader.height()) > (64u << 20)) return;  // the harness's memory
    std::vector<std::uint8_t> rgba(stride * std::size_t(reader.height()));
    while (reader.rowsRead() < reader.height())
        if (!reader.readRows(rgba.data() + stride * std::size_t(reader.rowsRead()), 7, why)) return;
    engine::DecodedImage whole;
    if (engine::decodePng(bytes.data(), bytes.size(), whole, why) && whole.rgba != rgba)
        __builtin_trap();
}

}  // namespace

QUENLAR_FUZZ_TARGET(image) {
    std::vector<std::uint8_t> bytes(data, data + size);
    decode(bytes);
    readInBands(bytes);
    scrambleInPlace(bytes.data(), bytes.size());
    decode(bytes);
    readInBands(bytes);
}
