// PeakLimiter: instant attack, exponential release, one gain for both channels.
#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Turns the release time into a per-frame recovery share, then scales stereo frames by a gain
// carried from call to call, so a stream may arrive in blocks.
PeakLimiter::PeakLimiter(int sampleRate, float ceiling, float releaseSeconds)
    : ceiling_(ceiling),
      recovery_(1 - std::exp(-1 / (std::max(1, sampleRate) * std::max(releaseSeconds, 1e-4f)))) {}

void PeakLimiter::process(float* samples, std::size_t frames) {
    for (std::size_t i = 0; i < frames; ++i) {
        float& left = samples[2 * i];
        float& right = samples[2 * i + 1];
        gain_ += (1 - gain_) * recovery_;
        const float peak = std::max(std::fabs(left), std::fabs(right));
        // The level is tested after gain: at ceiling 0.9, a peak of 1.8 sets 0.5.
        if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
        left *= gain_;
        right *= gain_;
    }
}

}  // namespace engine
