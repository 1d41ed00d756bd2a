// The two background music loops: a calm one for the menus and a livelier one for play.
#include "Music.h"

#include <cstdio>
#include <string>

#include "Instruments.h"
#include "LoopMixer.h"
#include "Score.h"

namespace synth {

namespace {

// A round sine bass with a touch of its octave for small speakers.
void addBass(Mono& out, double start, double hz, double len, double amp) {
    // The tone outlasts the written length by 0.08 s, and its decay grows with the length: 0.55 s
    // for a note of 0.5 s.
    addTone(out, start,
            {.hz = hz, .len = len + 0.08, .amp = amp, .attack = 0.006, .decay = 0.25 + len * 0.6});
    // The octave has a quarter of the level and a shorter decay, 0.27 s for the same note, so it
    // marks the attack and then leaves the fundamental alone.
    addTone(out, start,
            {.hz = hz * 2,
             .len = len + 0.08,
             .amp = amp * 0.25,
             .attack = 0.006,
             .decay = 0.12 + len * 0.3,
             .wave = Wave::Triangle});
}

// Pads holding each bar's chord.
Mono padTrack(const LoopMixer& mix, const std::vector<std::string_view>& chords, int low) {
    // The mixer serves only as a clock here; the caller adds the returned track to it.
    Mono out;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        for (int note : chordVoicing(chords[bar], low)) {
            // Each chord is held 0.1 s short of its bar, which leaves room for the release before
            // the next chord enters.
            addPad(out, mix.at(4.0 * bar), noteHz(note), mix.barSeconds() - 0.1, 0.18);
        }
    }
    return out;
}

// A melody line played on mallets, with a faint bell an octave up for shine.
Mono melodyTrack(const LoopMixer& mix, std::string_view line, double unit, double bell) {
    Mono out;
    for (const Note& note : parseLine(line, unit)) {
        // `at` is a plain multiplication, so it converts durations as well as positions: 1.5 beats
        // at 100 BPM are 0.9 s.
        const double len = mix.at(note.beats);
        // The extra 0.45 s lets a note ring on under the next one. What passes the loop end is
        // wrapped to the start by the mixer.
        addMallet(out, mix.at(note.beat), noteHz(note.midi), len + 0.45, 0.5);
        if (bell > 0) addChime(out, mix.at(note.beat), noteHz(note.midi + 12), 0.5, bell);
    }
    return out;
}

// Only reports: a line that is too long is still rendered, and its extra notes would land on top
// of the loop's first bars.
bool checkLength(std::string_view name, std::string_view line, double unit, int bars) {
    double end = 0;
    // Each pass overwrites `end`, so the last note decides; this relies on the notes being in time
    // order.
    for (const Note& note : parseLine(line, unit)) end = note.beat + note.beats;
    // The small margin absorbs rounding in the summed beats, so a line that fills its bars exactly
    // passes.
    if (end > 4.0 * bars + 1e-9) {
        // A string_view need not end in a null character, which %s requires, hence the copy into a
        // string.
        std::fprintf(stderr, "assetgen: the %s melody runs past its %d bars\n",
                     std::string(name).c_str(), bars);
        return false;
    }
    return true;
}

}  // namespace

MusicLoop menuMusic() {
    // C major, 100 BPM, 8 bars (19.2 s): pads, a broken-chord piano, soft bass, mallet tune.
    const auto chords = splitWords("C G Am F C G F G");
    // The chord list sets the loop length, so adding a chord adds a bar that the tune should fill
    // too.
    const int bars = static_cast<int>(chords.size());
    // Lengths count half beats, the unit passed to the parser: "E5 3" lasts 1.5 beats, and the
    // lengths in each bar add up to 8.
    const std::string_view tune =
        "E5 3 D5 1 C5 2 G4 2   B4 2 D5 2 G5 3 F5 1   E5 3 D5 1 C5 2 E5 2   A5 4 G5 2 F5 2 "
        "E5 2 G5 2 C6 3 B5 1   D6 2 B5 2 G5 4        A5 2 C6 2 A5 2 F5 2   G5 3 F5 1 E5 2 D5 2";
    LoopMixer mix(100, bars);
    checkLength("menu", tune, 0.5, bars);
    // One generator with a fixed seed feeds the percussion in call order. Runs repeat exactly, but
    // an added or moved hit changes the noise of those after it.
    Rng rng(500);

    Mono keys, bass, drums;
    const int arpeggio[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int bar = 0; bar < bars; ++bar) {
        const std::vector<int> chord = chordVoicing(chords[bar], 55);
        // An empty chord is skipped, which also keeps the remainder below from dividing by zero.
        for (int i = 0; i < 8 && !chord.empty(); ++i) {
            // The remainder keeps the index valid for chords of fewer than three notes. Steps 2
            // and 6 go up an octave to form the peak of each half bar.
            const int note = chord[arpeggio[i] % chord.size()] + (i == 2 || i == 6 ? 12 : 0);
            addKeys(keys, mix.at(4 * bar + 0.5 * i), noteHz(note), 0.25, 0.2);
        }
        const int root = chordRoot(chords[bar], 36);
        // Each step is start beat, length in beats and semitones above the root. The four steps
        // fill the bar, with the fifth leading into beat 2 and the octave into the next bar.
        const double pattern[4][3] = {{0, 1.5, 0}, {1.5, 0.5, 7}, {2, 1.5, 0}, {3.5, 0.5, 12}};
        for (const auto& step : pattern) {
            addBass(bass, mix.at(4 * bar + step[0]), noteHz(root + step[2]), mix.at(step[1]) * 0.9,
                    0.6);
        }
        addKick(drums, mix.at(4 * bar), 0.35, rng);
        addKick(drums, mix.at(4 * bar + 2), 0.25, rng);
        addClap(drums, mix.at(4 * bar + 1), 0.12, rng);
        addClap(drums, mix.at(4 * bar + 3), 0.14, rng);
    }
    Mono shaker;
    // Eight half-beat strokes per bar, the ones between the beats louder.
    for (int e = 0; e < 8 * bars; ++e) addShaker(shaker, mix.at(0.5 * e), e % 2 ? 0.3 : 0.18, rng);

    // The numbers are gain, pan and reverb send. Keys sit to the left and the shaker to the right,
    // while the bass stays central and sends nothing to the reverb.
    mix.add(padTrack(mix, chords, 55), 0.28, 0.0, 0.4);
    mix.add(keys, 0.6, -0.35, 0.35);
    mix.add(melodyTrack(mix, tune, 0.5, 0.06), 1.1, 0.15, 0.35);
    mix.add(bass, 0.4, 0.0, 0.0);
    mix.add(drums, 0.8, 0.0, 0.1);
    mix.add(shaker, 1.0, 0.4, 0.1);
    return mix.render(0.55, 0.8, 0.6f);
}

