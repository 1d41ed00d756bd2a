// PeakLimiter: quiet sound passes untouched, a loud moment is brought to the ceiling in both
// channels alike, and the gain comes back once it has passed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/PeakLimiter.h"

using engine::PeakLimiter;

namespace {

// Interleaved stereo: a 440 Hz tone of `level` in the left channel, half of it in the right.
std::vector<float> tone(float level, int frames, int rate) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
        const float s = level * float(std::sin(2 * M_PI * 440 * i / rate));
        out.push_back(s);
        out.push_back(s / 2);
    }
    return out;
}

}  // namespace

TEST(PeakLimiter, LowersLoudMomentsToTheCeilingAndRecovers) {
    const int rate = 44100;
    PeakLimiter limiter(rate, 0.9f, 0.15f);
    std::vector<float> quiet = tone(0.8f, rate / 10, rate);
    const std::vector<float> quietIn = quiet;
    limiter.process(quiet.data(), quiet.size() / 2);
    EXPECT_EQ(quiet, quietIn);

    std::vector<float> loud = tone(1.8f, rate / 10, rate);
    const std::vector<float> loudIn = loud;
    limiter.process(loud.data(), loud.size() / 2);
    float peak = 0;
    for (std::size_t i = 0; i < loud.size(); i += 2) {
        peak = std::max(peak, std::fabs(loud[i]));
        EXPECT_FLOAT_EQ(loud[i + 1] * loudIn[i], loud[i] * loudIn[i + 1]) << "channels apart";
    }
    EXPECT_LE(peak, 0.9f + 1e-6f);
    EXPECT_GT(peak, 0.89f);

    std::vector<float> silence(2 * rate, 0.0f);  // a second: over six release times
    limiter.process(silence.data(), rate);
    EXPECT_GT(limiter.gain(), 0.99f);
}
