// LoaderWait: runs frames until what the image loader thread was asked for has arrived.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/resources/TextureCache.h"

namespace testutil {

// Runs `frame` until `done()` holds; false when it never does. Frames in which the loader
// thread still has requests in hand wait a millisecond for it and are not counted, so a busy
// machine only makes the wait longer: `frames` bounds the frames counted with nothing in hand,
// and a loader that never answers stops the wait after a generous number of frames.
inline bool runFramesUntil(const std::function<bool()>& done, const std::function<void()>& frame,
                           int frames = 600) {
    constexpr long kLoaderFrames = 600000;  // at least ten minutes of waiting
    auto* cache = engine::TextureCache::getInstance();
    long loading = 0;
    for (int counted = 0; !done();) {
        if (cache->pendingAsyncCount() > 0) {
            if (++loading > kLoaderFrames) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else if (++counted > frames) {
            return false;
        }
        frame();
    }
    return true;
}

}  // namespace testutil
