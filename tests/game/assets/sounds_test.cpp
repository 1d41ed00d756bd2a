// The synthesised sounds: each decodes as Ogg Vorbis with a fitting length and level, the chain
// notes rise step by step, and the music loops run from their end into their start unbroken.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assetgen/audio/SoundList.h"

namespace {

struct Decoded {
    bool ok = false;
    int channels = 0;
    long rate = 0;
    std::vector<std::vector<float>> samples;  // one list per channel
    long loopLength = -1;                     // the LOOPLENGTH tag, -1 if absent

    double seconds() const { return rate > 0 ? double(samples[0].size()) / rate : 0; }
};

Decoded decode(const std::string& file) {
    Decoded d;
    const std::string path = std::string(QUENLAR_RES_DIR) + "/" + file;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return d;
    const vorbis_info* info = ov_info(&vf, -1);
    d.channels = info->channels;
    d.rate = info->rate;
    d.samples.resize(d.channels);
    if (const char* tag = vorbis_comment_query(ov_comment(&vf, -1), "LOOPLENGTH", 0)) {
        d.loopLength = std::atol(tag);
    }
    int section = 0;
    float** pcm = nullptr;
    long got = 0;
    while ((got = ov_read_float(&vf, &pcm, 4096, &section)) > 0) {
        for (int c = 0; c < d.channels; ++c)
            d.samples[c].insert(d.samples[c].end(), pcm[c], pcm[c] + got);
    }
    d.ok = got == 0 && !d.samples[0].empty();
    ov_clear(&vf);
    return d;
}

float peakOf(const Decoded& d) {
    float peak = 0;
    for (const auto& ch : d.samples) {
        for (float s : ch) peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

// The fundamental from the autocorrelation of a window after the attack (50 Hz .. 4 kHz).
double pitchOf(const std::vector<float>& x, long rate) {
    const size_t from = size_t(rate * 0.03), len = size_t(rate * 0.06);
    if (x.size() < from + len + size_t(rate / 50)) return 0;
    auto corr = [&](size_t lag) {
        double sum = 0;
        for (size_t i = 0; i < len; ++i) sum += double(x[from + i]) * x[from + i + lag];
        return sum;
    };
    size_t best = 0;
    double bestValue = 0;
    for (size_t lag = size_t(rate / 4000); lag <= size_t(rate / 50); ++lag) {
        const double v = corr(lag);
        if (v > bestValue * 1.02) {  // the first clear maximum, not a later multiple
            bestValue = v;
            best = lag;
        }
    }
    return best ? double(rate) / double(best) : 0;
}

// The step into sample i, and how far the signal bends there from a straight line (indices wrap).
double step(const std::vector<float>& x, size_t i) {
    const size_t n = x.size();
    return std::fabs(x[i % n] - x[(i + n - 1) % n]);
}

double bend(const std::vector<float>& x, size_t i) {
    const size_t n = x.size();
    return std::fabs(x[i % n] - 2.0 * x[(i + n - 1) % n] + x[(i + n - 2) % n]);
}

double percentile(std::vector<double> values, double share) {
    const auto at = values.begin() + long(double(values.size() - 1) * share);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

double rms(const std::vector<float>& x, size_t from, size_t len) {
    double sum = 0;
    for (size_t i = from; i < from + len; ++i) sum += double(x[i]) * x[i];
    return std::sqrt(sum / double(len));
}

}  // namespace

TEST(Sounds, EveryFileDecodesWithAFittingLengthAndLevel) {
    for (std::string_view name : kSoundFiles) {
        SCOPED_TRACE(std::string(name));
        const Decoded d = decode(std::string(name));
        ASSERT_TRUE(d.ok) << "missing or not Ogg Vorbis";
        EXPECT_EQ(d.rate, 44100);
        EXPECT_TRUE(d.channels == 1 || d.channels == 2);
        if (isMusicFile(name)) {
            EXPECT_GE(d.seconds(), 15.0);
            EXPECT_LE(d.seconds(), 30.0);
        } else {
            EXPECT_GE(d.seconds(), 0.05);
            EXPECT_LE(d.seconds(), 3.0);
        }
        const float peak = peakOf(d);
        EXPECT_GT(peak, 0.2f) << "too quiet";
        EXPECT_LT(peak, 0.99f) << "clips";
    }
}

TEST(Sounds, ChainNotesRiseStepByStep) {
    struct Series {
        const char* pattern;
        double lastOverFirst;  // the interval the eight steps span
    };
    const Series series[] = {{"sound/select%02d.ogg", 2.0},            // a major scale's octave
                             {"sound/fruitclear%02d.ogg", 2.519842}};  // a pentatonic ninth up
    for (const Series& s : series) {
        std::vector<double> pitch;
        for (int k = 1; k <= 8; ++k) {
            char name[64];
            std::snprintf(name, sizeof name, s.pattern, k);
            const Decoded d = decode(name);
            ASSERT_TRUE(d.ok) << name;
            pitch.push_back(pitchOf(d.samples[0], d.rate));
        }
        SCOPED_TRACE(s.pattern);
        for (size_t i = 1; i < pitch.size(); ++i) EXPECT_GT(pitch[i], pitch[i - 1] * 1.03) << i;
        EXPECT_NEAR(pitch.back() / pitch.front(), s.lastOverFirst, s.lastOverFirst * 0.04);
    }
}

TEST(Sounds, MusicLoopsRunFromTheirEndIntoTheirStart) {
    for (std::string_view name : kMusicFiles) {
        SCOPED_TRACE(std::string(name));
        const Decoded d = decode(std::string(name));
        ASSERT_TRUE(d.ok);
        // The tag lets the player loop inside the decoder, so it must cover the whole stream.
        EXPECT_EQ(d.loopLength, long(d.samples[0].size()));
        for (const auto& x : d.samples) {
            const size_t n = x.size();
            // Across the wrap the waveform steps and bends no more than at nearly every sample
            // inside the loop.
            std::vector<double> steps, bends;
            for (size_t i = 2; i < n; ++i) {
                steps.push_back(step(x, i));
                bends.push_back(bend(x, i));
            }
            const double usualStep = percentile(steps, 0.999);
            const double usualBend = percentile(bends, 0.999);
            EXPECT_LE(step(x, n), usualStep);
            EXPECT_LE(bend(x, n), usualBend);
            EXPECT_LE(bend(x, n + 1), usualBend);
            // No gap of silence on either side of the seam.
            const size_t window = size_t(d.rate / 10);
            const double whole = rms(x, 0, n);
            EXPECT_GT(rms(x, n - window, window), whole * 0.25);
            EXPECT_GT(rms(x, 0, window), whole * 0.25);
        }
    }
}
