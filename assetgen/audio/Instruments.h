// Voices shared by the effects, the jingles and the music: mallets, bells, pads, drums.
#pragma once

#include "Synth.h"

namespace synth {

// A soft mallet: a near-sine body with a brighter partial that dies away within milliseconds.
void addMallet(Mono& out, double start, double hz, double len, double amp);
// A small glassy bell (inharmonic FM) for sparkles and chimes.
void addChime(Mono& out, double start, double hz, double len, double amp);
// A mellow electric piano: harmonic FM with a short bright attack.
void addKeys(Mono& out, double start, double hz, double len, double amp);
// A warm held note: two detuned saws, dark and slow to rise; `len` is the held time.
void addPad(Mono& out, double start, double hz, double len, double amp);
// A round brass-like lead for fanfares.
void addHorn(Mono& out, double start, double hz, double len, double amp);

void addKick(Mono& out, double start, double amp, Rng& rng);
void addHat(Mono& out, double start, double amp, Rng& rng);
void addShaker(Mono& out, double start, double amp, Rng& rng);
void addClap(Mono& out, double start, double amp, Rng& rng);

}  // namespace synth
