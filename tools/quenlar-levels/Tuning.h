// Tuning: draws generated levels that pass the checker and sets each one's move limit by
// playing it with the player model until its win share is on the aimed one.
#pragma once

#include <string>
#include <vector>

#include "game/board/LevelGenerator.h"
#include "tools/quenlar-levels/LevelSet.h"

// The plays that measure a draw: the casual bot on these seeds, each played once with the most
// moves a level may have; the share won within L moves is then the share of plays that met every
// target within L (docs/generated-levels.md says why that holds). A draw near its aim on the
// first set of seeds plays the next set too, and the limit is set on both: a first set alone
// lets a lucky sample pass.
constexpr int kTuningFirstSeed = 1;
constexpr int kTuningSeeds = 800;  // a set
constexpr int kTuningSets = 2;
constexpr int kMeasureMoves = 59;  // 60 and more would be seconds
constexpr int kFewestMoves = 12;
// A draw whose best limit misses the aim by more than this (per mille) is redrawn.
constexpr int kTolerancePerMille = 15;
constexpr int kMostAttempts = 40;

struct TuneRequest {
    int number;
    int difficulty;        // per cent
    int firstAttempt = 0;  // the draw the search starts from
};

struct TunedLevel {
    GeneratedLevel level;  // with its limit; empty strings when no draw was on target
    int wonPerMille = 0;   // on all the tuning seeds at that limit
    int draws = 0;         // draws tried (checker faults and misses)
    double seconds = 0;    // wall time spent on this level's draws and plays
};

// Tunes the levels in the order given; each is checked against the designed levels, those
// already in `set.generated` and the ones tuned before it, and added to `set.generated`.
// `jobs` worker processes play. Progress lines go to stderr.
std::vector<TunedLevel> tuneLevels(const std::vector<TuneRequest>& requests, LevelSet& set,
                                   int jobs);

// The limit in kFewestMoves..kMeasureMoves whose share of `needed` (moves each play needed to
// win, -1 for a play that never won) is nearest `difficulty` per cent; ties take the fewer
// moves. `wonPerMille` gets that share.
int nearestLimit(const std::vector<int>& needed, int difficulty, int& wonPerMille);
