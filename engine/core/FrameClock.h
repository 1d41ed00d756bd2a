// FrameClock: turns real frame times into whole logic steps of the animation interval.
#pragma once

namespace engine {

class FrameClock {
public:
    // Most steps one frame may run to catch up after a stall; the rest of the backlog is
    // dropped so the game does not race afterwards.
    static constexpr int kMaxCatchUpSteps = 4;
    // Frame times this close to one interval count as exactly one (vsync jitter).
    static constexpr double kSnap = 0.002;

    // The logic steps due after `elapsed` seconds of real time at `interval` a step.
    int advance(double elapsed, double interval);
    // Forgets time not yet stepped (the loop was stopped).
    void reset() { pending_ = 0; }
    double pending() const { return pending_; }

private:
    double pending_ = 0;
};

}  // namespace engine
