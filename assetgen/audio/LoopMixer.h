// Mixes instrument tracks into a seamless stereo loop: tails wrap into the head, reverb included.
#pragma once

#include "Music.h"
#include "Synth.h"

namespace synth {

class LoopMixer {
public:
    // A loop of `bars` bars of four beats; `bpm` must give a whole number of samples per beat.
    LoopMixer(double bpm, int bars);

    double beatSeconds() const { return beatSeconds_; }
    double barSeconds() const { return 4 * beatSeconds_; }
    // Seconds from the loop start of a beat number.
    double at(double beat) const { return beat * beatSeconds_; }

    // Adds a rendered track (it may run past the loop end; the overhang wraps to the start).
    // `pan` is -1 (left) .. 1 (right); `send` is the share fed to the reverb.
    void add(const Mono& track, double gain, double pan, double send);

    // The finished loop: reverb rendered as if the loop had already been playing, then softly
    // limited so the louder channel peaks at `peak`.
    MusicLoop render(double reverbSize, double wet, float peak) const;

private:
    void wrapInto(Mono& target, const Mono& src, double gain) const;

    double beatSeconds_;
    size_t length_;
    Mono left_, right_, send_;
};

}  // namespace synth
