// Interval actions.
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/Node.h"

namespace engine {
namespace {
// Changes node properties over time and combines such actions into larger ones. Simple actions
// read the node's state in startWithTarget and compute a value from progress t in update, so they
// must be started before they are updated. Sequence, Spawn and Repeat convert step or update calls
// into seconds and pass them to advanceTo, which starts, updates and stops their children;
// RepeatForever steps its child directly. Children are retained at init and released on
// destruction. A callback may stop the running action, so target_ is checked again after child
// updates. This tolerance absorbs rounding in time comparisons.
constexpr double kEps = ActionInterval::kEpsilon;

template <class T>
void releaseAll(std::vector<T*>& v) {
    for (T* a : v) a->release();
    v.clear();
}

// Lets callers pass null entries; the containers retain and index only the actions that remain.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> out;
    for (FiniteTimeAction* a : actions)
        if (a) out.push_back(a);
    return out;
}
}  // namespace

// MoveBy / MoveTo: moves add up, so two moves on one node combine.
MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAndInit<MoveBy>(duration, delta);
}
bool MoveBy::init(float duration, const Vec2& delta) {
    setDuration(duration);
    delta_ = delta;
    return true;
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}
void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever moved the node since the last update is added to the base instead of being
    // overwritten. Moving by (100, 0) from the origin, t = 0.5 gives x = 50; if another action
    // pushes it to 55, the base becomes 5 and t = 0.6 gives 65.
    start_ += target_->getPosition() - previous_;
    Vec2 p = start_ + delta_ * t;
    target_->setPosition(p);
    previous_ = p;
}
MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}
MoveBy* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAndInit<MoveTo>(duration, position);
}
bool MoveTo::init(float duration, const Vec2& position) {
    setDuration(duration);
    end_ = position;
    return true;
}
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The distance is measured at start, not at creation. Updates are still relative, so the node
    // ends at end_ only if nothing else moves it meanwhile.
    delta_ = end_ - target->getPosition();
}
MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAndInit<JumpBy>(duration, delta, height, jumps);
}
bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    setDuration(duration);
    delta_ = delta;
    height_ = height;
    // At least one jump, so a zero or negative count still gives an arc.
    jumps_ = std::max(1, jumps);
    return true;
}
void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}
void JumpBy::update(float t) {
    if (!target_) return;
    float frac = std::fmod(t * float(jumps_), 1.0f);
    // An eased t may pass 1; the arc then stays at ground level instead of beginning another hop.
    if (t >= 1.0f) frac = 0;
    // 4 f (1 - f) is 0 at both ends of a hop and 1 in the middle, so height_ is the peak. With 2
    // jumps, t = 0.25 is the top of the first hop.
    float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    float x = delta_.x * t;
    start_ += target_->getPosition() - previous_;
    Vec2 p = start_ + Vec2(x, y);
    target_->setPosition(p);
    previous_ = p;
}
JumpBy* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}
JumpBy* JumpBy::reverse() const {
    // Only the displacement is negated; the hops keep their direction.
    return create(duration_, -delta_, height_, jumps_);
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAndInit<ScaleTo>(duration, scaleX, scaleY);
}
bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    setDuration(duration);
    endX_ = scaleX;
    endY_ = scaleY;
    return true;
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}
void ScaleTo::update(float t) {
    if (target_) target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}
ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}
ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAndInit<ScaleBy>(duration, factorX, factorY);
}
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Here endX_ and endY_ hold factors, so the deltas set by ScaleTo are replaced. From scale 2
    // with factor 3 the delta is 4, ending at 6.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}
