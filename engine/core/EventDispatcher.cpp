// EventDispatcher: listener bookkeeping, priority order and delivery.
#include "engine/core/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace engine {

// Keeps retained listeners in one list and delivers touches, keys and custom events to them from a
// sorted copy. Adding or removing a listener bumps listenersVersion_, which together with the
// scene-graph generation tells sortedListeners when its cached order is stale. A touch is offered
// around at its began, and the listeners that claim it are stored in touches_ and alone receive
// its later phases. Removal during a dispatch only marks a listener; purge drops the marked ones
// when the outermost dispatch finishes, which keeps the raw pointers in the running loops valid.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAndInit<EventListenerTouchOneByOne>();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAndInit<EventListenerKeyboard>();
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    return createAndInit<EventListenerCustom>(eventName, std::move(callback));
}

bool EventListenerCustom::init(const std::string& eventName,
                               std::function<void(EventCustom*)> callback) {
    name_ = eventName;
    callback_ = std::move(callback);
    return true;
}

EventDispatcher::~EventDispatcher() {
    // Claims hold references of their own, separate from the one listeners_ holds, so both sets
    // are released.
    for (auto& [id, active] : touches_) releaseClaimants(active.claimants);
    for (EventListener* l : listeners_) l->release();
}

void EventDispatcher::addListener(EventListener* listener) {
    listener->retain();
    listener->registered_ = true;
    listener->removed_ = false;
    // A listener that is added again gets a new serial, so it ranks as the newest among its
    // equals.
    listener->serial_ = nextSerial_++;
    listeners_.push_back(listener);
    ++listenersVersion_;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: a scene-graph listener needs a listener and a node");
        return;
    }
    if (listener->registered_) {
        log("EventDispatcher: listener already registered");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || priority == 0) {
        log("EventDispatcher: fixed priority listeners need a priority other than 0");
        return;
    }
    if (listener->registered_) {
        log("EventDispatcher: listener already registered");
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& name, std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(name, std::move(callback));
    // Priority 1 places these listeners after those of the scene graph and after fixed priorities
    // below 0.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    listener->removed_ = true;
    // The node may be destroyed before the listener is purged, so the pointer is dropped now.
    listener->node_ = nullptr;
    needsPurge_ = true;
    ++listenersVersion_;
    // Inside a dispatch the release must wait, because the loop's copy of the order still points
    // at this listener.
    if (dispatching_ == 0) purge();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    if (!node) return;
    // Matches are collected first because removeEventListener may purge, which rewrites listeners_
    // and would break a loop over it.
    std::vector<EventListener*> mine;
    for (EventListener* l : listeners_)
        if (l->registered_ && l->node_ == node) mine.push_back(l);
    for (EventListener* l : mine) removeEventListener(l);
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    std::vector<EventListener*> matching;
    for (EventListener* l : listeners_)
        if (l->registered_ && l->getKind() == EventListener::Kind::Custom &&
            static_cast<EventListenerCustom*>(l)->name_ == name)
            matching.push_back(l);
    for (EventListener* l : matching) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all = listeners_;
    for (EventListener* l : all) removeEventListener(l);
}

std::size_t EventDispatcher::getListenerCount() const {
    return std::size_t(std::count_if(listeners_.begin(), listeners_.end(),
                                     [](const EventListener* l) { return l->registered_; }));
}

void EventDispatcher::purge() {
    if (!needsPurge_) return;
    needsPurge_ = false;
    std::vector<EventListener*> gone;
    // Compacts the list in place, keeping the order of the listeners that stay.
    auto keep = listeners_.begin();
    for (EventListener* l : listeners_) {
        if (l->removed_)
            gone.push_back(l);
        else
            *keep++ = l;
    }
    listeners_.erase(keep, listeners_.end());
    sorted_.clear();
    // listenersVersion_ starts at 1 and only grows, so 0 marks the cached order as stale.
    sortedVersion_ = 0;
    // A release can destroy a listener along with whatever its callbacks captured, so it comes
    // last, when the lists are consistent again.
    for (EventListener* l : gone) l->release();
}

