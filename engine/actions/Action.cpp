// Action base classes: stepping and completion.
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Action* Action::reverse() const {
    log("Action::reverse: this action has no reverse");
    return nullptr;
}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    log("FiniteTimeAction::reverse: this action has no reverse");
    return nullptr;
}

ActionInterval* ActionInterval::reverse() const {
    log("ActionInterval::reverse: this action has no reverse");
    return nullptr;
}

ActionInstant* ActionInstant::reverse() const {
    log("ActionInstant::reverse: this action has no reverse");
    return nullptr;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

// The first step already counts its dt. Clearing firstTick_ is what lets isDone turn true, so even
// an action of zero duration gets one update(1) before it ends.
void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    }
    elapsed_ += dt;
    // Durations up to kEpsilon skip the division and go straight to 1.
    const double t = duration_ > kEpsilon ? std::min(1.0, elapsed_ / duration_) : 1.0;
    // Progress within kEpsilon of the end is passed on as exactly 1, so the final value isn't
    // missed by a rounding error.
    update(float(t + kEpsilon >= 1.0 ? 1.0 : t));
}

bool ActionInterval::isDone() const {
    return !firstTick_ && elapsed_ + kEpsilon >= duration_;
}

// With a duration of 0.5 s and 0.6 s elapsed the result is 0.1 s.
double ActionInterval::getOvershoot() const {
    return isDone() ? std::max(0.0, elapsed_ - duration_) : 0.0;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float /*dt*/) {
    // Set before update, so isDone is already true for code that update runs.
    done_ = true;
    update(1);
}

}  // namespace engine
