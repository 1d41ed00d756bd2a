// Action: the base of timed actions; ActionInterval and ActionInstant are its two families.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Binds the action to its target and resets its progress.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called when the action finishes or is removed.
    virtual void stop() { target_ = nullptr; }
    // Advances by dt seconds of the clock.
    virtual void step(float dt) = 0;
    // Applies progress t in [0, 1] (easing may step outside).
    virtual void update(float /*t*/) {}
    virtual bool isDone() const = 0;
    // A fresh copy that can run on another node; null where copying makes no sense.
    virtual Action* clone() const = 0;
    // The same action run backwards; null (and a log line) where none exists.
    virtual Action* reverse() const;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

protected:
    float duration_ = 0;
};

// Runs over a duration; progress is elapsed / duration. Time is kept in double precision so a
// chain of short steps ends exactly at the sum of their durations.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }
    // Time past the end that the last step brought (0 while running).
    double getOvershoot() const;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

    // Durations shorter than this count as instant.
    static constexpr double kEpsilon = 1e-6;

protected:
    void setDuration(float d) { duration_ = d > 0 ? d : 0; }
    double elapsed_ = 0;
    bool firstTick_ = true;
};

// Happens at once: update(1) on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;

private:
    bool done_ = false;
};

}  // namespace engine
