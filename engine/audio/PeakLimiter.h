// PeakLimiter: keeps a mixed stereo stream below full scale however many sounds add up in it.
#pragma once

#include <cstddef>

namespace engine {

class PeakLimiter {
public:
    // `ceiling` is the highest level let through (1 is full scale); `releaseSeconds` is how long
    // the gain takes to come most of the way (1 - 1/e) back up after a peak.
    PeakLimiter(int sampleRate, float ceiling = 0.9f, float releaseSeconds = 0.15f);

    // Scales `frames` interleaved stereo frames in place. A frame above the ceiling lowers the
    // gain at once, to exactly what brings it down to the ceiling (both channels alike, so the
    // sound keeps its place); the gain then recovers smoothly.
    void process(float* samples, std::size_t frames);

    float gain() const { return gain_; }
    float ceiling() const { return ceiling_; }

private:
    float ceiling_;
    float recovery_;  // the share of the way back to 1 the gain goes per frame
    float gain_ = 1;
};

}  // namespace engine
