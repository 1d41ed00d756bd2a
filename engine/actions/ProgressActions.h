// Progress actions: move a ProgressTimer's percentage over time.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float from, float to);
    bool init(float duration, float from, float to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressFromTo* clone() const override { return create(duration_, from_, to_); }
    ProgressFromTo* reverse() const override { return create(duration_, to_, from_); }

protected:
    float from_ = 0, to_ = 100;
};

// From the timer's percentage when it starts.
class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float percent);
    void startWithTarget(Node* target) override;
    ProgressTo* clone() const override { return create(duration_, to_); }
};

}  // namespace engine
