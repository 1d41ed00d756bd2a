// EffectRandom: the generator that particle variances and other looks draw on.
#pragma once

#include <cstdint>

namespace engine {

// Kept apart from any game logic's generator so an effect that emits more or fewer particles
// never changes what the logic draws next. Seeded by the application; same seed, same looks.
void seedEffectRandom(std::uint32_t seed);
// A value in 0..2^31 - 1.
int effectRandom();
// A uniform value in [-1, 1].
float effectRandomMinus1To1();

}  // namespace engine
