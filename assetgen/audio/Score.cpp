// A compact text notation for melodies and chord charts, read into notes and chord voicings.
#include "Score.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

namespace synth {

namespace {

// Pitch class of a note letter plus its accidental; sets `used` to the characters read.
int pitchClass(std::string_view name, size_t& used) {
    // Semitones above C, indexed by letter from A.
    static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    used = 0;
    if (name.empty() || name[0] < 'A' || name[0] > 'G') return -1;
    int pc = kLetters[name[0] - 'A'];
    used = 1;
    if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
        pc += name[1] == '#' ? 1 : -1;
        used = 2;
    }
    // Wraps accidentals that leave the octave: Cb is 0 - 1 = -1 and becomes 11, B# is 12 and
    // becomes 0.
    return (pc + 12) % 12;
}

// Finds the one note of this pitch class in [low, low + 12). The remainder of a negative number is
// negative in C++, hence the added 12: for E (4) and low 55, -51 % 12 is -3, which becomes 9 and
// gives 64.
int intoRange(int pc, int low) {
    return low + ((pc - low) % 12 + 12) % 12;
}

}  // namespace

int parsePitch(std::string_view name) {
    size_t used = 0;
    const int pc = pitchClass(name, used);
    if (pc < 0) return -1;
    // B#/Cb cross the octave boundary of the written octave.
    const int shift = (name[0] == 'B' && pc == 0) ? 12 : (name[0] == 'C' && pc == 11) ? -12 : 0;
    int octave = 0;
    const char* begin = name.data() + used;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(begin, end, octave);
    // The octave must be present and use up the rest of the name, so "C" and "C5x" both fail.
    if (ec != std::errc() || ptr != end || begin == end) return -1;
    // F#4 gives 12 * 5 + 6 = 66. Cb4 gives 60 + 11 - 12 = 59, one below C4.
    return 12 * (octave + 1) + pc + shift;
}

// The words are views into `text`, so its characters must outlive the result.
std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\n')) ++at;
        size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

std::vector<Note> parseLine(std::string_view text, double unit) {
    const std::vector<std::string_view> words = splitWords(text);
    std::vector<Note> notes;
    double beat = 0;
    // Only whole pairs are read here; an odd word left over is reported after the loop.
    for (size_t i = 0; i + 1 < words.size(); i += 2) {
        int length = 0;
        const std::string_view len = words[i + 1];
        auto [ptr, ec] = std::from_chars(len.data(), len.data() + len.size(), length);
        const int midi = words[i] == "-" ? 0 : parsePitch(words[i]);
        if (ec != std::errc() || ptr != len.data() + len.size() || length <= 0 || midi < 0) {
            std::fprintf(stderr, "assetgen: bad note \"%s %s\"\n", std::string(words[i]).c_str(),
                         std::string(len).c_str());
            return {};
        }
        // A rest has midi 0: it adds no note but still moves the beat on. With unit 0.5, "E5 3 D5
        // 1 - 4" puts E5 at 0 and D5 at 1.5, and the rest runs from 2 to 4.
        if (midi > 0) notes.push_back({beat, length * unit, midi});
        beat += length * unit;
    }
    if (words.size() % 2 != 0) {
        std::fprintf(stderr, "assetgen: note line ends without a length\n");
        return {};
    }
    return notes;
}

std::vector<int> chordVoicing(std::string_view symbol, int low) {
    size_t used = 0;
    const int root = pitchClass(symbol, used);
    if (root < 0) return {};
    // What follows the root and its accidental: "Bbm7" leaves "m7", and a plain major chord leaves
    // nothing.
    const std::string_view quality = symbol.substr(used);
    std::vector<int> intervals;
    if (quality.empty()) {
        intervals = {0, 4, 7};
    } else if (quality == "m") {
        intervals = {0, 3, 7};
    } else if (quality == "7") {
        intervals = {0, 4, 7, 10};
    } else if (quality == "maj7") {
        intervals = {0, 4, 7, 11};
    } else if (quality == "m7") {
        intervals = {0, 3, 7, 10};
    } else if (quality == "sus4") {
        intervals = {0, 5, 7};
    } else {
        std::fprintf(stderr, "assetgen: unknown chord \"%s\"\n", std::string(symbol).c_str());
        return {};
    }
    std::vector<int> notes;
    for (int interval : intervals) notes.push_back(intoRange(root + interval, low));
    // Folding into the range breaks the order, and callers that step through the chord rely on low
    // to high. D7 from 60 folds to 62, 66, 69, 60 and sorts to 60, 62, 66, 69, so the root need
    // not come first.
    std::sort(notes.begin(), notes.end());
    return notes;
}

// Reads only the root and ignores the quality, so Am from 36 gives 45. An unreadable root falls
// back to `low`.
int chordRoot(std::string_view symbol, int low) {
    size_t used = 0;
    const int root = pitchClass(symbol, used);
    return root < 0 ? low : intoRange(root, low);
}

}  // namespace synth