bool EventDispatcher::isDeliverable(const EventListener* l) const {
    // Checked right before each delivery, so a listener that an earlier callback removed or
    // disabled is skipped within the same event.
    if (!l->registered_ || !l->enabled_) return false;
    if (l->node_) return l->node_->isRunning() && !l->node_->isPaused();
    return true;
}

// Fixed priorities below 0, then the scene graph (topmost node first; on one node the later
// listener first), then fixed priorities above 0 (lowest first; equal ones as added).
bool EventDispatcher::deliveredBefore(const EventListener* a, const EventListener* b) {
    // Having a node decides the group before any priority is looked at: fixed -5, a node's
    // listener and fixed 3 fall into groups 0, 1 and 2.
    auto group = [](const EventListener* l) {
        if (l->node_) return 1;
        return l->fixedPriority_ < 0 ? 0 : 2;
    };
    const int ga = group(a), gb = group(b);
    if (ga != gb) return ga < gb;
    if (ga == 1) {
        const int oa = a->node_->getEventOrder();
        const int ob = b->node_->getEventOrder();
        if (oa != ob) return oa > ob;
        return a->serial_ > b->serial_;
    }
    if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
    return a->serial_ < b->serial_;
}

// Renumbers the nodes only when the graph changed and re-sorts only when that changed the
// order: a drag step changes the graph without moving any listener.
const std::vector<EventListener*>& EventDispatcher::sortedListeners() {
    Scene* scene = Director::getInstance()->getRunningScene();
    const bool graphChanged = sortedGeneration_ != sceneGraphGeneration() || sortedScene_ != scene;
    if (sortedVersion_ == listenersVersion_ && !graphChanged) return sorted_;
    // Refreshes the order numbers that deliveredBefore reads from the nodes, so it has to run
    // before the sort check below.
    if (scene && graphChanged) scene->numberInDrawOrder(0);
    if (sortedVersion_ != listenersVersion_) {
        sorted_.clear();
        for (EventListener* l : listeners_)
            if (l->registered_) sorted_.push_back(l);
    }
    // Serials are unique, so the order is total and a plain sort is stable enough.
    if (!std::is_sorted(sorted_.begin(), sorted_.end(), deliveredBefore))
        std::sort(sorted_.begin(), sorted_.end(), deliveredBefore);
    sortedVersion_ = listenersVersion_;
    sortedGeneration_ = sceneGraphGeneration();
    sortedScene_ = scene;
    return sorted_;
}

void EventDispatcher::releaseClaimants(std::vector<EventListenerTouchOneByOne*>& claimants) {
    for (EventListenerTouchOneByOne* l : claimants) l->release();
    claimants.clear();
}

std::vector<EventListenerTouchOneByOne*> EventDispatcher::dispatchTouchBegan(Touch* touch,
                                                                             EventTouch* event) {
    std::vector<EventListenerTouchOneByOne*> claimants;
    // A copy, because a callback may add or remove listeners and dispatch again, which rebuilds
    // sorted_ in the middle of this loop. Listeners added meanwhile first hear the next event.
    const std::vector<EventListener*> order = sortedListeners();
    for (EventListener* base : order) {
        if (base->getKind() != EventListener::Kind::TouchOneByOne) continue;
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        if (!isDeliverable(l) || !l->onTouchBegan) continue;
        if (l->onTouchBegan(touch, event)) {
            // The claim outlasts this dispatch, so it needs its own reference in case the listener
            // is removed before the touch ends.
            l->retain();
            claimants.push_back(l);
            // If the top listener claims without swallowing and the second claims and swallows,
            // the claimants are those two and a third never sees the touch.
            if (l->swallow_) break;
        }
        if (event->isStopped()) break;
    }
    return claimants;
}

