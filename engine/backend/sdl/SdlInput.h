// SdlInput: SDL mouse, key and window-focus events as the engine's touches, back key and
// background/foreground calls.
#pragma once

#include <SDL2/SDL.h>

#include "engine/base/Geometry.h"
#include "engine/core/InputLog.h"

namespace engine {

class Application;
class View;

class SdlInput {
public:
    // The application told about background and foreground changes (may be null).
    void setApplication(Application* app) { app_ = app; }

    // Turns one SDL event into engine events. Mouse coordinates are window points, the frame
    // space of the view. windowSize bounds the window, to notice a pressed pointer leaving it.
    void handle(const SDL_Event& event, const View& view, Size windowSize);

    // Off while a replay drives the game: the window's own mouse, keys and focus are ignored.
    void setLive(bool live) { live_ = live; }

    bool isPressed() const { return pressed_; }
    bool isInBackground() const { return inBackground_; }

private:
    void deliver(InputKind kind, Vec2 design = {});
    void press(Vec2 design);
    void moveTo(Vec2 design);
    void release(Vec2 design);
    void cancel();
    void handleWindow(const SDL_WindowEvent& event);
    void enterBackground();
    void enterForeground();

    Application* app_ = nullptr;
    bool pressed_ = false;
    Vec2 last_;
    bool inBackground_ = false;
    bool live_ = true;
};

}  // namespace engine
