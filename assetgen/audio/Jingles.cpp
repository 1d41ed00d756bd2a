// Jingles: a star lighting up, the win fanfare, the loss tune and a cheering crowd.
#include <cmath>

#include "Effects.h"
#include "Instruments.h"

namespace synth {

Mono starChime() {
    Rng rng(400);
    Mono out;
    // A bright rising twinkle, E major, over a breath of sparkle.
    const int notes[4] = {88, 92, 95, 100};
    for (int i = 0; i < 4; ++i) addChime(out, 0.05 * i, noteHz(notes[i]), 0.7, 0.4);
    addMallet(out, 0.0, noteHz(76), 0.5, 0.35);
    addNoise(out, 0.05,
             {.len = 0.5,
              .amp = 0.15,
              .attack = 0.05,
              .decay = 0.12,
              .filter = FilterType::Highpass,
              .hz = 8000,
              .q = 0.8},
             rng);
    addReverb(out, 0.6, 0.35);
    return out;
}

Mono winJingle() {
    Rng rng(410);
    Mono out;
    // Ta-da: a quick rising C major pickup into a held chord with a sparkle on top.
    const int pickup[4] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) {
        addHorn(out, 0.11 * i, noteHz(pickup[i]), 0.08, 0.35);
        addMallet(out, 0.11 * i, noteHz(pickup[i] + 12), 0.25, 0.3);
    }
    const double hit = 0.44;
    for (int note : {72, 76, 79, 84}) addHorn(out, hit, noteHz(note), 0.9, 0.22);
    addPad(out, hit, noteHz(48), 0.8, 0.35);
    addMallet(out, hit, noteHz(96), 0.8, 0.3);
    const int sparkle[5] = {96, 100, 103, 108, 103};
    for (int i = 0; i < 5; ++i) addChime(out, hit + 0.08 + 0.07 * i, noteHz(sparkle[i]), 0.6, 0.12);
    addKick(out, hit, 0.5, rng);
    addNoise(out, hit,
             {.len = 1.0,
              .amp = 0.15,
              .attack = 0.005,
              .decay = 0.3,
              .filter = FilterType::Highpass,
              .hz = 6000,
              .q = 0.7},
             rng);
    addReverb(out, 0.6, 0.3);
    return out;
}

Mono gameOverJingle() {
    Mono out;
    // A gentle falling line, each step a semitone lower, the last one drooping and wobbling.
    const int notes[3] = {76, 75, 74};
    for (int i = 0; i < 3; ++i) {
        addHorn(out, 0.3 * i, noteHz(notes[i]), 0.2, 0.45);
        addPad(out, 0.3 * i, noteHz(notes[i] - 12), 0.2, 0.25);
    }
    addTone(out, 0.9,
            {.hz = noteHz(73),
             .toHz = noteHz(70),
             .len = 1.2,
             .amp = 0.4,
             .attack = 0.03,
             .decay = 0.5,
             .wave = Wave::Triangle,
             .glide = 0.9,
             .vibratoHz = 5.5,
             .vibratoDepth = 0.4});
    addHorn(out, 0.9, noteHz(73), 0.7, 0.3);
    addPad(out, 0.9, noteHz(49), 0.7, 0.3);
    applyFilter(out, FilterType::Lowpass, 2500, 0.7);
    addReverb(out, 0.5, 0.3);
    return out;
}

Mono cheer() {
    Rng rng(420);
    const double len = 1.8;
    Mono crowd(toSamples(len), 0.0f);
    // A crowd's "yay": many voices rising and falling, shaped by the formants of an open "ah".
    for (int v = 0; v < 16; ++v) {
        const double at = rng.range(0.0, 0.2);
        const double hz = rng.range(170, 420);
        const double vibrato = rng.range(4.5, 6.5);
        Mono voice;
        addTone(voice, 0.0,
                {.hz = hz,
                 .toHz = hz * 1.25,
                 .len = len - at,
                 .amp = 0.3,
                 .attack = 0.08,
                 .decay = 0.6,
                 .wave = Wave::Saw,
                 .glide = 0.25,
                 .vibratoHz = vibrato,
                 .vibratoDepth = 0.3});
        mixInto(crowd, voice, at, 1.0);
    }
    Mono first = crowd, second = crowd;
    applyFilter(first, FilterType::Bandpass, 780, 5);
    applyFilter(second, FilterType::Bandpass, 1180, 6);
    Mono out;
    mixInto(out, first, 0.0, 1.0);
    mixInto(out, second, 0.0, 0.7);
    // Clapping that thins out.
    for (int i = 0; i < 70; ++i) {
        const double u = rng.uniform();
        addNoise(out, 0.05 + u * u * 1.5,
                 {.len = 0.03,
                  .amp = rng.range(0.08, 0.18),
                  .attack = 0.0005,
                  .decay = 0.007,
                  .filter = FilterType::Bandpass,
                  .hz = rng.range(1100, 2200),
                  .q = 1.2},
                 rng);
    }
    addReverb(out, 0.6, 0.3);
    return out;
}

}  // namespace synth
