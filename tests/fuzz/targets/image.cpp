// Fuzz target: PNG and JPEG bytes, decoded as they are and after unscrambling, as the game ships
// some of its images scrambled.
#include "engine/resources/Image.h"

#include <vector>

#include "FuzzTarget.h"
#include "engine/base/Ref.h"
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

}  // namespace

QUENLAR_FUZZ_TARGET(image) {
    std::vector<std::uint8_t> bytes(data, data + size);
    decode(bytes);
    scrambleInPlace(bytes.data(), bytes.size());
    decode(bytes);
}