void EventDispatcher::dispatchTouchToClaimants(
    const std::vector<EventListenerTouchOneByOne*>& claimants, TouchPhase phase, Touch* touch,
    EventTouch* event) {
    for (EventListenerTouchOneByOne* l : claimants) {
        // Only removal ends a claim here. A claimant whose node has been paused since still gets
        // its end or cancel and can finish what it began.
        if (!l->registered_) continue;
        const bool swallow = l->swallow_;
        const auto& fn = phase == TouchPhase::Moved   ? l->onTouchMoved
                         : phase == TouchPhase::Ended ? l->onTouchEnded
                                                      : l->onTouchCancelled;
        if (fn) fn(touch, event);
        if (swallow || event->isStopped()) break;
    }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Vec2 location, int touchId) {
    if (!enabled_) return;
    if (phase == TouchPhase::Began) {
        // A began for a touch still down: its end was lost on the way. Its claimants hear it
        // cancelled where it last was, so none waits for an end that never comes.
        if (auto held = touches_.find(touchId); held != touches_.end())
            dispatchTouch(TouchPhase::Cancelled, held->second.touch.getLocation(), touchId);
    }
    auto it = touches_.find(touchId);
    if (phase == TouchPhase::Began) {
        if (it == touches_.end()) it = touches_.emplace(touchId, ActiveTouch{}).first;
        it->second.touch.begin(touchId, location);
    } else {
        if (it == touches_.end()) return;  // no began for this touch: nothing to continue
        it->second.touch.moveTo(location);
    }
    // Callbacks receive a pointer to this copy, since one of them may end the touch and erase the
    // map entry.
    Touch copy = it->second.touch;

    ++dispatching_;
    EventTouch event(phase);
    if (phase == TouchPhase::Began) {
        // Callbacks may start or end other touches, so the entry is looked up again after.
        std::vector<EventListenerTouchOneByOne*> claimants = dispatchTouchBegan(&copy, &event);
        auto now = touches_.find(touchId);
        // The entry takes over the new claims and their references. Any claims it held before land
        // in the local list and are released below; if the entry is gone, the new claims are
        // released instead.
        if (now != touches_.end()) std::swap(now->second.claimants, claimants);
        releaseClaimants(claimants);
    } else {
        std::vector<EventListenerTouchOneByOne*> claimants = it->second.claimants;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            // Erased before the callbacks run, so one that begins a touch with the same id gets a
            // fresh entry.
            touches_.erase(it);  // the list's references now belong to the copy
        } else {
            // The entry keeps its references during a move, so the copy takes a second set. A
            // callback that ends this touch releases the entry's set, and the claimants still
            // survive until the loop is done.
            for (EventListenerTouchOneByOne* l : claimants) l->retain();
        }
        dispatchTouchToClaimants(claimants, phase, &copy, &event);
        releaseClaimants(claimants);
    }
    --dispatching_;
    // Only the outermost dispatch purges; a nested one leaves the marked listeners to the loops
    // still running around it.
    if (dispatching_ == 0) purge();
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    ++dispatching_;
    EventKeyboard event(key, pressed);
    // Copied for the same reason as in dispatchTouchBegan: a key callback may change the listeners
    // and dispatch again.
    std::vector<EventListener*> order = sortedListeners();
    for (EventListener* base : order) {
        if (base->getKind() != EventListener::Kind::Keyboard || !isDeliverable(base)) continue;
        auto* l = static_cast<EventListenerKeyboard*>(base);
        auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (fn) fn(key, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    if (dispatching_ == 0) purge();
}

// Does not consult enabled_, so custom events still arrive while touches and keys are switched
// off.
void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    ++dispatching_;
    // The event lives on this stack frame, so a callback must not keep its pointer after
    // returning.
    EventCustom event(name);
    event.setUserData(userData);
    std::vector<EventListener*> order = sortedListeners();
    for (EventListener* base : order) {
        if (base->getKind() != EventListener::Kind::Custom || !isDeliverable(base)) continue;
        auto* l = static_cast<EventListenerCustom*>(base);
        if (l->name_ != name || !l->callback_) continue;
        l->callback_(&event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    if (dispatching_ == 0) purge();
}

}  // namespace engine
