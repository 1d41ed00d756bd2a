// SdlInput: the left button is the one finger; Esc and Backspace are the back key.
#include "engine/backend/sdl/SdlInput.h"

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/InputLog.h"
#include "engine/core/View.h"
#include "engine/resources/UserDefault.h"

namespace engine {
namespace {

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

bool inside(int x, int y, Size windowSize) {
    return x >= 0 && y >= 0 && x < int(windowSize.width) && y < int(windowSize.height);
}

}  // namespace

void SdlInput::handle(const SDL_Event& event, const View& view, Size windowSize) {
    if (!live_) return;
    auto design = [&](int x, int y) { return view.framePointToDesign(Vec2(float(x), float(y))); };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !pressed_)
                press(design(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (!pressed_) break;
            // A pointer dragged out of the window is a finger leaving the screen.
            if (!inside(event.motion.x, event.motion.y, windowSize))
                cancel();
            else
                moveTo(design(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && pressed_)
                release(design(event.button.x, event.button.y));
            break;
        // The back key is one event, pressed and released, when the key comes up.
        case SDL_KEYUP:
            if (isBackKey(event.key.keysym.sym)) deliver(InputKind::BackKey);
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window);
            break;
        default:
            break;
    }
}

void SdlInput::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_LEAVE:
            if (pressed_) cancel();
            break;
        // Not hidden and shown: an X server sends that pair while the window first maps.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            if (pressed_) cancel();
            enterBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            enterForeground();
            break;
        default:
            break;
    }
}

void SdlInput::deliver(InputKind kind, Vec2 design) {
    deliverInput({0, kind, design, 0}, app_);
}

void SdlInput::press(Vec2 design) {
    pressed_ = true;
    last_ = design;
    deliver(InputKind::Began, design);
}

void SdlInput::moveTo(Vec2 design) {
    if (design == last_) return;
    last_ = design;
    deliver(InputKind::Moved, design);
}

void SdlInput::release(Vec2 design) {
    pressed_ = false;
    last_ = design;
    deliver(InputKind::Ended, design);
}

void SdlInput::cancel() {
    pressed_ = false;
    deliver(InputKind::Cancelled, last_);
}

// Minimising usually also takes the focus away: each change is reported once.
void SdlInput::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    deliver(InputKind::Background);
    // An app in the background may be killed without notice.
    UserDefault::getInstance()->flush();
}

void SdlInput::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    deliver(InputKind::Foreground);
}

}  // namespace engine
