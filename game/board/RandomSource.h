// RandomSource: the seed of a play scene (clock or a fixed seed).
#pragma once

// Wall-clock milliseconds (seconds * 1000 + microseconds / 1000) truncated to 32 bits.
int wallClockSeed();

// A seed that replaces the clock for every later play scene (the desktop's --seed N), so a
// play can be replayed exactly.
void setSeedOverride(int seed);
void clearSeedOverride();
bool hasSeedOverride();

// The override when set, else the clock (logged as "seed:%d").
int playSeed();
