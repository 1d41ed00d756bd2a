// Prop sounds: the row/column, area and colour blasts, prop creation and flights, the reshuffle.
#include <cmath>

#include "Effects.h"
#include "Instruments.h"

namespace synth {

Mono lineBlast() {
    Rng rng(200);
    Mono out;
    // A laser sweep across the board: a falling zap over a whoosh, with a thump underneath.
    addTone(out, 0.0,
            {.hz = 1600,
             .toHz = 180,
             .len = 0.4,
             .amp = 0.35,
             .attack = 0.002,
             .decay = 0.14,
             .wave = Wave::Square,
             .glide = 0.3});
    addTone(out, 0.0,
            {.hz = 2400,
             .toHz = 260,
             .len = 0.35,
             .amp = 0.2,
             .attack = 0.002,
             .decay = 0.1,
             .wave = Wave::Saw,
             .glide = 0.25});
    addNoise(out, 0.0,
             {.len = 0.55,
              .amp = 0.9,
              .attack = 0.01,
              .decay = 0.16,
              .filter = FilterType::Bandpass,
              .hz = 6500,
              .toHz = 500,
              .q = 2},
             rng);
    addTone(out, 0.0,
            {.hz = 110,
             .toHz = 45,
             .len = 0.3,
             .amp = 0.7,
             .attack = 0.002,
             .decay = 0.1,
             .glide = 0.12});
    applyFilter(out, FilterType::Lowpass, 7000, 0.7);
    addReverb(out, 0.4, 0.3);
    return out;
}

Mono areaBlast() {
    Rng rng(210);
    Mono out;
    // A round boom: a falling sub, a burst of dark noise and a scatter of debris.
    addTone(out, 0.0,
            {.hz = 120,
             .toHz = 34,
             .len = 0.9,
             .amp = 1.0,
             .attack = 0.002,
             .decay = 0.3,
             .glide = 0.45});
    addNoise(out, 0.0,
             {.len = 0.8,
              .amp = 1.0,
              .attack = 0.002,
              .decay = 0.2,
              .filter = FilterType::Lowpass,
              .hz = 2600,
              .toHz = 180,
              .q = 0.9},
             rng);
    addNoise(out, 0.0,
             {.len = 0.05,
              .amp = 0.6,
              .attack = 0.0005,
              .decay = 0.01,
              .filter = FilterType::Highpass,
              .hz = 1500,
              .q = 0.7},
             rng);
    for (int i = 0; i < 10; ++i) {
        addNoise(out, rng.range(0.04, 0.4),
                 {.len = 0.05,
                  .amp = rng.range(0.1, 0.3),
                  .attack = 0.0005,
                  .decay = 0.008,
                  .filter = FilterType::Bandpass,
                  .hz = rng.range(900, 3000),
                  .q = 2},
                 rng);
    }
    saturate(out, 1.6);
    addReverb(out, 0.5, 0.25);
    return out;
}

Mono colourBlast() {
    Rng rng(220);
    Mono out;
    // Magic spreading over the board: a rising shimmer of chirps and sparkles on a swelling wash.
    addNoise(out, 0.0,
             {.len = 0.9,
              .amp = 0.45,
              .attack = 0.2,
              .decay = 0.25,
              .filter = FilterType::Bandpass,
              .hz = 1500,
              .toHz = 9000,
              .q = 1.5},
             rng);
    for (int i = 0; i < 14; ++i) {
        const double at = 0.04 * i + rng.range(0.0, 0.03);
        const double hz = rng.range(900, 1800) * (1.0 + 0.06 * i);
        addTone(
            out, at,
            {.hz = hz, .toHz = hz * 2, .len = 0.18, .amp = 0.22, .attack = 0.004, .decay = 0.05});
    }
    const int sparkle[6] = {84, 88, 91, 96, 100, 103};
    for (int i = 0; i < 6; ++i) addChime(out, 0.25 + 0.06 * i, noteHz(sparkle[i]), 0.5, 0.2);
    addReverb(out, 0.6, 0.35);
    return out;
}

Mono propFly() {
    Rng rng(230);
    Mono out;
    // A quick rising swish that lands with a bright ting.
    addNoise(out, 0.0,
             {.len = 0.2,
              .amp = 0.6,
              .attack = 0.06,
              .decay = 0.05,
              .filter = FilterType::Bandpass,
              .hz = 900,
              .toHz = 5500,
              .q = 2},
             rng);
    addTone(out, 0.0,
            {.hz = 700, .toHz = 1800, .len = 0.14, .amp = 0.25, .attack = 0.02, .decay = 0.05});
    addChime(out, 0.11, noteHz(88), 0.45, 0.45);
    addReverb(out, 0.4, 0.25);
    return out;
}

Mono propCreate() {
    Mono out;
    // A power-up: a fast rising pentatonic run that ends in a bright chord.
    const int run[8] = {67, 69, 72, 74, 76, 79, 81, 84};
    for (int i = 0; i < 8; ++i) addMallet(out, 0.035 * i, noteHz(run[i]), 0.25, 0.45);
    for (int note : {84, 88, 91}) addChime(out, 0.29, noteHz(note), 0.6, 0.22);
    addReverb(out, 0.4, 0.25);
    return out;
}

Mono propCreateChord() {
    Rng rng(240);
    Mono out;
    // A shimmering bell chord over a sparkle of high noise.
    for (int note : {84, 88, 91, 96}) addChime(out, 0.0, noteHz(note), 0.9, 0.3);
    addNoise(out, 0.0,
             {.len = 0.6,
              .amp = 0.25,
              .attack = 0.05,
              .decay = 0.15,
              .filter = FilterType::Highpass,
              .hz = 7000,
              .q = 0.8},
             rng);
    addReverb(out, 0.5, 0.3);
    return out;
}

Mono propZap() {
    Rng rng(250);
    Mono out;
    // An electric crackle: a buzzing saw through a filter that opens, with sparks.
    const size_t n = toSamples(0.5);
    Mono buzz(n, 0.0f);
    Osc saw(Wave::Saw);
    Biquad filter;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        if (i % 32 == 0) filter.set(FilterType::Bandpass, 500 * std::pow(6.0, t / 0.5), 3);
        const double hz = 150 * std::pow(2.0, 0.25 * std::sin(2 * kPi * 30 * t));
        buzz[i] = filter.process(saw.next(hz)) * static_cast<float>(percEnv(t, 0.01, 0.15));
    }
    mixInto(out, buzz, 0.0, 1.6);
    for (int i = 0; i < 8; ++i) {
        addNoise(out, rng.range(0.0, 0.3),
                 {.len = 0.02,
                  .amp = rng.range(0.2, 0.4),
                  .attack = 0.0003,
                  .decay = 0.003,
                  .filter = FilterType::Highpass,
                  .hz = 4000,
                  .q = 0.7},
                 rng);
    }
    addReverb(out, 0.3, 0.2);
    return out;
}

