// MyClass: scrambled sprite-sheet images, loaded at once or on the texture cache's loader.
#include <cassert>
#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "game/platform/MyClass.h"
#include "game/platform/Scramble.h"

namespace {

bool unscramble(std::vector<std::uint8_t>& bytes) {
    scrambleInPlace(bytes.data(), bytes.size());
    return true;
}

// The pixels of a scrambled file at its full path.
bool decodeScrambled(const std::string& full, engine::Image& image) {
    std::vector<std::uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(full);
    if (bytes.empty()) return false;
    unscramble(bytes);
    return image.initWithImageData(bytes.data(), bytes.size());
}

}  // namespace

engine::Texture2D* MyClass::of_get_texture_decode(const std::string& file) {
    const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(file);
    engine::Image image;
    if (full.empty() || !decodeScrambled(full, image)) {
        engine::log("of_get_texture_decode: cannot read or decode %s", file.c_str());
        return nullptr;
    }
    // The texture takes the decoded pixels as they are, and can decode them again after upload.
    const int w = image.width(), h = image.height();
    engine::Texture2D* texture = engine::Texture2D::create(w, h, image.takeRGBA());
    if (!texture) return nullptr;
    texture->setPath(full);
    texture->setPixelSource([full](std::vector<std::uint8_t>& rgba) {
        engine::Image again;
        if (!decodeScrambled(full, again)) return false;
        rgba = again.takeRGBA();
        return true;
    });
    return texture;
}

bool MyClass::of_add_cache(const std::string& name) {
    engine::Texture2D* texture = of_get_texture_decode(name + ".png");
    if (!texture) {
        // A sheet the pipeline should have written: loud in debug builds, a log line otherwise.
        engine::log("MyClass::of_add_cache: 创建图片缓存失败 %s", name.c_str());
        assert(texture && "创建图片缓存失败 ");
        return false;
    }
    return engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name + ".plist",
                                                                            texture);
}

void addImageAsyncJiaMi(const std::string& file, std::function<void(engine::Texture2D*)> callback) {
    engine::TextureCache::getInstance()->addImageAsync(file, std::move(callback), unscramble);
}

engine::Texture2D* addImageJiaMi(const std::string& file) {
    return engine::TextureCache::getInstance()->addImage(file, unscramble);
}
