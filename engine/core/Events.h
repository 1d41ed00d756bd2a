// Events and listeners: touches, keys and custom events.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// Holds the data that input and custom events carry and the callbacks that receive them. An Event
// knows its type and whether it was stopped, and its subclasses add the phase, the key or the name
// with its user data. A listener gets its Kind from its constructor, so code holding a plain
// EventListener can tell which callbacks it has. Registration state has getters but no public
// setters: EventDispatcher writes it as a friend. Touch is not an Event, which is why touch
// callbacks take both.
class Node;

// One finger on the screen, in world (design) points.
class Touch {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // All three positions start equal, so getDelta() is zero until the first moveTo().
    void begin(int id, Vec2 at) {
        id_ = id;
        location_ = previous_ = start_ = at;
    }
    // The old location must be saved before it is overwritten, or getDelta() would be zero after
    // each move. From (10, 10), moveTo (15, 12) gives a delta of (5, 2), while the start stays
    // (10, 10).
    void moveTo(Vec2 at) {
        previous_ = location_;
        location_ = at;
    }

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

class Event {
public:
    enum class Type { Touch, Keyboard, Custom };
    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    // Nothing clears the flag again, so an event object once stopped stays stopped.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    bool stopped_ = false;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventTouch : public Event {
public:
    explicit EventTouch(TouchPhase phase) : Event(Type::Touch), phase_(phase) {}
    TouchPhase getPhase() const { return phase_; }

private:
    TouchPhase phase_;
};

// Key codes the game uses; the device's back key is 6.
enum class KeyCode : int { None = 0, Back = 6 };

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed)
        : Event(Type::Keyboard), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

class EventCustom : public Event {
public:
    explicit EventCustom(std::string name) : Event(Type::Custom), name_(std::move(name)) {}
    const std::string& getEventName() const { return name_; }
    // A bare pointer that the event neither copies nor frees: the sender keeps the data alive, and
    // sender and callback must agree on its type.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_ = nullptr;
};

class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, Keyboard, Custom };
    Kind getKind() const { return kind_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    bool removed_ = false;
    // A plain pointer: nothing in this class retains or releases the node.
    Node* node_ = nullptr;   // scene-graph priority when set
    int fixedPriority_ = 0;  // otherwise this (never 0)
    unsigned long long serial_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }
    // A swallowing listener that claims a touch keeps it from the listeners after it.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    // The result is the listener's answer whether it claims the touch. The other three callbacks
    // return nothing, since moves, end and cancel go to claimants only.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}

private:
    friend class EventDispatcher;
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);
    bool init(const std::string& eventName, std::function<void(EventCustom*)> callback);
    const std::string& getEventName() const { return name_; }

    EventListenerCustom() : EventListener(Kind::Custom) {}

private:
    friend class EventDispatcher;
    std::string name_;
    std::function<void(EventCustom*)> callback_;
};

}  // namespace engine
