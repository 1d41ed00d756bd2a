// InputLog: the one path from a backend's input into the engine, watched by the recorder.
#include "engine/core/InputLog.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace engine {
namespace {

// Stamps each input event, shows it to the recorder hook and then routes it to the dispatcher or
// the application. Kinds and names convert through this table by index, so its order must match
// InputKind: Moved is 1 and gives "moved".
constexpr const char* kNames[] = {"began", "moved",      "ended",     "cancelled",
                                  "back",  "background", "foreground"};

// The hook is built on first use and returned by reference, which lets setInputRecorder replace it
// in place.
std::function<void(const InputEvent&)>& recorder() {
    static std::function<void(const InputEvent&)> hook;
    return hook;
}

TouchPhase phaseOf(InputKind kind) {
    switch (kind) {
        case InputKind::Moved:
            return TouchPhase::Moved;
        case InputKind::Ended:
            return TouchPhase::Ended;
        case InputKind::Cancelled:
            return TouchPhase::Cancelled;
        // Began lands here. So would the kinds that are not touches, but deliverInput handles
        // those before it asks for a phase.
        default:
            return TouchPhase::Began;
    }
}

}  // namespace

const char* inputKindName(InputKind kind) {
    // There is no range check, so the kind must be a declared enumerator.
    return kNames[static_cast<int>(kind)];
}

std::optional<InputKind> inputKindFromName(std::string_view name) {
    for (int i = 0; i < int(std::size(kNames)); ++i)
        if (name == kNames[i]) return static_cast<InputKind>(i);
    return std::nullopt;
}

bool isTouch(InputKind kind) {
    return kind == InputKind::Began || kind == InputKind::Moved || kind == InputKind::Ended ||
           kind == InputKind::Cancelled;
}

void deliverInput(InputEvent event, Application* app) {
    Director* director = Director::getInstance();
    // Overwrites the step the caller passed in; the event is a copy, so the caller's own stays as
    // it was.
    event.step = director->getTotalFrames();
    if (recorder()) recorder()(event);
    EventDispatcher* dispatcher = director->getEventDispatcher();
    switch (event.kind) {
        case InputKind::BackKey:
            // Both halves go out in the same call, so no logic step runs between press and
            // release.
            dispatcher->dispatchKey(KeyCode::Back, true);
            dispatcher->dispatchKey(KeyCode::Back, false);
            break;
        case InputKind::Background:
            if (app) app->applicationDidEnterBackground();
            break;
        case InputKind::Foreground:
            if (app) app->applicationWillEnterForeground();
            break;
        default:
            dispatcher->dispatchTouch(phaseOf(event.kind), event.point, event.id);
            break;
    }
}

void setInputRecorder(std::function<void(const InputEvent&)> hook) {
    recorder() = std::move(hook);
}

}  // namespace engine
