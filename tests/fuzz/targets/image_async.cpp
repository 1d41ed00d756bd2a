// Fuzz target: an image file through the texture loader's thread, as it is and unscrambled.
#include <unistd.h>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/base/Ref.h"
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

QUENLAR_FUZZ_TARGET(image_async) {
    fuzz::setUpOnce();
    const std::string path = fuzz::writeScratchFile("fuzz-async.png", data, size);
    loadThroughTheLoader(path, {});
    loadThroughTheLoader(path, [](std::vector<std::uint8_t>& bytes) {
        scrambleInPlace(bytes.data(), bytes.size());
        return true;
    });
    fuzz::clearDataDir();
}
