// MainThreadQueue: work posted from any thread (Java callbacks) and run on the engine's thread.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class MainThreadQueue {
public:
    // Safe from any thread; the work runs in a later frame, in the order it was posted.
    static void post(std::function<void()> work);

    // Registers the draining with the Director's per-frame tasks. Call once before the engine's
    // thread starts running frames (JNI_OnLoad), or from that thread.
    static void attachToDirector();

    // Runs what is queued now (work posted while it runs waits for the next drain); the count.
    static std::size_t drain();
    static std::size_t pending();
    // Drops what is queued (tests).
    static void clear();
};

}  // namespace engine
