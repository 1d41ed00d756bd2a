// EventDispatcher: delivers touches, keys and custom events to listeners in priority order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Events.h"

namespace engine {

class Node;

// Order: fixed priorities below 0 (lowest first), then scene-graph listeners (the node drawn on
// top first), then fixed priorities above 0. Listeners of nodes that are not running, or are
// paused, get nothing. Removing a listener is safe at any time, also inside its own callback.
// A touch's moves, end and cancel go to the listeners that claimed it at began, in the order
// they claimed it, whatever the scene graph did since. A began for a touch id still down first
// cancels the touch before.
class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority 0 is reserved for scene-graph listeners and is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    EventListenerCustom* addCustomEventListener(const std::string& name,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();
    std::size_t getListenerCount() const;

    void dispatchTouch(TouchPhase phase, Vec2 location, int touchId = 0);
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    void addListener(EventListener* listener);
    const std::vector<EventListener*>& sortedListeners();
    static bool deliveredBefore(const EventListener* a, const EventListener* b);
    bool isDeliverable(const EventListener* listener) const;
    // A touch in progress and the listeners that claimed it (each retained while listed).
    struct ActiveTouch {
        Touch touch;
        std::vector<EventListenerTouchOneByOne*> claimants;
    };
    std::vector<EventListenerTouchOneByOne*> dispatchTouchBegan(Touch* touch, EventTouch* event);
    void dispatchTouchToClaimants(const std::vector<EventListenerTouchOneByOne*>& claimants,
                                  TouchPhase phase, Touch* touch, EventTouch* event);
    static void releaseClaimants(std::vector<EventListenerTouchOneByOne*>& claimants);
    void purge();

    std::vector<EventListener*> listeners_;
    std::vector<EventListener*> sorted_;
    std::uint64_t sortedGeneration_ = 0;
    std::uint64_t listenersVersion_ = 1, sortedVersion_ = 0;
    const Node* sortedScene_ = nullptr;
    unsigned long long nextSerial_ = 1;
    int dispatching_ = 0;
    bool needsPurge_ = false;
    bool enabled_ = true;
    std::map<int, ActiveTouch> touches_;
};

}  // namespace engine