MusicLoop gameMusic() {
    // G major, 120 BPM, 12 bars (24 s): plucked bass, off-beat piano, marimba tune, backbeat.
    const auto chords = splitWords("G Em C D G Em C D C D Em D");
    const int bars = static_cast<int>(chords.size());
    const std::string_view tune =
        "B5 2 D6 1 B5 1 A5 2 G5 2   E5 2 G5 2 B5 3 A5 1   G5 2 E5 1 G5 1 C6 2 B5 2 "
        "A5 3 G5 1 F#5 2 D5 2       B5 2 D6 1 B5 1 A5 2 G5 2   E5 2 G5 2 B5 2 D6 2 "
        "E6 2 D6 1 C6 1 B5 2 G5 2   A5 6 - 2 "
        "E5 1 G5 1 C6 2 E5 1 G5 1 C6 2   F#5 1 A5 1 D6 2 F#5 1 A5 1 D6 2 "
        "B5 2 G5 2 E5 2 G5 2        A5 2 B5 1 A5 1 F#5 2 D5 2";
    LoopMixer mix(120, bars);
    checkLength("game", tune, 0.5, bars);
    Rng rng(600);

    Mono keys, bass, drums, hats;
    for (int bar = 0; bar < bars; ++bar) {
        const double b = 4.0 * bar;
        for (int note : chordVoicing(chords[bar], 60)) {
            // The chords fall halfway between the beats, in the gaps left by the kicks and claps
            // on the beat.
            for (double off : {0.5, 1.5, 2.5, 3.5}) {
                addKeys(keys, mix.at(b + off), noteHz(note), 0.15, 0.12);
            }
        }
        const int root = chordRoot(chords[bar], 40);
        // Same layout as in the menu loop, but with a rest from beat 1 to 1.5 that makes the line
        // bounce.
        const double pattern[5][3] = {
            {0, 1, 0}, {1.5, 0.5, 0}, {2, 1, 7}, {3, 0.5, 12}, {3.5, 0.5, 7}};
        for (const auto& step : pattern) {
            // The pluck draws from the same generator as the drums, so changing the bass pattern
            // also alters the noise of later drum hits.
            addPluck(bass, mix.at(b + step[0]), noteHz(root + step[2]), mix.at(step[1]) * 0.95, 0.9,
                     0.5, rng);
        }
        addKick(drums, mix.at(b), 0.42, rng);
        addKick(drums, mix.at(b + 2), 0.35, rng);
        addKick(drums, mix.at(b + 2.5), 0.22, rng);
        addClap(drums, mix.at(b + 1), 0.3, rng);
        addClap(drums, mix.at(b + 3), 0.3, rng);
        if (bar == bars - 1) addClap(drums, mix.at(b + 3.5), 0.2, rng);  // turnaround
        for (int e = 0; e < 8; ++e) addHat(hats, mix.at(b + 0.5 * e), e % 2 ? 0.14 : 0.07, rng);
    }

    mix.add(padTrack(mix, chords, 55), 0.3, 0.0, 0.4);
    mix.add(keys, 0.7, -0.3, 0.3);
    // A bell level of zero leaves the mallets on their own.
    mix.add(melodyTrack(mix, tune, 0.5, 0.0), 1.2, 0.1, 0.3);
    // The filter must run before the bass is added, because adding sums the samples into the mixer
    // at once.
    applyFilter(bass, FilterType::Lowpass, 900, 0.7);
    mix.add(bass, 0.6, 0.0, 0.0);
    mix.add(drums, 0.8, 0.0, 0.1);
    mix.add(hats, 0.7, 0.35, 0.05);
    // Its busier arrangement peaks lower than the menu's loop so that both are as loud (rms).
    return mix.render(0.45, 0.7, 0.52f);
}

}  // namespace synth
