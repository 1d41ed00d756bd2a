// Board sounds: chain selection notes, clearing pops, obstacle breaks, monsters, drop items.
#include <algorithm>

#include "Effects.h"
#include "Instruments.h"

namespace synth {

namespace {

// Builds the board's one-shot sounds by layering tones, FM voices and filtered noise into a buffer
// that starts empty, at offsets in seconds from its start. Steps that work on the whole buffer,
// reverb and the closing filter, come after the layers they are meant to affect. A sound that
// needs random numbers makes its own Rng from a fixed seed, or one derived from the step, so it
// does not depend on which sounds were made before it. The two tables turn a chain step into
// semitones above a base note.
constexpr int kMajor[8] = {0, 2, 4, 5, 7, 9, 11, 12};
// The major scale without its fourth and seventh, running on past the octave: 12, 14 and 16 repeat
// 0, 2 and 4 one octave up.
constexpr int kPentatonic[8] = {0, 2, 4, 7, 9, 12, 14, 16};

}  // namespace

Mono selectNote(int step) {
    // Clamping keeps the index inside the table, so a step of 0 sounds like 1 and a step of 12
    // like 8. Step 1 gives note 72 and step 8 note 84, one octave higher.
    const double hz = noteHz(72 + kMajor[std::clamp(step, 1, 8) - 1]);
    Mono out;
    addMallet(out, 0.0, hz, 0.36, 0.8);
    // A quieter, short tone an octave above the mallet brightens the start of the note.
    addTone(out, 0.0, {.hz = hz * 2, .len = 0.2, .amp = 0.12, .decay = 0.05});
    addReverb(out, 0.3, 0.2);
    return out;
}

Mono clearPop(int step) {
    // Step 1 gives note 67 and step 8 note 83. Later steps stay at 83.
    const double hz = noteHz(67 + kPentatonic[std::clamp(step, 1, 8) - 1]);
    // The seed uses the step before clamping, so steps 1 to 8 get seeds 101 to 108 and each has
    // its own noise burst.
    Rng rng(100 + static_cast<uint64_t>(step));
    Mono out;
    // A bubble: a sine whose pitch jumps up as it bursts.
    addTone(out, 0.0,
            {.hz = hz,
             .toHz = hz * 1.9,
             .len = 0.14,
             .amp = 0.9,
             .attack = 0.002,
             .decay = 0.045,
             .glide = 0.05});
    addNoise(out, 0.0,
             {.len = 0.03,
              .amp = 0.5,
              .attack = 0.0005,
              .decay = 0.006,
              .filter = FilterType::Highpass,
              .hz = 3000,
              .q = 0.7},
             rng);
    // Derived from hz, so the sparkle climbs with the step. Three times the pitch is an octave and
    // a fifth above it.
    addChime(out, 0.02, hz * 3, 0.18, 0.12);
    addReverb(out, 0.2, 0.12);
    return out;
}

Mono colourPop() {
    Rng rng(120);
    Mono out;
    addTone(out, 0.0,
            {.hz = 520, .toHz = 1100, .len = 0.16, .amp = 0.8, .decay = 0.05, .glide = 0.05});
    addNoise(out, 0.0,
             {.len = 0.05,
              .amp = 0.5,
              .attack = 0.0005,
              .decay = 0.01,
              .filter = FilterType::Highpass,
              .hz = 2500,
              .q = 0.7},
             rng);
    addChime(out, 0.03, noteHz(88), 0.35, 0.25);
    // Seven semitones above the first chime, a fifth, and 40 ms later, so the pair is heard as a
    // quick rise.
    addChime(out, 0.07, noteHz(95), 0.3, 0.15);
    addReverb(out, 0.3, 0.2);
    return out;
}

Mono iceBreak() {
    Rng rng(130);
    Mono out;
    // The crack, the spray of splinters, then tinkling shards.
    addNoise(out, 0.0,
             {.len = 0.08,
              .amp = 1.0,
              .attack = 0.0005,
              .decay = 0.015,
              .filter = FilterType::Highpass,
              .hz = 2200,
              .q = 0.8},
             rng);
    addNoise(out, 0.005,
             {.len = 0.25,
              .amp = 0.5,
              .attack = 0.002,
              .decay = 0.06,
              .filter = FilterType::Bandpass,
              .hz = 6000,
              .toHz = 4000,
              .q = 2.5},
             rng);
    for (int i = 0; i < 10; ++i) {
        // The start time is drawn into a local before the call because C++ does not fix the order
        // in which arguments are evaluated. Pitch, loudness and decay then follow in the order of
        // the braces. Shards start between 0.01 and 0.17 s, overlapping the spray.
        const double at = 0.01 + rng.range(0.0, 0.16);
        addTone(out, at,
                {.hz = rng.range(2600, 7200),
                 .len = 0.16,
                 .amp = rng.range(0.1, 0.25),
                 .attack = 0.0008,
                 .decay = rng.range(0.02, 0.06)});
    }
    addReverb(out, 0.25, 0.2);
    return out;
}

Mono mudBreak() {
    Rng rng(140);
    Mono out;
    // Two wet blobs: a low wobbling pitch drop under dull noise.
    addTone(out, 0.0,
            {.hz = 240,
             .toHz = 80,
             .len = 0.34,
             .amp = 0.8,
             .attack = 0.004,
             .decay = 0.07,
             .glide = 0.14,
             .vibratoHz = 22,
             .vibratoDepth = 1.5});
    addNoise(out, 0.0,
             {.len = 0.3,
              .amp = 0.9,
              .attack = 0.003,
              .decay = 0.06,
              .filter = FilterType::Lowpass,
              .hz = 1100,
              .toHz = 300,
              .q = 1.2},
             rng);
    // The second blob is lower and quieter than the first. Its tone and the noise below share the
    // offset 0.08 and have to move together to stay one blob.
    addTone(out, 0.08,
            {.hz = 180,
             .toHz = 70,
             .len = 0.28,
             .amp = 0.45,
             .attack = 0.004,
             .decay = 0.05,
             .glide = 0.18,
             .vibratoHz = 26,
             .vibratoDepth = 2});
    addNoise(out, 0.08,
             {.len = 0.24,
              .amp = 0.5,
              .attack = 0.003,
              .decay = 0.04,
              .filter = FilterType::Lowpass,
              .hz = 800,
              .toHz = 250,
              .q = 1.2},
             rng);
    return out;
}

Mono landBreak() {
    Rng rng(150);
    Mono out;
    // A tile knocked loose: a stony knock, then the flutter of it flying off.
    addNoise(out, 0.0,
             {.len = 0.06,
              .amp = 0.8,
              .attack = 0.0005,
              .decay = 0.012,
              .filter = FilterType::Bandpass,
              .hz = 1900,
              .q = 3},
             rng);
    addTone(out, 0.0,
            {.hz = 620,
             .toHz = 520,
             .len = 0.1,
             .amp = 0.5,
             .attack = 0.001,
             .decay = 0.025,
             .wave = Wave::Triangle});
    addTone(out, 0.0, {.hz = 300, .len = 0.12, .amp = 0.4, .attack = 0.001, .decay = 0.035});
    // The slow attack of 0.08 s makes this swell in after the knock, whose noise is over at 0.06
    // s. The rising band gives the sense of something flying away.
    addNoise(out, 0.03,
             {.len = 0.3,
              .amp = 0.35,
              .attack = 0.08,
              .decay = 0.08,
              .filter = FilterType::Bandpass,
              .hz = 1200,
              .toHz = 3500,
              .q = 1.5},
             rng);
    addReverb(out, 0.2, 0.15);
    return out;
}

Mono barrelBreak() {
    Rng rng(160);
    Mono out;
    // Wood splitting: a hollow thunk, two woody knocks and a crackle of splinters.
    addTone(out, 0.0,
            {.hz = 190, .toHz = 150, .len = 0.18, .amp = 0.8, .attack = 0.001, .decay = 0.05});
    // A ratio that is not a whole number puts the partials off the harmonic series, so the knock
    // sounds like struck wood rather than a note.
    addFm(out, 0.0,
          {.hz = 820,
           .len = 0.1,
           .amp = 0.5,
           .decay = 0.025,
           .ratio = 2.7,
           .index = 1.2,
           .indexDecay = 0.01});
    // The second knock keeps the ratio and index of the first, so it has the same timbre at a
    // lower pitch and volume.
    addFm(out, 0.045,
          {.hz = 640,
           .len = 0.1,
           .amp = 0.4,
           .decay = 0.025,
           .ratio = 2.7,
           .index = 1.2,
           .indexDecay = 0.01});
    for (int i = 0; i < 6; ++i) {
        addNoise(out, rng.range(0.0, 0.14),
                 {.len = 0.04,
                  .amp = rng.range(0.25, 0.5),
                  .attack = 0.0005,
                  .decay = 0.006,
                  .filter = FilterType::Bandpass,
                  .hz = rng.range(1800, 3600),
                  .q = 2.5},
                 rng);
    }
    addReverb(out, 0.2, 0.12);
    return out;
}

Mono monsterClear() {
    Rng rng(170);
    Mono out;
    // A cartoon "boing" falling away, a puff of dust and a small sparkle.
    addTone(out, 0.0,
            {.hz = 520,
             .toHz = 160,
             .len = 0.4,
             .amp = 0.7,
             .attack = 0.004,
             .decay = 0.16,
             .wave = Wave::Triangle,
             .glide = 0.3,
             .vibratoHz = 16,
             .vibratoDepth = 1.2});
    addNoise(out, 0.02,
             {.len = 0.3,
              .amp = 0.6,
              .attack = 0.01,
              .decay = 0.08,
              .filter = FilterType::Lowpass,
              .hz = 1800,
              .toHz = 500,
              .q = 0.8},
             rng);
    // The two chimes enter at 0.22 and 0.28 s, while the falling tone is still sounding, so the
    // sparkle overlaps its tail.
    addChime(out, 0.22, noteHz(91), 0.3, 0.15);
    addChime(out, 0.28, noteHz(96), 0.3, 0.12);
    addReverb(out, 0.3, 0.2);
    return out;
}

Mono monsterSpread() {
    Mono out;
    // A low bubbling gurgle that swells as the monster grows.
    addTone(out, 0.0,
            {.hz = 90,
             .toHz = 210,
             .len = 0.8,
             .amp = 0.7,
             .attack = 0.06,
             .decay = 0.15,
             .wave = Wave::Triangle,
             .glide = 0.45,
             .vibratoHz = 11,
             .vibratoDepth = 2});
    // A lower layer under the first tone. Both glide over 0.45 s, so they rise together.
    addTone(out, 0.0,
            {.hz = 60,
             .toHz = 110,
             .len = 0.8,
             .amp = 0.5,
             .attack = 0.05,
             .decay = 0.15,
             .glide = 0.45});
    addTone(out, 0.12,
            {.hz = 300,
             .toHz = 420,
             .len = 0.2,
             .amp = 0.2,
             .attack = 0.01,
             .decay = 0.06,
             .vibratoHz = 18,
             .vibratoDepth = 1});
    // The filter works on the finished mix, so it dulls all three tones at once. A layer added
    // after it would stay bright.
    applyFilter(out, FilterType::Lowpass, 1400, 0.7);
    return out;
}

Mono dropItemCreate() {
    Mono out;
    addChime(out, 0.0, noteHz(88), 0.6, 0.6);
    // A fifth above the first chime, which is still ringing when this one enters at 0.09 s.
    addChime(out, 0.09, noteHz(95), 0.6, 0.5);
    addReverb(out, 0.4, 0.25);
    return out;
}

Mono dropItemCollect() {
    Mono out;
    // A rising C major arpeggio at 0, 0.06, 0.12 and 0.18 s. The chime at 0.24 s keeps the same
    // spacing and acts as a fifth note, so a new tempo must change both.
    const int notes[4] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) addMallet(out, 0.06 * i, noteHz(notes[i]), 0.4, 0.6);
    addChime(out, 0.24, noteHz(103), 0.5, 0.15);
    addReverb(out, 0.4, 0.25);
    return out;
}

}  // namespace synth
