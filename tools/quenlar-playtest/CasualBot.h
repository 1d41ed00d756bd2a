// CasualBot: a player model with a person's limits, beside the target bot's expert play.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

class FruitMode;
class GameScene;

// What a person who plays now and then can do, not tuned to any level (docs/playtest.md):
// the eye takes in chains of a few pieces, reads the targets but not every consequence, spots
// the chains that make a prop only some of the time, settles for a good chain rather than the
// best, and now and then drags whatever chain catches the eye.
struct CasualLimits {
    int shortestSight = 7;      // the longest chain seen on a look: from this ...
    int longestSight = 10;      // ... to this, drawn afresh for every move
    double spotsProp = 0.35;    // chance to see that a chain makes a prop
    double plainMove = 0.20;    // chance to drag a short chain noticed, not a weighed one
    int plainLength = 5;        // the longest such chain
    double goodEnough = 0.75;   // takes any chain worth this share of the best one seen
    double thinkSeconds = 2.0;  // on timed levels, a look lasts this long ...
    double thinkSpread = 3.0;   // ... plus up to this much more
};

// Draws from its own generator, seeded by the play, so it never moves the game's random
// sequence and the same level and seed replay the same play.
class CasualBot {
public:
    CasualBot(int level, std::uint32_t seed, const CasualLimits& limits = {});

    // During a scripted help step the help chain (the hint shows it); otherwise a chain picked
    // within the limits above. Empty when no chain of three is seen.
    std::vector<FruitMode*> pick(GameScene& game);
    // Game seconds of the next look at a timed level's board.
    double thinkSeconds();

private:
    bool chance(double p);

    CasualLimits limits_;
    std::mt19937 random_;
};
