// Mixes instrument tracks into a seamless stereo loop: tails wrap into the head, reverb included.
#include "LoopMixer.h"

#include <algorithm>
#include <cmath>

namespace synth {

LoopMixer::LoopMixer(double bpm, int bars)
    : beatSeconds_(60.0 / bpm),
      length_(toSamples(60.0 / bpm) * 4 * static_cast<size_t>(bars)),
      left_(length_, 0.0f),
      right_(length_, 0.0f),
      send_(length_, 0.0f) {}

void LoopMixer::wrapInto(Mono& target, const Mono& src, double gain) const {
    for (size_t i = 0; i < src.size(); ++i) {
        target[i % length_] += static_cast<float>(src[i] * gain);
    }
}

void LoopMixer::add(const Mono& track, double gain, double pan, double send) {
    // Constant-power pan.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    wrapInto(left_, track, gain * std::cos(angle) * std::sqrt(2.0));
    wrapInto(right_, track, gain * std::sin(angle) * std::sqrt(2.0));
    if (send > 0) wrapInto(send_, track, gain * send);
}

MusicLoop LoopMixer::render(double reverbSize, double wet, float peak) const {
    MusicLoop loop{left_, right_};
    // Warm the reverb up on the loop's last seconds, so the head carries the tail of the end.
    Reverb reverb(reverbSize);
    const size_t warmUp = std::min(length_, toSamples(4.0));
    float l = 0, r = 0;
    for (size_t i = length_ - warmUp; i < length_; ++i) reverb.process(send_[i], l, r);
    for (size_t i = 0; i < length_; ++i) {
        reverb.process(send_[i], l, r);
        loop.left[i] += static_cast<float>(wet * l);
        loop.right[i] += static_cast<float>(wet * r);
    }
    // A gentle soft limiter rounds off the drum peaks, so the tune sits louder in the mix.
    const float current = std::max(peakOf(loop.left), peakOf(loop.right));
    if (current > 0) {
        const double drive = 1.6;
        const double gain = peak / std::tanh(drive);
        for (Mono* channel : {&loop.left, &loop.right}) {
            for (float& s : *channel) s = static_cast<float>(gain * std::tanh(drive * s / current));
        }
    }
    return loop;
}

}  // namespace synth
