// EventDispatcher: listener bookkeeping, priority order and delivery.
#include "engine/core/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace engine {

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
    for (EventListener* l : listeners_) l->release();
}

void EventDispatcher::addListener(EventListener* listener) {
    listener->retain();
    listener->registered_ = true;
    listener->removed_ = false;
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
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    listener->removed_ = true;
    listener->node_ = nullptr;
    needsPurge_ = true;
    ++listenersVersion_;
    if (dispatching_ == 0) purge();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    if (!node) return;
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
    auto keep = listeners_.begin();
    for (EventListener* l : listeners_) {
        if (l->removed_)
            gone.push_back(l);
        else
            *keep++ = l;
    }
    listeners_.erase(keep, listeners_.end());
    sorted_.clear();
    sortedVersion_ = 0;
    for (EventListener* l : gone) l->release();
}

bool EventDispatcher::isDeliverable(const EventListener* l) const {
    if (!l->registered_ || !l->enabled_) return false;
    if (l->node_) return l->node_->isRunning() && !l->node_->isPaused();
    return true;
}

const std::vector<EventListener*>& EventDispatcher::sortedListeners() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (sortedVersion_ == listenersVersion_ && sortedGeneration_ == sceneGraphGeneration() &&
        sortedScene_ == scene)
        return sorted_;
    if (scene) {
        int order = 0;
        scene->walkInDrawOrder([&order](Node* n) { n->setEventOrder(++order); });
    }
    sorted_.clear();
    for (EventListener* l : listeners_)
        if (l->registered_) sorted_.push_back(l);
    auto group = [](const EventListener* l) {
        if (l->node_) return 1;
        return l->fixedPriority_ < 0 ? 0 : 2;
    };
    std::stable_sort(
        sorted_.begin(), sorted_.end(), [&](const EventListener* a, const EventListener* b) {
            int ga = group(a), gb = group(b);
            if (ga != gb) return ga < gb;
            if (ga == 1) {
                int oa = a->node_->getEventOrder(), ob = b->node_->getEventOrder();
                if (oa != ob) return oa > ob;
                return a->serial_ > b->serial_;  // the later listener on one node goes first
            }
            if (a->fixedPriority_ != b->fixedPriority_)
                return a->fixedPriority_ < b->fixedPriority_;
            return a->serial_ < b->serial_;
        });
    sortedVersion_ = listenersVersion_;
    sortedGeneration_ = sceneGraphGeneration();
    sortedScene_ = scene;
    return sorted_;
}

void EventDispatcher::dispatchTouchTo(EventListenerTouchOneByOne* l, TouchPhase phase, Touch* touch,
                                      EventTouch* event) {
    switch (phase) {
        case TouchPhase::Began:
            break;
        case TouchPhase::Moved:
            if (l->onTouchMoved) l->onTouchMoved(touch, event);
            break;
        case TouchPhase::Ended:
            l->claimed_.erase(touch->getId());
            if (l->onTouchEnded) l->onTouchEnded(touch, event);
            break;
        case TouchPhase::Cancelled:
            l->claimed_.erase(touch->getId());
            if (l->onTouchCancelled) l->onTouchCancelled(touch, event);
            break;
    }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Vec2 location, int touchId) {
    if (!enabled_) return;
    Touch* touch;
    if (phase == TouchPhase::Began) {
        touch = &touches_[touchId];
        touch->begin(touchId, location);
    } else {
        auto it = touches_.find(touchId);
        if (it == touches_.end()) return;  // no began for this touch: nothing to continue
        touch = &it->second;
        touch->moveTo(location);
    }
    Touch copy = *touch;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touches_.erase(touchId);

    ++dispatching_;
    EventTouch event(phase);
    std::vector<EventListener*> order = sortedListeners();
    for (EventListener* base : order) {
        if (base->getKind() != EventListener::Kind::TouchOneByOne) continue;
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        if (phase == TouchPhase::Began) {
            if (!isDeliverable(l) || !l->onTouchBegan) continue;
            if (l->onTouchBegan(&copy, &event)) {
                l->claimed_.insert(touchId);
                if (l->swallow_) break;
            }
        } else {
            if (!l->claimed_.count(touchId)) continue;
            if (!l->registered_) continue;
            bool swallow = l->swallow_;
            dispatchTouchTo(l, phase, &copy, &event);
            if (swallow) break;
        }
        if (event.isStopped()) break;
    }
    --dispatching_;
    if (dispatching_ == 0) purge();
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    ++dispatching_;
    EventKeyboard event(key, pressed);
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

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    ++dispatching_;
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
