// A compact text notation for melodies and chord charts, read into notes and chord voicings.
#pragma once

#include <string_view>
#include <vector>

namespace synth {

struct Note {
    double beat;   // start, in beats from the loop start
    double beats;  // length in beats
    int midi;
};

// A pitch name such as "C5", "F#4" or "Bb3" to its MIDI number (C4 = 60); -1 if malformed.
int parsePitch(std::string_view name);

// A line of "pitch length" pairs, lengths in `unit` beats, "-" for a rest: "E5 3 D5 1 - 4".
// Returns an empty list (and prints why) if a token is malformed.
std::vector<Note> parseLine(std::string_view text, double unit);

// A chord symbol ("C", "Am", "D7", "Fmaj7", "Gsus4") as its notes, each placed in
// [low, low + 12) so consecutive chords keep a close voicing. Empty if malformed.
std::vector<int> chordVoicing(std::string_view symbol, int low);
// The chord's root as the MIDI note within [low, low + 12).
int chordRoot(std::string_view symbol, int low);

// Splits a chart such as "C G Am F" into its chord symbols.
std::vector<std::string_view> splitWords(std::string_view text);

}  // namespace synth