Mono propMagic() {
    Mono out;
    // A glissando of bells falling from high to middle.
    const int notes[10] = {103, 100, 98, 96, 93, 91, 88, 86, 84, 79};
    for (int i = 0; i < 10; ++i) addChime(out, 0.04 * i, noteHz(notes[i]), 0.5, 0.3);
    addReverb(out, 0.6, 0.35);
    return out;
}

Mono reshuffle() {
    Rng rng(260);
    Mono out;
    // The board swirls: a whoosh up and back down, with pieces clattering in it.
    addNoise(out, 0.0,
             {.len = 0.5,
              .amp = 0.6,
              .attack = 0.3,
              .decay = 0.12,
              .filter = FilterType::Bandpass,
              .hz = 400,
              .toHz = 3200,
              .q = 1.6},
             rng);
    addNoise(out, 0.4,
             {.len = 0.5,
              .amp = 0.55,
              .attack = 0.05,
              .decay = 0.15,
              .filter = FilterType::Bandpass,
              .hz = 3200,
              .toHz = 500,
              .q = 1.6},
             rng);
    const int scale[5] = {72, 74, 76, 79, 81};
    for (int i = 0; i < 14; ++i) {
        const double at = 0.05 + 0.055 * i;
        addMallet(out, at, noteHz(scale[rng.next() % 5] + 12 * (i % 2)), 0.2, 0.25);
    }
    addReverb(out, 0.4, 0.25);
    return out;
}

}  // namespace synth