ScaleBy* ScaleBy::clone() const {
    return create(duration_, endX_, endY_);
}
ScaleBy* ScaleBy::reverse() const {
    // Reversing divides by the factors. The null result also makes the reverse of an enclosing
    // Sequence or Spawn null.
    if (endX_ == 0 || endY_ == 0) {
        log("ScaleBy::reverse: a zero factor has no reverse");
        return nullptr;
    }
    return create(duration_, 1 / endX_, 1 / endY_);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAndInit<RotateBy>(duration, degrees);
}
bool RotateBy::init(float duration, float degrees) {
    setDuration(duration);
    angle_ = degrees;
    return true;
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + angle_ * t);
}
RotateBy* RotateBy::clone() const {
    return create(duration_, angle_);
}
RotateBy* RotateBy::reverse() const {
    return create(duration_, -angle_);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAndInit<RotateTo>(duration, degrees);
}
bool RotateTo::init(float duration, float degrees) {
    setDuration(duration);
    end_ = degrees;
    return true;
}
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    // Takes the shorter way round. From 350 to 10 the difference is -340, which becomes 20, so the
    // node turns forward and ends at 370, the same direction as 10. fmod keeps the difference
    // within one turn, so a single correction is enough.
    delta_ = std::fmod(end_ - start_, 360.0f);
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}
void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}
RotateTo* RotateTo::clone() const {
    return create(duration_, end_);
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createAndInit<FadeTo>(duration, opacity);
}
bool FadeTo::init(float duration, std::uint8_t opacity) {
    setDuration(duration);
    to_ = opacity;
    return true;
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}
void FadeTo::update(float t) {
    if (!target_) return;
    float v = float(from_) + (float(to_) - float(from_)) * t;
    // An eased t can lie outside 0 to 1, so the value is clamped before the cast; otherwise it
    // would wrap around in 8 bits.
    target_->setOpacity(std::uint8_t(std::clamp(std::lround(v), 0L, 255L)));
}
FadeTo* FadeTo::clone() const {
    return create(duration_, to_);
}

FadeIn* FadeIn::create(float duration) {
    FadeIn* a = createAndInit<FadeIn>(duration, std::uint8_t(255));
    return a;
}
FadeIn* FadeIn::clone() const {
    return create(duration_);
}
FadeTo* FadeIn::reverse() const {
    // Fades to 0, not back to the opacity the fade-in began with.
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    return createAndInit<FadeOut>(duration, std::uint8_t(0));
}
FadeOut* FadeOut::clone() const {
    return create(duration_);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return createAndInit<TintTo>(duration, Color3B{r, g, b});
}
bool TintTo::init(float duration, Color3B to) {
    setDuration(duration);
    to_ = to;
    return true;
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}
void TintTo::update(float t) {
    if (!target_) return;
    auto mix = [t](std::uint8_t a, std::uint8_t b) {
        return std::uint8_t(std::lround(float(a) + (float(b) - float(a)) * t));
    };
    target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
}
TintTo* TintTo::clone() const {
    return create(duration_, to_.r, to_.g, to_.b);
}

DelayTime* DelayTime::create(float duration) {
    return createAndInit<DelayTime>(duration);
}
bool DelayTime::init(float duration) {
    setDuration(duration);
    return true;
}
DelayTime* DelayTime::clone() const {
    return create(duration_);
}
DelayTime* DelayTime::reverse() const {
    return create(duration_);
}

// Sequence
Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createAndInit<Sequence>(actions);
}
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = withoutNulls(actions);
    if (actions_.empty()) {
        log("Sequence: no actions");
        return false;
    }
    double t = 0;
    for (FiniteTimeAction* a : actions_) {
        a->retain();
        // Start times in seconds from the beginning: durations 0.5, 0 and 1 give starts 0, 0.5 and
        // 0.5 and a total of 1.5.
        starts_.push_back(t);
        t += a->getDuration();
    }
    setDuration(float(t));
    return true;
}
Sequence::~Sequence() {
    releaseAll(actions_);
}
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}
void Sequence::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        // The clock is reset before dt is added, so the first tick's time counts.
        elapsed_ = 0;
    }
    elapsed_ += dt;
    advanceTo(elapsed_);
}
void Sequence::update(float t) {
    advanceTo(double(t) * duration_);
}
// Finishes all children that are due by now, in order, then updates the one in progress. With
// durations 0.5, 0 and 1, now = 0.7 completes the first two and gives the third 0.2. Finished
// children are not reopened if a later call passes a smaller time.
void Sequence::advanceTo(double now) {
    while (current_ < actions_.size() && target_) {
        FiniteTimeAction* a = actions_[current_];
        if (!currentStarted_) {
            // Started only when its turn comes, so it reads the node as the previous child left
            // it.
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double start = starts_[current_];
        const double d = a->getDuration();
        if (now + kEps >= start + d) {
            a->update(1);
            // stop has already stopped this child, so going on would stop it twice.
            if (!target_) return;  // a callback stopped this sequence
            a->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        a->update(d > kEps ? float((now - start) / d) : 1.0f);
        break;
    }
}
void Sequence::stop() {
    // Earlier children were stopped as they finished and later ones were never started, so only
    // the current one can need stopping.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}
bool Sequence::isDone() const {
    // Decided by children completed, not by elapsed time.
    return current_ >= actions_.size();
}
Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions_) copies.push_back(a->clone());
    return createWithVector(copies);
}
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        // One child without a reverse makes the whole sequence irreversible.
        if (!r) return nullptr;
        copies.push_back(r);
    }
    return createWithVector(copies);
}

