// BoardRandom: the board's own seeded generator, apart from the one the effects draw on.
#pragma once

#include <cstdint>
#include <random>

// Colours, monster spreads, reshuffles, path picks and prop targets all draw here, so a seed
// and the inputs decide the board however many particles the effects emit. The Mersenne
// twister's output is fixed by the language standard, so every build draws the same values.
class BoardRandom {
public:
    void seed(std::uint32_t value) { engine_.seed(value); }
    // A value in 0..2^31 - 1, as the C generator's would be.
    int next() { return int(engine_() >> 1); }
    // next() modulo n; 0 when n is not above 0.
    int below(int n) { return n > 0 ? next() % n : 0; }
    // Same generator state: both draw the same values from here on.
    bool operator==(const BoardRandom&) const = default;

private:
    std::mt19937 engine_{1};
};
