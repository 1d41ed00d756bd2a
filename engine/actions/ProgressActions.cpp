// Progress actions.
#include "engine/actions/ProgressActions.h"

#include "engine/base/Log.h"
#include "engine/nodes/ProgressTimer.h"

namespace engine {

// Moves a ProgressTimer's percentage in a straight line between two values. Starting the action
// checks the node's type and, for ProgressTo, replaces the start value with the current
// percentage; each update() then sets the timer from the elapsed fraction.
ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    return createAndInit<ProgressFromTo>(duration, from, to);
}

bool ProgressFromTo::init(float duration, float from, float to) {
    setDuration(duration);
    from_ = from;
    to_ = to;
    return true;
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!dynamic_cast<ProgressTimer*>(target))
        log("Progress action on a node that is no ProgressTimer");
}

// From 20 to 80, t = 0.25 sets 35. Other nodes are left alone.
void ProgressFromTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_))
        timer->setPercentage(from_ + (to_ - from_) * t);
}

// The zero only fills the start value until startWithTarget() reads the real one.
ProgressTo* ProgressTo::create(float duration, float percent) {
    return createAndInit<ProgressTo>(duration, 0.0f, percent);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) from_ = timer->getPercentage();
}

}  // namespace engine
