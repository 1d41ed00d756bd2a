// Fuzz target: an image file through the texture loader's thread, as it is, in bands to a band
// uploader, and unscrambled.
#include <unistd.h>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/base/Ref.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "game/platform/Scramble.h"

namespace {

void loadThroughTheLoader(const std::string& path,
                          const engine::TextureCache::ByteTransform& transform) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    bool called = false;
    cache->addImageAsync(
        path, [&](engine::Texture2D*) { called = true; }, transform);
    for (int i = 0; i < 200000 && !called; ++i) {
        cache->processAsyncResults();
        if (!called) ::usleep(100);
    }
    if (!called) __builtin_trap();  // the loader never answered
    cache->removeAllTextures();
    engine::AutoreleasePool::instance().drain();
}

}  // namespace

// A backend that takes big images a band of rows at a time, as the desktop's renderer does.
void takeBands(bool on) {
    if (!on) {
        engine::Texture2D::setBandUploader({});
        return;
    }
    engine::Texture2D::setBandUploader(
        {[](engine::Texture2D&) { return true; },
         [](engine::Texture2D& t, int y, int count, const std::uint8_t* rgba) {
             if (y < 0 || count <= 0 || y + count > t.getPixelsHigh()) __builtin_trap();
             volatile std::uint8_t last = rgba[std::size_t(t.getPixelsWide()) * count * 4 - 1];
             (void)last;
         }});
}

QUENLAR_FUZZ_TARGET(image_async) {
    fuzz::setUpOnce();
    const std::string path = fuzz::writeScratchFile("fuzz-async.png", data, size);
    loadThroughTheLoader(path, {});
    takeBands(true);
    loadThroughTheLoader(path, {});
    takeBands(false);
    loadThroughTheLoader(path, [](std::vector<std::uint8_t>& bytes) {
        scrambleInPlace(bytes.data(), bytes.size());
        return true;
    });
    fuzz::clearDataDir();
}
