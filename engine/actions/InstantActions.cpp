// Instant actions.
#include "engine/actions/InstantActions.h"

#include "engine/nodes/Node.h"

namespace engine {

// Implements actions whose whole effect happens in update, whatever progress value is passed.
// Nothing here remembers that the effect has run, so a second update repeats it; the caller
// decides how often it happens. Actions that work on a node use target_ and do nothing without
// one, while CallFunc needs no node.
CallFunc* CallFunc::create(std::function<void()> fn) {
    return createAndInit<CallFunc>(std::move(fn));
}
bool CallFunc::init(std::function<void()> fn) {
    fn_ = std::move(fn);
    return true;
}
void CallFunc::update(float) {
    // An empty function is allowed and makes the action do nothing.
    if (fn_) fn_();
}
CallFunc* CallFunc::clone() const {
    return create(fn_);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return createAndInit<CallFuncN>(std::move(fn));
}
bool CallFuncN::init(std::function<void(Node*)> fn) {
    fn_ = std::move(fn);
    return true;
}
void CallFuncN::update(float) {
    if (fn_ && target_) fn_(target_);
}
CallFuncN* CallFuncN::clone() const {
    return create(fn_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createAndInit<RemoveSelf>(cleanup);
}
bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}
void RemoveSelf::update(float) {
    // Removal can stop the action that is running this one, so callers must check their own target
    // after update returns.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}
RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup_);
}

Show* Show::create() {
    return createAndInit<Show>();
}
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return createAndInit<Hide>();
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}

Place* Place::create(const Vec2& position) {
    return createAndInit<Place>(position);
}
bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

}  // namespace engine
