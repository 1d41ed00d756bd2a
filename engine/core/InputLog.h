// InputLog: input as the backends hand it to the engine, one event at a fixed step, so a play
// can be recorded while it runs and delivered again, step for step, to replay it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/base/Geometry.h"

namespace engine {

class Application;

enum class InputKind { Began, Moved, Ended, Cancelled, BackKey, Background, Foreground };

struct InputEvent {
    // The number of fixed steps run before the event arrived: it is delivered before that step.
    std::uint64_t step = 0;
    InputKind kind = InputKind::Began;
    Vec2 point;  // design coordinates; touches only
    int id = 0;  // the touch's finger
};

// "began", "moved", "ended", "cancelled", "back", "background", "foreground".
const char* inputKindName(InputKind kind);
std::optional<InputKind> inputKindFromName(std::string_view name);
bool isTouch(InputKind kind);

// Hands one event to the engine as live input: a touch to the event dispatcher, the back key
// pressed and released, background and foreground to the application (may be null). The
// event's step is stamped with the Director's frame count and shown to the recorder, if any.
void deliverInput(InputEvent event, Application* app);

// While set, sees every event deliverInput hands on, before it takes effect.
void setInputRecorder(std::function<void(const InputEvent&)> recorder);

}  // namespace engine
