// Interval actions: moves, scales, rotations, fades, tints, jumps, delays and their composites.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Declares actions that change a node over a set duration, and composites that run other actions.
// A simple action takes its settings in create() or init(), meets its node in startWithTarget()
// and does its work in update(t). The By types are given a change and declare a reverse(), while
// the To types are given an end value. The composites hold their children by pointer and override
// step() and stop() as well as update(), so time and an early stop reach them through the
// composite.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    // Protected because MoveTo has no update() of its own and moves through MoveBy::update(),
    // which leaves it dependent on this state.
    Vec2 delta_, start_, previous_;
};

// Takes an absolute position where MoveBy takes an offset, although both init() signatures are
// identical. Since update() is inherited, the work particular to an absolute move belongs in
// startWithTarget(), once the node is known. The inherited reverse() returns a plain MoveBy.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;

private:
    Vec2 end_;
};

// Parabolic hops: `jumps` arcs of `height` while moving by delta; moves add up like MoveBy.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    Vec2 delta_, start_, previous_;
    float height_ = 0;
    int jumps_ = 1;
};

// Scales to absolute factors, separately for x and y. init() needs both axes, so the create() with
// one scale has to supply both.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

// Inherits init(), update() and the fields of ScaleTo, so the only running step it can change is
// startWithTarget(). A change to ScaleTo::update() therefore alters both types.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float angle_ = 0, start_ = 0;
};

// Is given an end angle but no starting angle, so the way back is unknown until it runs; unlike
// RotateBy it declares no reverse().
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    float end_ = 0, start_ = 0, delta_ = 0;
};

// Opacity is a byte from 0 to 255, and a larger argument wraps on conversion: 256 arrives as 0.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    // Subtracting two of these bytes is done in int, so a fade from 200 to 50 spans -150 and does
    // not wrap.
    std::uint8_t to_ = 255, from_ = 255;
};

// Adds no init() or update(), so it runs entirely as a FadeTo. reverse() returns the base type
// because the opposite of a fade in is not itself a FadeIn.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    // Takes the colour whole, while create() takes three separate channels that have to be packed
    // first.
    bool init(float duration, Color3B to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

private:
    Color3B to_, from_;
};

// Overrides neither startWithTarget() nor update(): it only takes up time, which makes it useful
// as a gap inside a Sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

// Runs its actions one after another; time left over when one ends goes to the next.
class Sequence : public ActionInterval {
public:
    // Takes the actions without a closing null; a bare nullptr would not even compile, because A*
    // cannot be deduced from it.
    template <class... A>
    static Sequence* create(A*... actions) {
        // The cast gives the mixed pointer types one element type. It also rejects RepeatForever
        // at compile time, since that derives from Action directly and has no finite duration to
        // place in a sequence.
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    bool isDone() const override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    void advanceTo(double now);
    std::vector<FiniteTimeAction*> actions_;
    // Kept in double, like the time passed to advanceTo(), so adding up float durations loses less
    // precision over a long sequence.
    std::vector<double> starts_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <class... A>
    static Spawn* create(A*... actions) {
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    void advanceTo(double now);
    std::vector<FiniteTimeAction*> actions_;
    // A vector<bool> packs its flags into bits, so an element cannot be bound to a bool reference.
    std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    bool isDone() const override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

private:
    void advanceTo(double now);
    FiniteTimeAction* inner_ = nullptr;
    // Unsigned, so a negative count passed to create() would turn into a very large number of
    // repeats.
    unsigned times_ = 1, count_ = 0;
};

// Repeats an interval action until stopped; never done.
class RepeatForever : public Action {
public:
    // Accepts only an ActionInterval, which is narrower than the FiniteTimeAction that Repeat
    // takes.
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    // Constant, so whoever runs this action must end it through stop(); waiting for completion
    // would never finish.
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return inner_; }

private:
    ActionInterval* inner_ = nullptr;
};

}  // namespace engine
