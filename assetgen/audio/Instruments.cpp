// Voices shared by the effects, the jingles and the music: mallets, bells, pads, drums.
#include "Instruments.h"

#include <algorithm>
#include <cmath>

namespace synth {

// Voices render well past `len` (their audible length), so they die away before they end.
void addMallet(Mono& out, double start, double hz, double len, double amp) {
    // The decay scales with the length: len = 0.4 renders 0.64 s with a decay of 0.12 s, more than
    // five decays, so the end is not heard as a cut.
    addFm(out, start,
          {.hz = hz,
           .len = len * 1.6,
           .amp = amp,
           .decay = len * 0.3,
           .ratio = 1,
           .index = 1.1,
           .indexDecay = 0.035});
    // This partial's decay is fixed at 0.03 s, so the strike sounds alike on short and long notes.
    addFm(out, start,
          {.hz = hz,
           .len = len * 0.5,
           .amp = amp * 0.25,
           .decay = 0.03,
           .ratio = 4,
           .index = 0.8,
           .indexDecay = 0.02});
}

void addChime(Mono& out, double start, double hz, double len, double amp) {
    // The index decay also follows len, so a longer chime keeps its glassy brightness for longer.
    addFm(out, start,
          {.hz = hz,
           .len = len * 1.8,
           .amp = amp,
           .decay = len * 0.35,
           .ratio = 3.5,
           .index = 1.6,
           .indexDecay = len * 0.15});
}

void addKeys(Mono& out, double start, double hz, double len, double amp) {
    // The constant part lets even very short notes ring. With len = 0.5 the decay is 0.35 s and
    // the voice lasts five times that, 1.75 s.
    const double decay = 0.15 + len * 0.4;
    addFm(out, start,
          {.hz = hz,
           .len = 5 * decay,
           .amp = amp,
           .attack = 0.003,
           .decay = decay,
           .ratio = 1,
           .index = 1.4,
           .indexDecay = 0.08});
    addFm(out, start,
          {.hz = hz,
           .len = 0.12,
           .amp = amp * 0.12,
           .attack = 0.001,
           .decay = 0.02,
           .ratio = 14,
           .index = 0.6,
           .indexDecay = 0.01});
}

void addPad(Mono& out, double start, double hz, double len, double amp) {
    const double release = 0.5;
    // The buffer holds the release as well, so a pad of len 0.8 takes up 1.3 s.
    const size_t n = toSamples(len + release);
    Mono voice(n, 0.0f);
    Osc a(Wave::Saw, 0.0), b(Wave::Saw, 0.37), c(Wave::Triangle, 0.71);
    // One saw is raised and the other lowered by this factor. At 220 Hz they run at about 220.9
    // and 219.1 Hz and beat slowly against each other.
    const double detune = 1.004;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // The rise and the release are multiplied, so a note shorter than 0.3 s starts to fade
        // before reaching full level. With len = 0.2, at t = 0.25 the envelope is 0.83 * 0.9 =
        // 0.75.
        double env = std::min(1.0, t / 0.3);
        if (t > len) env *= std::max(0.0, 1.0 - (t - len) / release);
        const double v = 0.4 * (a.next(hz * detune) + b.next(hz / detune)) + 0.5 * c.next(hz);
        voice[i] = static_cast<float>(v * env * amp);
    }
    // The cutoff follows the pitch up to 450 Hz and stays at 1800 above that. Filtering a separate
    // voice buffer leaves the sound already in out untouched.
    applyFilter(voice, FilterType::Lowpass, std::min(hz * 4.0, 1800.0), 0.6);
    mixInto(out, voice, start, 1.0);
}

void addHorn(Mono& out, double start, double hz, double len, double amp) {
    const double release = 0.3;
    const size_t n = toSamples(len + release);
    Mono voice(n, 0.0f);
    const double step = 2.0 * kPi * hz / kRate;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        double env = std::min(1.0, t / 0.02) * std::exp(-t / (0.6 + len));
        // The release fades with a time constant of 0.06 s, so five of them fit in the 0.3 s tail
        // and the level falls below one percent before the buffer ends.
        if (t > len) env *= std::exp(-(t - len) / (release / 5));
        // Brightness follows loudness, as in a blown note.
        const double index = 0.6 + 1.6 * env;
        // The modulator uses the same phase as the carrier, a ratio of 1, which keeps the partials
        // harmonic.
        const double phase = step * double(i);
        voice[i] = static_cast<float>(std::sin(phase + index * std::sin(phase)) * env * amp);
    }
    mixInto(out, voice, start, 1.0);
}

void addKick(Mono& out, double start, double amp, Rng& rng) {
    // The fast drop from 150 to 48 Hz gives the thump, and the noise below adds the click of the
    // beater.
    addTone(out, start,
            {.hz = 150,
             .toHz = 48,
             .len = 0.32,
             .amp = amp,
             .attack = 0.001,
             .decay = 0.13,
             .glide = 0.07});
    addNoise(out, start,
             {.len = 0.02,
              .amp = amp * 0.25,
              .attack = 0.0003,
              .decay = 0.004,
              .filter = FilterType::Bandpass,
              .hz = 3000,
              .q = 1},
             rng);
}

void addHat(Mono& out, double start, double amp, Rng& rng) {
    addNoise(out, start,
             {.len = 0.07,
              .amp = amp,
              .attack = 0.0005,
              .decay = 0.018,
              .filter = FilterType::Highpass,
              .hz = 8000,
              .q = 0.8},
             rng);
}

void addShaker(Mono& out, double start, double amp, Rng& rng) {
    addNoise(out, start,
             {.len = 0.09,
              .amp = amp,
              .attack = 0.012,
              .decay = 0.025,
              .filter = FilterType::Bandpass,
              .hz = 6500,
              .q = 1.4},
             rng);
}

void addClap(Mono& out, double start, double amp, Rng& rng) {
    // A few quick bursts before the main one, as many hands never meet at once.
    for (int i = 0; i < 3; ++i) {
        addNoise(out, start + 0.009 * i,
                 {.len = 0.02,
                  .amp = amp * 0.6,
                  .attack = 0.0005,
                  .decay = 0.004,
                  .filter = FilterType::Bandpass,
                  .hz = 1300,
                  .q = 1.6},
                 rng);
    }
    // The main burst follows the three early ones at the same 9 ms spacing, so the clap peaks
    // about 27 ms after start.
    addNoise(out, start + 0.027,
             {.len = 0.22,
              .amp = amp,
              .attack = 0.0005,
              .decay = 0.05,
              .filter = FilterType::Bandpass,
              .hz = 1200,
              .q = 1.3},
             rng);
}

}  // namespace synth
