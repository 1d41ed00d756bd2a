// FrameClock: real frame times to fixed logic steps, with jitter absorbed and stalls capped.
#include <gtest/gtest.h>

#include "engine/core/FrameClock.h"

using engine::FrameClock;

namespace {

// Feeds made-up frame times to a FrameClock and checks how many fixed steps of 1/60 s each frame
// yields. Time left over from one frame counts towards the next, so each case starts with a new
// clock.
constexpr double kStep = 1.0 / 60;

TEST(FrameClock, StepsFollowRealTime) {
    struct Case {
        const char* what;
        std::vector<double> frames;  // elapsed seconds, one per frame
        std::vector<int> steps;      // logic steps due after each
    };
    // Two half steps give 0 and then 1. A stall of 1 s is worth 60 steps but yields only
    // kMaxCatchUpSteps, and the remainder is dropped, as the next frame gives 1.
    const Case cases[] = {
        {"one interval, one step", {kStep, kStep, kStep}, {1, 1, 1}},
        {"vsync jitter never doubles or skips",
         {kStep + 0.0015, kStep - 0.0015, kStep + 0.001},
         {1, 1, 1}},
        {"a 120 Hz display steps every other frame",
         {kStep / 2, kStep / 2, kStep / 2, kStep / 2},
         {0, 1, 0, 1}},
        {"a 30 Hz display steps twice a frame", {2 * kStep, 2 * kStep}, {2, 2}},
        {"a stall catches up at most four steps, then normal pace",
         {1.0, kStep, kStep},
         {FrameClock::kMaxCatchUpSteps, 1, 1}},
        {"time running backwards counts as none", {-1.0, kStep}, {0, 1}},
    };
    for (const Case& c : cases) {
        FrameClock clock;
        std::vector<int> got;
        for (double dt : c.frames) got.push_back(clock.advance(dt, kStep));
        EXPECT_EQ(got, c.steps) << c.what;
    }
}

TEST(FrameClock, ResetDropsTheBacklog) {
    FrameClock clock;
    EXPECT_EQ(clock.advance(kStep * 0.6, kStep), 0);
    clock.reset();
    // Without the reset the two parts would add up to 1.2 steps, and this call would return 1.
    EXPECT_EQ(clock.advance(kStep * 0.6, kStep), 0);
}

}  // namespace
