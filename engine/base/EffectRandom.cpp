// EffectRandom: one process-wide Mersenne twister for the engine's effects.
#include "engine/base/EffectRandom.h"

#include <random>

namespace engine {

namespace {

std::mt19937& generator() {
    static std::mt19937 g{1};
    return g;
}

constexpr float kMaxValue = float(0x7fffffff);

}  // namespace

void seedEffectRandom(std::uint32_t seed) {
    generator().seed(seed);
}

int effectRandom() {
    return int(generator()() >> 1);
}

float effectRandomMinus1To1() {
    return 2.0f * float(effectRandom()) / kMaxValue - 1.0f;
}

}  // namespace engine
