// sound-levels: reads raw captures of SDL's disk sound device (SDL_AUDIODRIVER=disk writes the
// mixer's output to SDL_DISKAUDIOFILE: 44100 Hz stereo, interleaved) and prints how loud each is
// and how often it reached full scale. Each option holds for the files after it, so each capture
// can have its own stretch; every file after the first is also given against the first's
// loudness.
//
//   sound-levels [--f32] [--from S] [--seconds S] FILE [[--from S] [--seconds S] FILE]...
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

struct Capture {
    std::string path;
    bool f32 = false;  // 32-bit float samples, else signed 16-bit (both little-endian)
    double from = 0;
    double seconds = 0;  // 0: to the end
};

struct Levels {
    double seconds = 0;
    long long samples = 0;
    long long fullScale = 0;        // samples at or beyond full scale: clipped on the way out
    long long worstSecondFull = 0;  // the most of them in one second
    double worstSecondStart = 0;
    double peak = 0;  // 1 is full scale
    double rms = 0;
    double loudestSecondRms = 0;
};

double dbfs(double level) {
    return level > 0 ? 20 * std::log10(level) : -INFINITY;
}

// Samples as floats with 1 at full scale.
bool readSamples(const Capture& options, std::vector<float>& out) {
    std::ifstream in(options.path, std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t width = options.f32 ? 4 : 2;
    const std::size_t frame = width * kChannels;
    const std::size_t frames = bytes.size() / frame;
    const std::size_t first = std::min(frames, std::size_t(options.from * kRate));
    std::size_t last = frames;
    if (options.seconds > 0) last = std::min(frames, first + std::size_t(options.seconds * kRate));
    out.clear();
    out.reserve((last - first) * kChannels);
    for (std::size_t i = first * kChannels; i < last * kChannels; ++i) {
        const char* at = bytes.data() + i * width;
        if (options.f32) {
            float value;
            std::memcpy(&value, at, 4);
            out.push_back(value);
        } else {
            std::int16_t value;
            std::memcpy(&value, at, 2);
            out.push_back(value / 32768.0f);
        }
    }
    return true;
}

bool atFullScale(float sample, bool f32) {
    // 16-bit: either extreme, 32767 or -32768; float: anything the device would cut at +-1.
    return f32 ? std::fabs(sample) >= 1.0f : sample >= 32767 / 32768.0f || sample <= -1.0f;
}

Levels measure(const std::vector<float>& samples, bool f32) {
    Levels levels;
    levels.samples = (long long)samples.size();
    levels.seconds = double(samples.size()) / (kRate * kChannels);
    const std::size_t second = kRate * kChannels;
    double sum = 0;
    for (std::size_t start = 0; start < samples.size(); start += second) {
        const std::size_t end = std::min(samples.size(), start + second);
        double secondSum = 0;
        long long full = 0;
        for (std::size_t i = start; i < end; ++i) {
            const double s = samples[i];
            secondSum += s * s;
            levels.peak = std::max(levels.peak, std::fabs(s));
            full += atFullScale(samples[i], f32);
        }
        sum += secondSum;
        levels.fullScale += full;
        if (full > levels.worstSecondFull) {
            levels.worstSecondFull = full;
            levels.worstSecondStart = double(start) / second;
        }
        if (end - start == second)
            levels.loudestSecondRms =
                std::max(levels.loudestSecondRms, std::sqrt(secondSum / second));
    }
    if (!samples.empty()) levels.rms = std::sqrt(sum / samples.size());
    return levels;
}

bool parse(int argc, char** argv, std::vector<Capture>& captures) {
    Capture next;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--f32") {
            next.f32 = true;
        } else if ((arg == "--from" || arg == "--seconds") && i + 1 < argc) {
            char* end = nullptr;
            const double value = std::strtod(argv[++i], &end);
            if (*end || !(value >= 0)) return false;
            (arg == "--from" ? next.from : next.seconds) = value;
        } else if (arg.rfind("--", 0) == 0) {
            return false;
        } else {
            next.path = arg;
            captures.push_back(next);
        }
    }
    return !captures.empty();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Capture> captures;
    if (!parse(argc, argv, captures)) {
        std::fprintf(stderr,
                     "usage: sound-levels [--f32] [--from S] [--seconds S] FILE "
                     "[[--from S] [--seconds S] FILE]...\n");
        return 2;
    }
    double firstRms = 0;
    for (std::size_t i = 0; i < captures.size(); ++i) {
        const Capture& capture = captures[i];
        std::vector<float> samples;
        if (!readSamples(capture, samples)) {
            std::fprintf(stderr, "sound-levels: cannot read %s\n", capture.path.c_str());
            return 1;
        }
        const Levels l = measure(samples, capture.f32);
        if (i == 0) firstRms = l.rms;
        std::printf(
            "%s: %.1f s, peak %.1f dBFS, at full scale %lld of %lld (%.3f %%), worst second "
            "%lld (from %.0f s), rms %.4f (%.1f dBFS), loudest second rms %.4f",
            capture.path.c_str(), l.seconds, dbfs(l.peak), l.fullScale, l.samples,
            l.samples ? 100.0 * l.fullScale / l.samples : 0.0, l.worstSecondFull,
            capture.from + l.worstSecondStart, l.rms, dbfs(l.rms), l.loudestSecondRms);
        if (i > 0 && firstRms > 0)
            std::printf(", rms %.2fx the first's (loudest second %.2fx)", l.rms / firstRms,
                        l.loudestSecondRms / firstRms);
        std::printf("\n");
    }
    return 0;
}
