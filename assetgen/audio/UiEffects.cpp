// Interface sounds: the button click, dialog whooshes, the counter tick and the time-out beeps.
#include "Effects.h"
#include "Instruments.h"

namespace synth {

Mono buttonClick() {
    Rng rng(300);
    Mono out;
    // A soft, short pop: quick downward blip on a tiny click.
    addTone(out, 0.0,
            {.hz = 1300,
             .toHz = 650,
             .len = 0.07,
             .amp = 0.8,
             .attack = 0.0008,
             .decay = 0.018,
             .glide = 0.015});
    addTone(out, 0.0, {.hz = 650, .len = 0.08, .amp = 0.35, .attack = 0.001, .decay = 0.025});
    addNoise(out, 0.0,
             {.len = 0.015,
              .amp = 0.35,
              .attack = 0.0003,
              .decay = 0.003,
              .filter = FilterType::Highpass,
              .hz = 4000,
              .q = 0.7},
             rng);
    return out;
}

Mono dialogIn() {
    Rng rng(310);
    Mono out;
    // A whoosh that rises as the dialog slides in.
    addNoise(out, 0.0,
             {.len = 0.56,
              .amp = 1.0,
              .attack = 0.17,
              .decay = 0.09,
              .filter = FilterType::Bandpass,
              .hz = 300,
              .toHz = 2600,
              .q = 1.4},
             rng);
    addTone(out, 0.05,
            {.hz = 260, .toHz = 520, .len = 0.3, .amp = 0.12, .attack = 0.12, .decay = 0.08});
    return out;
}

Mono dialogOut() {
    Rng rng(320);
    Mono out;
    // A quicker whoosh that falls as the dialog leaves.
    addNoise(out, 0.0,
             {.len = 0.46,
              .amp = 1.0,
              .attack = 0.06,
              .decay = 0.09,
              .filter = FilterType::Bandpass,
              .hz = 2600,
              .toHz = 300,
              .q = 1.4},
             rng);
    addTone(out, 0.0,
            {.hz = 520, .toHz = 240, .len = 0.25, .amp = 0.1, .attack = 0.04, .decay = 0.07});
    return out;
}

Mono timerTick() {
    Rng rng(330);
    Mono out;
    // A wooden clock tick with a faint pitched ring, urgent but not harsh.
    addFm(out, 0.0,
          {.hz = 1700,
           .len = 0.06,
           .amp = 0.8,
           .attack = 0.0005,
           .decay = 0.012,
           .ratio = 1.5,
           .index = 1.5,
           .indexDecay = 0.006});
    addNoise(out, 0.0,
             {.len = 0.02,
              .amp = 0.4,
              .attack = 0.0003,
              .decay = 0.004,
              .filter = FilterType::Bandpass,
              .hz = 3200,
              .q = 2},
             rng);
    addTone(out, 0.0, {.hz = 1050, .len = 0.12, .amp = 0.2, .attack = 0.001, .decay = 0.04});
    return out;
}

Mono timeOver() {
    Mono out;
    // Beep, beep, beeeep: the last one lower and held.
    const double starts[3] = {0.0, 0.22, 0.44};
    for (int i = 0; i < 3; ++i) {
        const bool last = i == 2;
        const double hz = last ? 659.26 : 880.0;
        const double len = last ? 0.55 : 0.14;
        addTone(out, starts[i],
                {.hz = hz,
                 .len = len,
                 .amp = 0.45,
                 .attack = 0.004,
                 .decay = last ? 0.3 : 0.12,
                 .wave = Wave::Square});
        addTone(out, starts[i],
                {.hz = hz, .len = len, .amp = 0.4, .attack = 0.004, .decay = last ? 0.3 : 0.12});
    }
    applyFilter(out, FilterType::Lowpass, 3000, 0.7);
    addReverb(out, 0.3, 0.15);
    return out;
}

}  // namespace synth
