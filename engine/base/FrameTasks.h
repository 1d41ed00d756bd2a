// FrameTasks: named work the engine's services need once a frame on the main thread.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Adds a task, or replaces the task of that name keeping its place. Tasks run in the order
// they were first added; the Director runs them after actions and timers, before the pool
// drains. A service in a lower layer (the texture cache) registers here without knowing the
// Director.
void addFrameTask(const std::string& name, std::function<void()> task);
void runFrameTasks();

}  // namespace engine
