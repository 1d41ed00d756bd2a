// The list of per-frame engine tasks, in the order they were first added.
#include "engine/base/FrameTasks.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

std::vector<std::pair<std::string, std::function<void()>>>& tasks() {
    static std::vector<std::pair<std::string, std::function<void()>>> list;
    return list;
}

}  // namespace

void addFrameTask(const std::string& name, std::function<void()> task) {
    for (auto& t : tasks())
        if (t.first == name) {
            t.second = std::move(task);
            return;
        }
    tasks().emplace_back(name, std::move(task));
}

void runFrameTasks() {
    // Index loop: a task may add another, which then runs from the next frame on as well.
    auto& list = tasks();
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::function<void()> task = list[i].second;
        task();
    }
}

}  // namespace engine
