// RandomSource: clock seed and the process-wide override.
#include "game/board/RandomSource.h"

#include <sys/time.h>

#include <atomic>
#include <cstdint>

#include "engine/base/Log.h"

namespace {
// Holds an optional fixed seed as a flag and a value, which playSeed prefers to the clock.
std::atomic<bool> g_hasOverride{false};
std::atomic<int> g_override{0};
}  // namespace

int wallClockSeed() {
    timeval now{};
    gettimeofday(&now, nullptr);
    int64_t ms = int64_t(now.tv_sec) * 1000 + int64_t(now.tv_usec) / 1000;
    // Keeps the low 32 bits, so the seed can be negative and repeats after about 49.7 days.
    return static_cast<int>(static_cast<uint32_t>(ms));
}

void setSeedOverride(int seed) {
    // Stored before the flag, so a thread that sees the flag also sees this seed.
    g_override = seed;
    g_hasOverride = true;
}

void clearSeedOverride() {
    g_hasOverride = false;
}

bool hasSeedOverride() {
    return g_hasOverride;
}

int playSeed() {
    int seed = g_hasOverride ? g_override.load() : wallClockSeed();
    engine::log("seed:%d", seed);
    return seed;
}
