// CasualBot: a limited look at the board, a rough weighing against the targets, some slips.
#include "CasualBot.h"

#include <algorithm>

#include "ChainFinder.h"
#include "TargetBot.h"
#include "game/play/GameScene.h"

namespace {

// Chooses a casual player's next chain by collecting the chains within a randomly drawn sight
// length, valuing each by its forecast against the open targets, and picking at random among those
// good enough. Every random choice comes from random_, seeded in the constructor, so the order and
// number of draws are part of what makes a play repeatable.
struct Seen {
    std::vector<FruitMode*> chain;
    float value;
};

}  // namespace

CasualBot::CasualBot(int level, std::uint32_t seed, const CasualLimits& limits) : limits_(limits) {
    std::seed_seq seeds{std::uint32_t(level), seed};
    random_.seed(seeds);
}

bool CasualBot::chance(double p) {
    return std::uniform_real_distribution<double>(0, 1)(random_) < p;
}

double CasualBot::thinkSeconds() {
    return limits_.thinkSeconds +
           std::uniform_real_distribution<double>(0, limits_.thinkSpread)(random_);
}

std::vector<FruitMode*> CasualBot::pick(GameScene& game) {
    // Counts the moves already made: with two help paths and moveStart 20, a moveCount of 19 gives
    // step 1 and still follows the script, while 18 gives step 2 and the bot chooses for itself.
    // Scripted steps draw nothing from random_.
    const int step = game.moveStart - game.moveCount;
    if (step >= 0 && step < int(game.boardModel.helpPaths.size())) return findTargetChain(game);

    ChainSearch sight;
    sight.maxLength =
        std::uniform_int_distribution<int>(limits_.shortestSight, limits_.longestSight)(random_);
    const bool plain = chance(limits_.plainMove);
    // Drawn even for a plain move, so each searched move uses its draws in the same order.
    const bool seesProps = chance(limits_.spotsProp);

    ChainForecast forecast(game);
    const OpenTargets open = OpenTargets::of(game);
    std::vector<Seen> seen;
    float best = 0;
    forEachChain(game, sight, [&](const std::vector<FruitMode*>& chain) {
        float value = 0;
        if (!plain) {
            Forecast f = forecast.of(chain);
            if (!seesProps) f.propMade = DjNone;
            value = chainValue(f, open);
        }
        best = std::max(best, value);
        seen.push_back({chain, value});
    });
    if (seen.empty()) return {};
    // A plain move, or nothing seen that helps: a short chain the eye falls on.
    std::vector<const Seen*> good;
    for (const Seen& s : seen) {
        // With a best value of 8 and goodEnough 0.75, chains worth 6 or more stay in the running.
        const bool fits = plain || best <= 0 ? int(s.chain.size()) <= limits_.plainLength
                                             : s.value >= best * float(limits_.goodEnough);
        if (fits) good.push_back(&s);
    }
    // Needed for limits that nothing meets, such as a plainLength under 3; an empty list would
    // make size() - 1 wrap around.
    if (good.empty()) good.push_back(&seen.front());
    return good[std::uniform_int_distribution<std::size_t>(0, good.size() - 1)(random_)]->chain;
}
