// Easing: wrappers that run an interval action along a curve.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    bool init(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }
    // The curve: progress in, eased progress out.
    virtual float ease(float t) const = 0;

protected:
    ActionInterval* inner_ = nullptr;
};

// Slow at both ends: 0.5 (2t)^rate, mirrored in the second half.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* inner, float rate);
    bool init(ActionInterval* inner, float rate);
    float ease(float t) const override;
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;

private:
    float rate_ = 2;
};

class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* inner, float rate);
    bool init(ActionInterval* inner, float rate);
    float ease(float t) const override;
    EaseIn* clone() const override;

private:
    float rate_ = 2;
};

class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    bool init(ActionInterval* inner, float rate);
    float ease(float t) const override;
    EaseOut* clone() const override;

private:
    float rate_ = 2;
};

// Overshoots and settles like a spring: 2^(-10t) sin((t - p/4) 2 pi / p) + 1.
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);
    bool init(ActionInterval* inner, float period);
    float ease(float t) const override;
    EaseElasticOut* clone() const override;

private:
    float period_ = 0.3f;
};

}  // namespace engine
