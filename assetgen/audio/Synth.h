// Synthesis building blocks for the game's sounds: seeded noise, oscillators, envelopes, filters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;

// Seconds to a whole number of samples.
size_t toSamples(double seconds);
// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double noteHz(double midi);

// PCG32: a small generator of our own, so the noise is the same on every run and machine.
class Rng {
public:
    explicit Rng(uint64_t seed);
    uint32_t next();
    double uniform();  // [0, 1)
    double bipolar();  // [-1, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    uint64_t state_ = 0;
};

enum class Wave { Sine, Triangle, Saw, Square };

// An oscillator with a running phase, so its frequency may change every sample without clicks.
// Saw and square are band-limited with polyBLEP so high notes do not alias.
class Osc {
public:
    explicit Osc(Wave wave, double phase = 0) : wave_(wave), phase_(phase) {}
    float next(double hz);

private:
    Wave wave_;
    double phase_;
};

// Linear attack, then exponential decay with time constant `decay`.
double percEnv(double t, double attack, double decay);
// Linear attack, full level, linear release over the last `release` seconds of `len`.
double gateEnv(double t, double attack, double len, double release);

enum class FilterType { Lowpass, Highpass, Bandpass };

// A biquad with the usual cookbook coefficients; `set` may be called while running to sweep.
class Biquad {
public:
    void set(FilterType type, double hz, double q);
    float process(float x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

// A pitched voice: a pitch glide (exponential, hz to toHz) under a percussive envelope.
struct Tone {
    double hz = 440;
    double toHz = 0;  // 0 keeps the pitch
    double len = 0.2;
    double amp = 1;
    double attack = 0.003;
    double decay = 0.1;
    Wave wave = Wave::Sine;
    double glide = 0;         // seconds the glide takes; 0 means the whole length
    double vibratoHz = 0;     // vibrato rate
    double vibratoDepth = 0;  // vibrato depth in semitones
};
void addTone(Mono& out, double start, const Tone& tone);

// A burst of filtered noise whose filter frequency glides from hz to toHz.
struct Noise {
    double len = 0.2;
    double amp = 1;
    double attack = 0.002;
    double decay = 0.1;
    FilterType filter = FilterType::Bandpass;
    double hz = 1000;
    double toHz = 0;  // 0 keeps the filter frequency
    double q = 1;
};
void addNoise(Mono& out, double start, const Noise& noise, Rng& rng);

// Two-operator FM: a sine carrier whose phase is bent by a modulator at `ratio` times its
// frequency; a modulation index that dies away gives bells, mallets and electric pianos.
struct Fm {
    double hz = 440;
    double len = 0.5;
    double amp = 1;
    double attack = 0.002;
    double decay = 0.3;
    double ratio = 1;
    double index = 2;
    double indexDecay = 0.1;
};
void addFm(Mono& out, double start, const Fm& fm);

// A plucked string (Karplus-Strong) seeded from `rng`; `damping` 0..1 darkens it.
void addPluck(Mono& out, double start, double hz, double len, double amp, double damping, Rng& rng);

// A small Schroeder reverb: parallel combs into series allpasses, two decorrelated outputs.
class Reverb {
public:
    explicit Reverb(double size);
    void process(float in, float& left, float& right);

private:
    struct Line {
        std::vector<float> buf;
        size_t pos = 0;
        float lowState = 0;
    };
    float comb(Line& line, float in);
    static float allpass(Line& line, float in);
    Line combs_[8];
    Line allpassL_[4];
    Line allpassR_[4];
    float feedback_;
    float damping_;
};

// Mixes `src` into `out` at `start` seconds, growing `out` if needed.
void mixInto(Mono& out, const Mono& src, double start, double gain);
// Adds a copy of `buf` through the reverb (mono sum of both outputs) at `wet` level.
void addReverb(Mono& buf, double size, double wet);
// Runs the whole buffer through one fixed filter.
void applyFilter(Mono& buf, FilterType type, double hz, double q);
// Soft clipping (tanh) with the given drive; rounds off peaks and thickens booms.
void saturate(Mono& buf, double drive);
float peakOf(const Mono& buf);
// Scales so the peak is `peak`, and ramps the last `fadeOut` seconds to silence.
void finish(Mono& buf, float peak, double fadeOut);

}  // namespace synth
