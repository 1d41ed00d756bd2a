// Synthesis building blocks for the game's sounds: seeded noise, oscillators, envelopes, filters.
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

// Renders voices by adding them into a sample buffer at a start time, then filters, reverberates
// or levels that buffer as a whole. The voice functions lengthen the buffer with silence where
// needed and add to what is there, so voices can overlap. Oscillators and filters carry state from
// sample to sample, so each voice makes its own, while a noise generator passed in runs on from
// one voice to the next and makes call order matter. finish belongs last, since later processing
// would change the peak it sets. Times become sample counts by rounding, with negative ones taken
// as 0.
size_t toSamples(double seconds) {
    return seconds <= 0 ? 0 : static_cast<size_t>(std::lround(seconds * kRate));
}

// Twelve notes double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
double noteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

Rng::Rng(uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {
    next();
}

uint32_t Rng::next() {
    uint64_t old = state_;
    // The output below is made from the old state, so the step can be taken first.
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // Rotates right by 0 to 31 bits. The mask turns a left shift of 32, which is undefined and
    // would arise when rot is 0, into a shift of 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double Rng::uniform() {
    // Divides by 2 to the 32nd, so even the largest output stays below 1.
    return next() / 4294967296.0;
}

double Rng::bipolar() {
    return uniform() * 2.0 - 1.0;
}

namespace {

// The polyBLEP residual that rounds off a step at phase 0 of a saw or square.
double polyBlep(double t, double dt) {
    // t is the phase and dt its advance per sample. The correction is nonzero only within one
    // sample of the wrap: it climbs from 0 to 1 just before it, then from -1 back to 0 just after.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A release ramp over the end of a rendered voice (20 ms, less for very short voices), so
// cutting it off never clicks.
double tailRamp(size_t i, size_t n) {
    // A 100-sample voice gets a ramp of 25 samples, and its last sample is scaled by 1/25. The
    // minimum of 1 avoids dividing by zero when n is below 4.
    const size_t ramp = std::max<size_t>(1, std::min(toSamples(0.02), n / 4));
    return n - i < ramp ? double(n - i) / double(ramp) : 1.0;
}

}  // namespace

float Osc::next(double hz) {
    // Capping the advance at half a cycle means one subtraction is enough to bring the phase back
    // below 1.
    const double dt = std::min(hz / kRate, 0.5);
    const double t = phase_;
    double v = 0;
    switch (wave_) {
        case Wave::Sine:
            v = std::sin(2.0 * kPi * t);
            break;
        case Wave::Triangle:
            v = 4.0 * std::fabs(t - 0.5) - 1.0;
            break;
        case Wave::Saw:
            v = 2.0 * t - 1.0 - polyBlep(t, dt);
            break;
        case Wave::Square: {
            v = t < 0.5 ? 1.0 : -1.0;
            v += polyBlep(t, dt);
            // The falling edge sits at phase 0.5, so the phase is shifted by half a cycle to reuse
            // the correction for phase 0.
            v -= polyBlep(std::fmod(t + 0.5, 1.0), dt);
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(v);
}

double percEnv(double t, double attack, double decay) {
    if (t < 0) return 0;
    // With an attack of 0 this branch is never taken, so there is no division by zero. One decay
    // time after the attack the level is about 0.37.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double gateEnv(double t, double attack, double len, double release) {
    if (t < 0 || t >= len) return 0;
    double v = attack > 0 && t < attack ? t / attack : 1.0;
    if (release > 0 && t > len - release) v *= (len - t) / release;
    return v;
}

void Biquad::set(FilterType type, double hz, double q) {
    // The upper limit is 19845 Hz, below half the sample rate, which keeps sin(w0) above zero.
    // Only coefficients change in this method; z1_ and z2_ carry on, so a sweep does not restart
    // the filter.
    hz = std::clamp(hz, 20.0, kRate * 0.45);
    const double w0 = 2.0 * kPi * hz / kRate;
    const double cs = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    switch (type) {
        case FilterType::Lowpass:
            b0_ = (1.0 - cs) / 2.0;
            b1_ = 1.0 - cs;
            b2_ = b0_;
            break;
        case FilterType::Highpass:
            b0_ = (1.0 + cs) / 2.0;
            b1_ = -(1.0 + cs);
            b2_ = b0_;
            break;
        case FilterType::Bandpass:
            b0_ = alpha;
            b1_ = 0.0;
            b2_ = -alpha;
            break;
    }
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2.0 * cs / a0;
    a2_ = (1.0 - alpha) / a0;
}

float Biquad::process(float x) {
    // The order matters: y needs the old z1_, and the new z1_ needs the old z2_.
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
}

void addTone(Mono& out, double start, const Tone& tone) {
    const size_t n = toSamples(tone.len);
    const size_t first = toSamples(start);
    if (out.size() < first + n) out.resize(first + n, 0.0f);
    const double glide = tone.glide > 0 ? tone.glide : tone.len;
    Osc osc(tone.wave);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        double hz = tone.hz;
        // Equal times give equal pitch ratios. From 1300 to 650 Hz over 0.015 s, the pitch is
        // about 919 Hz halfway and stays at 650 after the glide.
        if (tone.toHz > 0) hz *= std::pow(tone.toHz / tone.hz, std::min(t / glide, 1.0));
        if (tone.vibratoDepth != 0) {
            hz *=
                std::pow(2.0, tone.vibratoDepth / 12.0 * std::sin(2.0 * kPi * tone.vibratoHz * t));
        }
        const double env = percEnv(t, tone.attack, tone.decay) * tailRamp(i, n);
        out[first + i] += static_cast<float>(osc.next(hz) * env * tone.amp);
    }
}

void addNoise(Mono& out, double start, const Noise& noise, Rng& rng) {
    const size_t n = toSamples(noise.len);
    const size_t first = toSamples(start);
    if (out.size() < first + n) out.resize(first + n, 0.0f);
    Biquad filter;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // Recomputing the coefficients every 32 samples, about 0.7 ms, saves work. Sample 0
        // qualifies, so the filter is set before its first use.
        if (i % 32 == 0) {
            double hz = noise.hz;
            if (noise.toHz > 0) hz *= std::pow(noise.toHz / noise.hz, t / noise.len);
            filter.set(noise.filter, hz, noise.q);
        }
        const double env = percEnv(t, noise.attack, noise.decay) * tailRamp(i, n);
        // Draws one random number per sample, so changing a voice's length also changes the noise
        // of later voices on the same generator.
        const float x = filter.process(static_cast<float>(rng.bipolar()));
        out[first + i] += static_cast<float>(x * env * noise.amp);
    }
}

void addFm(Mono& out, double start, const Fm& fm) {
    const size_t n = toSamples(fm.len);
    const size_t first = toSamples(start);
    if (out.size() < first + n) out.resize(first + n, 0.0f);
    const double carrierStep = 2.0 * kPi * fm.hz / kRate;
    const double modStep = carrierStep * fm.ratio;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // The falling index takes overtones away faster than the envelope when indexDecay is
        // shorter than decay, leaving a purer tone.
        const double index = fm.index * std::exp(-t / fm.indexDecay);
        const double v = std::sin(carrierStep * i + index * std::sin(modStep * i));
        const double env = percEnv(t, fm.attack, fm.decay) * tailRamp(i, n);
        out[first + i] += static_cast<float>(v * env * fm.amp);
    }
}

void addPluck(Mono& out, double start, double hz, double len, double amp, double damping,
              Rng& rng) {
    const size_t n = toSamples(len);
    const size_t first = toSamples(start);
    if (out.size() < first + n) out.resize(first + n, 0.0f);
    // The two-point average in the loop adds half a sample of delay.
    const auto period = static_cast<size_t>(std::max(2.0, std::round(kRate / hz - 0.5)));
    // The length sets the pitch: 440 Hz gives 99.73, rounded to 100 samples, which with the extra
    // half sample sounds at about 438.8 Hz.
    std::vector<float> line(period);
    // A darker string starts from smoother noise.
    const auto smoothing = static_cast<float>(0.5 - 0.35 * damping);
    float smooth = 0;
    for (float& s : line) {
        smooth += smoothing * (static_cast<float>(rng.bipolar()) - smooth);
        s = smooth;
    }
    // Runs from 0.998 at damping 0 to 0.986 at damping 1; staying below 1 makes the string die
    // away.
    const double loss = 0.998 - 0.012 * damping;
    for (size_t i = 0; i < n; ++i) {
        const size_t at = i % period;
        const float cur = line[at];
        // At the last slot this wraps to slot 0, already rewritten in this pass and the next
        // sample to be played.
        const float nxt = line[(at + 1) % period];
        line[at] = static_cast<float>(loss * 0.5 * (cur + nxt));
        const double env = gateEnv(double(i) / kRate, 0.0, len, 0.03);
        out[first + i] += static_cast<float>(cur * env * amp);
    }
}

// Size 0 gives feedback 0.70 and damping 0.35, size 1 gives 0.96 and 0.20. Feedback has to stay
// below 1 or the combs would not die away.
Reverb::Reverb(double size)
    : feedback_(static_cast<float>(0.70 + 0.26 * size)),
      damping_(static_cast<float>(0.35 - 0.15 * size)) {
    static const size_t combLen[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const size_t allpassLen[4] = {556, 441, 341, 225};
    for (int i = 0; i < 8; ++i) combs_[i].buf.assign(combLen[i], 0.0f);
    for (int i = 0; i < 4; ++i) {
        allpassL_[i].buf.assign(allpassLen[i], 0.0f);
        // The right-hand delays are 23 samples longer, which is what makes the two outputs differ.
        allpassR_[i].buf.assign(allpassLen[i] + 23, 0.0f);
    }
}

float Reverb::comb(Line& line, float in) {
    const float out = line.buf[line.pos];
    // Low-pass filters the signal fed back, so high frequencies fade sooner with each round.
    line.lowState = out * (1.0f - damping_) + line.lowState * damping_;
    line.buf[line.pos] = in + line.lowState * feedback_;
    if (++line.pos == line.buf.size()) line.pos = 0;
    return out;
}

float Reverb::allpass(Line& line, float in) {
    const float delayed = line.buf[line.pos];
    line.buf[line.pos] = in + delayed * 0.5f;
    if (++line.pos == line.buf.size()) line.pos = 0;
    return delayed - in;
}

void Reverb::process(float in, float& left, float& right) {
    float sum = 0;
    for (Line& c : combs_) sum += comb(c, in * 0.015f);
    left = sum;
    right = sum;
    for (Line& a : allpassL_) left = allpass(a, left);
    for (Line& a : allpassR_) right = allpass(a, right);
}

void mixInto(Mono& out, const Mono& src, double start, double gain) {
    const size_t first = toSamples(start);
    if (out.size() < first + src.size()) out.resize(first + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) out[first + i] += static_cast<float>(src[i] * gain);
}

void addReverb(Mono& buf, double size, double wet) {
    // Room for the ringing tail has to be added before the loop: size 0.3 adds 0.96 s.
    buf.resize(buf.size() + toSamples(0.6 + 1.2 * size), 0.0f);
    Reverb reverb(size);
    for (float& s : buf) {
        float l = 0, r = 0;
        reverb.process(s, l, r);
        s += static_cast<float>(wet * 0.5 * (l + r));
    }
}

void applyFilter(Mono& buf, FilterType type, double hz, double q) {
    Biquad filter;
    filter.set(type, hz, q);
    for (float& s : buf) s = filter.process(s);
}

void saturate(Mono& buf, double drive) {
    for (float& s : buf) s = static_cast<float>(std::tanh(s * drive));
}

float peakOf(const Mono& buf) {
    float peak = 0;
    for (float s : buf) peak = std::max(peak, std::fabs(s));
    return peak;
}

void finish(Mono& buf, float peak, double fadeOut) {
    const float current = peakOf(buf);
    // A silent or empty buffer has no peak to scale by, so it is left as it is.
    if (current <= 0) return;
    // Drop the inaudible tail (below -66 dB of the peak) before fading what is left.
    size_t end = buf.size();
    while (end > 0 && std::fabs(buf[end - 1]) < current * 0.0005f) --end;
    buf.resize(std::max<size_t>(end, 1));
    const float gain = peak / current;
    for (float& s : buf) s *= gain;
    const size_t fade = std::min(buf.size(), toSamples(fadeOut));
    // Counts back from the end, so the last sample becomes exactly 0.
    for (size_t i = 0; i < fade; ++i) buf[buf.size() - 1 - i] *= float(i) / float(fade);
    // The first millisecond, 44 samples, also rises from 0, so a sound that starts abruptly does
    // not click.
    const size_t fadeIn = std::min(buf.size(), toSamples(0.001));
    for (size_t i = 0; i < fadeIn; ++i) buf[i] *= float(i) / float(fadeIn);
}

}  // namespace synth
