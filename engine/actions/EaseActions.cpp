// Easing curves.
#include "engine/actions/EaseActions.h"

#include <cmath>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"

namespace engine {

// Runs an interval action along a curve by changing only the progress it receives. The wrapper
// retains the inner action, takes over its duration, and starts and stops it together with itself;
// the inner action is driven through update, not step. Each subclass stores its parameter, then
// calls the shared init, and supplies the curve in ease.
ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

bool ActionEase::init(ActionInterval* inner) {
    if (!inner) {
        log("ActionEase: null inner action");
        return false;
    }
    inner_ = inner;
    inner_->retain();
    setDuration(inner->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    inner_->update(ease(t));
}

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) {
    return createAndInit<EaseInOut>(inner, rate);
}
bool EaseInOut::init(ActionInterval* inner, float rate) {
    rate_ = rate;
    return ActionEase::init(inner);
}
float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate_);
    // The first half mirrored about the midpoint: with rate 2, t = 0.25 gives 0.125 and t = 0.75
    // gives 0.875.
    return 1.0f - 0.5f * std::pow(2 - t, rate_);
}
EaseInOut* EaseInOut::clone() const {
    return create(inner_->clone(), rate_);
}
// The curve is symmetric, so the reversed inner action keeps the same rate. Null when the inner
// action has no reverse.
EaseInOut* EaseInOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? create(r, rate_) : nullptr;
}

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
    return createAndInit<EaseIn>(inner, rate);
}
bool EaseIn::init(ActionInterval* inner, float rate) {
    rate_ = rate;
    return ActionEase::init(inner);
}
float EaseIn::ease(float t) const {
    return std::pow(t, rate_);
}
EaseIn* EaseIn::clone() const {
    return create(inner_->clone(), rate_);
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
    return createAndInit<EaseOut>(inner, rate);
}
bool EaseOut::init(ActionInterval* inner, float rate) {
    rate_ = rate;
    return ActionEase::init(inner);
}
float EaseOut::ease(float t) const {
    // The inverse of EaseIn at the same rate: with rate 2, 0.25 becomes 0.5.
    return std::pow(t, 1 / rate_);
}
EaseOut* EaseOut::clone() const {
    return create(inner_->clone(), rate_);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    return createAndInit<EaseElasticOut>(inner, period);
}
bool EaseElasticOut::init(ActionInterval* inner, float period) {
    period_ = period > 0 ? period : 0.3f;
    return ActionEase::init(inner);
}
float EaseElasticOut::ease(float t) const {
    // The sine term has not fully died out at t = 1, so the ends are returned exactly. In between
    // the result can exceed 1: with period 0.3, t = 0.15 gives about 1.35.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    const float s = period_ / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period_) + 1;
}
EaseElasticOut* EaseElasticOut::clone() const {
    return create(inner_->clone(), period_);
}

}  // namespace engine
