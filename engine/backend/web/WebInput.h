// WebInput: the browser's touches, mouse, keys, back navigation and page visibility as the
// engine's touches, back key and background/foreground calls.
#pragma once

#include <emscripten/html5.h>

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Application;

class WebInput {
public:
    // Listens on the canvas (touches, mouse), the window (keys) and the document (visibility).
    void install(const char* canvasSelector);
    // The application told about background and foreground changes (may be null).
    void setApplication(Application* app) { app_ = app; }
    // Called after the application heard of a change: true going to the background.
    void setBackgroundListener(std::function<void(bool)> listener) {
        backgroundListener_ = std::move(listener);
    }
    bool isInBackground() const { return inBackground_; }

    // The browser's back navigation: the back key pressed and released.
    void backKey();

    // Engine touch ids of the fingers and the mouse button held now, in the order pressed.
    std::vector<int> heldIds() const;

private:
    // A finger or the mouse button held: where it came from and the engine touch id it has.
    // The first held gets id 0, the one finger the game links with; later ones get the lowest
    // free id and reach the game as further touches, which its one-chain rule refuses.
    struct Held {
        long source;  // a touch identifier, or kMouse
        int id;
        Vec2 last;
    };
    static constexpr long kMouse = -1;

    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);

    void press(long source, Vec2 frame);
    void moveTo(long source, Vec2 frame);
    void release(long source, Vec2 frame, bool cancelled);
    void cancelAll();
    Held* find(long source);
    int freeId() const;
    void enterBackground();
    void enterForeground();

    Application* app_ = nullptr;
    std::function<void(bool)> backgroundListener_;
    std::vector<Held> held_;
    bool inBackground_ = false;
};

}  // namespace engine