// Spawn
Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createAndInit<Spawn>(actions);
}
bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = withoutNulls(actions);
    if (actions_.empty()) {
        log("Spawn: no actions");
        return false;
    }
    float d = 0;
    for (FiniteTimeAction* a : actions_) {
        a->retain();
        // The longest child sets the length; shorter ones finish early and get no more updates.
        d = std::max(d, a->getDuration());
    }
    setDuration(d);
    finished_.assign(actions_.size(), false);
    return true;
}
Spawn::~Spawn() {
    releaseAll(actions_);
}
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}
void Spawn::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    }
    elapsed_ += dt;
    advanceTo(elapsed_);
}
void Spawn::update(float t) {
    advanceTo(double(t) * duration_);
}
void Spawn::advanceTo(double now) {
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        // A finished child must not be updated again, or an instant action would repeat its effect
        // on each tick.
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i];
        const double d = a->getDuration();
        if (now + kEps >= d) {
            finished_[i] = true;
            a->update(1);
            if (!target_) return;
            a->stop();
        } else {
            // Reached only while d is greater than now, so for a non-negative time the divisor is
            // positive. With children of 1 s and 0.5 s, now = 0.5 finishes the second and gives
            // the first 0.5.
            a->update(float(now / d));
        }
    }
}
void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    // Marking them all finished keeps a second stop from reaching the children again;
    // startWithTarget clears the marks.
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}
Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions_) copies.push_back(a->clone());
    return createWithVector(copies);
}
Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions_) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        copies.push_back(r);
    }
    return createWithVector(copies);
}

// Repeat
Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAndInit<Repeat>(action, times);
}
bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action || times == 0) {
        log("Repeat: needs an action and at least one repetition");
        return false;
    }
    inner_ = action;
    inner_->retain();
    times_ = times;
    setDuration(action->getDuration() * float(times));
    return true;
}
Repeat::~Repeat() {
    if (inner_) inner_->release();
}
void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    count_ = 0;
    inner_->startWithTarget(target);
}
void Repeat::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    }
    elapsed_ += dt;
    advanceTo(elapsed_);
}
void Repeat::update(float t) {
    advanceTo(double(t) * duration_);
}
// Closes the rounds that have ended, then updates the open one. With a 0.5 s inner action repeated
// 3 times, now = 1.2 completes two rounds and gives the third progress 0.4.
void Repeat::advanceTo(double now) {
    const double d = inner_->getDuration();
    while (count_ < times_ && target_ && now + kEps >= (count_ + 1) * d) {
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        ++count_;
        // Restarting makes relative actions continue from where the last round left the node.
        // After the final round the inner action stays stopped, which is why stop checks count_
        // first.
        if (count_ < times_) inner_->startWithTarget(target_);
        if (d <= kEps) break;  // instant inner actions repeat once per step
    }
    if (count_ < times_ && target_ && d > kEps) inner_->update(float((now - count_ * d) / d));
}
void Repeat::stop() {
    if (count_ < times_) inner_->stop();
    ActionInterval::stop();
}
bool Repeat::isDone() const {
    // Counts rounds instead of time, so when stepped, an inner action of zero length still gets
    // all its repetitions.
    return count_ >= times_;
}
Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}
Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    // Reversing the inner action is enough, as all rounds are alike.
    return r ? create(r, times_) : nullptr;
}

// RepeatForever
RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAndInit<RepeatForever>(action);
}
bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: null action");
        return false;
    }
    inner_ = action;
    inner_->retain();
    return true;
}
RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}
void RepeatForever::step(float dt) {
    if (!target_) return;
    inner_->step(dt);
    // Carry the time past the end of one round into the next; zero-length rounds once a frame.
    for (int guard = 0; guard < 1000 && target_ && inner_->isDone(); ++guard) {
        // Read before the restart begins a new round. If a 0.5 s round stands at 0.4 and dt is
        // 0.3, the carry is 0.2 and the next round begins 0.2 s in, so the loop does not drift.
        double carry = inner_->getOvershoot();
        inner_->stop();
        inner_->startWithTarget(target_);
        // With no time to carry, the new round waits for the next step. A zero-length round would
        // otherwise be done again at once and keep the loop running.
        if (inner_->getDuration() <= kEps || carry <= kEps) break;
        // A carry longer than a round finishes the inner action again, and the loop then takes the
        // remainder further.
        inner_->step(float(carry));
    }
}
void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}
RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}
RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? create(r) : nullptr;
}

}  // namespace engine
