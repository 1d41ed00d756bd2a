// MainThreadQueue: a locked list swapped out and run once a frame by a Director task.
#include "engine/jni/MainThreadQueue.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Director.h"

namespace engine {

namespace {
std::mutex queueMutex;
std::vector<std::function<void()>>& queued() {
    static std::vector<std::function<void()>> work;
    return work;
}
}  // namespace

void MainThreadQueue::post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<std::mutex> lock(queueMutex);
    queued().push_back(std::move(work));
}

void MainThreadQueue::attachToDirector() {
    Director::getInstance()->addPerFrameTask("engine.mainThreadQueue", [] { drain(); });
}

std::size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        work.swap(queued());
    }
    // Run outside the lock: the work may post more.
    for (auto& item : work) item();
    return work.size();
}

std::size_t MainThreadQueue::pending() {
    std::lock_guard<std::mutex> lock(queueMutex);
    return queued().size();
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(queueMutex);
    queued().clear();
}

}  // namespace engine
