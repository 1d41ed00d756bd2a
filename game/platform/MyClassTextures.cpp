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

}  // namespace

engine::Texture2D* MyClass::of_get_texture_decode(const std::string& file) {
    auto* files = engine::FileUtils::getInstance();
    std::string full = files->fullPathForFilename(file);
    std::vector<std::uint8_t> bytes =
        full.empty() ? std::vector<std::uint8_t>{} : files->getDataFromFile(full);
    if (bytes.empty()) {
        engine::log("of_get_texture_decode: cannot read %s", file.c_str());
        return nullptr;
    }
    unscramble(bytes);
    engine::Image* image = engine::Image::create();
    if (!image || !image->initWithImageData(bytes.data(), bytes.size())) {
        engine::log("of_get_texture_decode: cannot decode %s", file.c_str());
        return nullptr;
    }
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    if (texture) texture->setPath(full);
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
