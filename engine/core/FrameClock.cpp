// FrameClock: the accumulator of the fixed-step main loop.
#include "engine/core/FrameClock.h"

#include <cmath>

namespace engine {

// Banks elapsed time in pending_ and pays it out in whole intervals, keeping the remainder for the
// next call.
int FrameClock::advance(double elapsed, double interval) {
    if (!(interval > 0)) return 0;
    // The negated test turns NaN, as well as negative time, into 0.
    if (!(elapsed > 0)) elapsed = 0;
    if (std::fabs(elapsed - interval) < kSnap) elapsed = interval;
    pending_ += elapsed;
    int steps = 0;
    while (pending_ >= interval && steps < kMaxCatchUpSteps) {
        pending_ -= interval;
        ++steps;
    }
    if (pending_ >= interval) pending_ = 0;
    return steps;
}

}  // namespace engine
