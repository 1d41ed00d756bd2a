// WebInput: fingers and the mouse as numbered touches in design points; Escape and the browser's
// back are the back key; a hidden page is a trip to the background.
#include "engine/backend/web/WebInput.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/View.h"

namespace engine {
namespace {

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

// The canvas covers the page from its top-left corner: page CSS pixels are the frame points.
Vec2 toDesign(Vec2 frame) {
    View* view = Director::getInstance()->getView();
    return view ? view->framePointToDesign(frame) : frame;
}

}  // namespace

void WebInput::install(const char* canvas) {
    emscripten_set_touchstart_callback(canvas, this, true, onTouch);
    emscripten_set_touchmove_callback(canvas, this, true, onTouch);
    emscripten_set_touchend_callback(canvas, this, true, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, true, onTouch);
    emscripten_set_mousedown_callback(canvas, this, true, onMouse);
    // Moves and releases are heard on the whole page, so a drag that leaves the canvas ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
    emscripten_set_visibilitychange_callback(this, true, onVisibility);
}

// Each changed touch in the event is one engine touch; the browser's default (scrolling,
// zooming, the mouse events it would make up afterwards) is suppressed.
EM_BOOL WebInput::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto* input = static_cast<WebInput*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged) continue;
        const Vec2 frame(float(t.clientX), float(t.clientY));
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                input->press(t.identifier, frame);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                input->moveTo(t.identifier, frame);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                input->release(t.identifier, frame, false);
                break;
            default:
                input->release(t.identifier, frame, true);
                break;
        }
    }
    // A cancel cannot be cancelled: asking the browser to suppress one logs a console error.
    return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

EM_BOOL WebInput::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto* input = static_cast<WebInput*>(self);
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const Vec2 frame(float(event->clientX), float(event->clientY));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            input->press(kMouse, frame);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (!(event->buttons & 1) && input->find(kMouse)) {
                input->release(kMouse, frame, true);  // released outside the page
                return EM_FALSE;
            }
            input->moveTo(kMouse, frame);
            return EM_FALSE;
        default:
            input->release(kMouse, frame, false);
            return EM_FALSE;
    }
}

EM_BOOL WebInput::onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    if (std::strcmp(event->key, "Escape") != 0) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && !event->repeat)
        dispatcher()->dispatchKey(KeyCode::Back, true);
    if (type == EMSCRIPTEN_EVENT_KEYUP) dispatcher()->dispatchKey(KeyCode::Back, false);
    (void)self;
    return EM_TRUE;
}

EM_BOOL WebInput::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto* input = static_cast<WebInput*>(self);
    if (event->hidden)
        input->enterBackground();
    else
        input->enterForeground();
    return EM_FALSE;
}

void WebInput::backKey() {
    dispatcher()->dispatchKey(KeyCode::Back, true);
    dispatcher()->dispatchKey(KeyCode::Back, false);
}

WebInput::Held* WebInput::find(long source) {
    auto it = std::find_if(held_.begin(), held_.end(),
                           [source](const Held& h) { return h.source == source; });
    return it == held_.end() ? nullptr : &*it;
}

std::vector<int> WebInput::heldIds() const {
    std::vector<int> ids;
    for (const Held& h : held_) ids.push_back(h.id);
    return ids;
}

int WebInput::freeId() const {
    for (int id = 0;; ++id)
        if (std::none_of(held_.begin(), held_.end(), [id](const Held& h) { return h.id == id; }))
            return id;
}

void WebInput::press(long source, Vec2 frame) {
    if (find(source) || inBackground_) return;
    const Vec2 design = toDesign(frame);
    const int id = freeId();
    held_.push_back(Held{source, id, design});
    dispatcher()->dispatchTouch(TouchPhase::Began, design, id);
}

void WebInput::moveTo(long source, Vec2 frame) {
    Held* held = find(source);
    if (!held) return;
    const Vec2 design = toDesign(frame);
    if (design == held->last) return;
    held->last = design;
    dispatcher()->dispatchTouch(TouchPhase::Moved, design, held->id);
}

void WebInput::release(long source, Vec2 frame, bool cancelled) {
    Held* held = find(source);
    if (!held) return;
    const Held h = *held;
    held_.erase(held_.begin() + (held - held_.data()));
    dispatcher()->dispatchTouch(cancelled ? TouchPhase::Cancelled : TouchPhase::Ended,
                                cancelled ? h.last : toDesign(frame), h.id);
}

// A page going out of sight takes every finger off the screen first.
void WebInput::cancelAll() {
    while (!held_.empty()) {
        const Held h = held_.front();
        held_.erase(held_.begin());
        dispatcher()->dispatchTouch(TouchPhase::Cancelled, h.last, h.id);
    }
}

void WebInput::enterBackground() {
    if (inBackground_) return;
    cancelAll();
    inBackground_ = true;
    if (app_) app_->applicationDidEnterBackground();
    if (backgroundListener_) backgroundListener_(true);
}

void WebInput::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (app_) app_->applicationWillEnterForeground();
    if (backgroundListener_) backgroundListener_(false);
}

}  // namespace engine
