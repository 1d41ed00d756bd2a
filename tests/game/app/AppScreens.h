// Helpers for the screen tests: the images the loading scene asks for, and a recording bridge.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/LoaderWait.h"
#include "engine/resources/TextureCache.h"
#include "game/platform/Scramble.h"
#include "game/platform/VornAdSDK.h"

struct LoadingImage {
    const char* file;
    bool scrambled;
};

// In the order the loading scene requests them.
inline const std::vector<LoadingImage>& loadingImages() {
    static const std::vector<LoadingImage> images = {
        {"menu.png", true},
        {"Sprite.png", true},
        {"effect.png", true},
        {"dlg.png", true},
        {"csb_Quenlar_effect.png", true},
        {"menuBk.jpg", true},
        {"suo.png", false},
        {"xing0.png", false},
        {"xing1.png", false},
        {"xing2.png", false},
        {"xing3.png", false},
        {"levelnumber.png", false},
        {"gamebk.jpg", true},
    };
    return images;
}

inline std::string fullPath(const std::string& file) {
    return engine::FileUtils::getInstance()->fullPathForFilename(file);
}

// Cached images come back at once, so a loading scene then finishes in its first tick.
inline void cacheLoadingImages() {
    auto* cache = engine::TextureCache::getInstance();
    for (const LoadingImage& image : loadingImages()) {
        if (!image.scrambled) {
            cache->addImage(image.file);
            continue;
        }
        cache->addImage(image.file, [](std::vector<std::uint8_t>& bytes) {
            scrambleInPlace(bytes.data(), bytes.size());
            return true;
        });
    }
}

// Delivers what earlier scenes asked the loader for, so it reaches no later test.
inline void drainAsyncLoads() {
    auto* cache = engine::TextureCache::getInstance();
    testutil::runFramesUntil([cache] { return cache->pendingAsyncCount() == 0; },
                             [cache] { cache->processAsyncResults(); });
}

inline void uncacheLoadingImages() {
    for (const LoadingImage& image : loadingImages())
        engine::TextureCache::getInstance()->removeTextureForKey(fullPath(image.file));
}

// The first child of the running scene of type T, or null.
template <class T>
T* runningLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

// Answers the queries it is told to and records every call, e.g. "onExit" or
// "onShowNativeAd 0.917 0.3 0.525".
class RecordingBridge : public VornAdSDKBackend {
public:
    explicit RecordingBridge(std::vector<std::string>& calls, int nativeAd = 0, int iconTui = 0)
        : calls_(calls), nativeAd_(nativeAd), iconTui_(iconTui) {}
    void call(const std::string& method) override { calls_.push_back(method); }
    void callFloats(const std::string& method, float a, float b, float c) override {
        char text[128];
        std::snprintf(text, sizeof text, "%s %.3f %.3f %.3f", method.c_str(), a, b, c);
        calls_.push_back(text);
    }
    void callInt(const std::string& method, int value) override {
        calls_.push_back(method + " " + std::to_string(value));
    }
    int query(const std::string& method) override {
        if (method == "canShowNativeAd") return nativeAd_;
        if (method == "canIconTui") return iconTui_;
        return 0;
    }
    int queryInts(const std::string&, int, int) override { return 0; }

private:
    std::vector<std::string>& calls_;
    int nativeAd_, iconTui_;
};
