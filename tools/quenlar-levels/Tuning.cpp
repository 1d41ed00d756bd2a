// Tuning: one batch of plays per round for every level still off target, then a limit each.
#include "tools/quenlar-levels/Tuning.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "ParallelPlays.h"
#include "game/board/GeneratedLevels.h"
#include "game/board/LevelCellOverrides.h"
#include "tools/quenlar-levels/Check.h"

namespace {

using Clock = std::chrono::steady_clock;

// The next draw of the level from `attempt` on that the checker passes, added to the set.
bool nextCheckedDraw(const TuneRequest& want, int& attempt, LevelSet& set, int& draws) {
    const int id = generatedLevelId(want.number);
    // Returning from inside the loop leaves `attempt` on the accepted draw, which tuneLevels needs
    // to generate the same draw again with its final limit. The caller must step it to get a
    // different one. `draws` counts the refused draws too.
    for (; attempt < kMostAttempts; ++attempt) {
        ++draws;
        // The draw goes into the set before the check, since checkLevels is given only the set and
        // the id. It carries kMeasureMoves as its limit until plays have shown which limit fits.
        set.generated[id] = generateLevel(want.number, want.difficulty, attempt, kMeasureMoves);
        const CheckResult check = checkLevels(set, {id});
        if (check.kind.empty()) return true;
        std::fprintf(stderr, "level %d: draw %d refused (%s: %s)\n", want.number, attempt,
                     check.kind.c_str(), check.faults.front().message.c_str());
    }
    // With the attempts used up, the last refused draw must not stay behind in the set that other
    // levels are checked against.
    set.generated.erase(id);
    return false;
}

}  // namespace

int nearestLimit(const std::vector<int>& needed, int difficulty, int& wonPerMille) {
    int best = kFewestMoves, bestMiss = 1 << 30;
    const int plays = int(needed.size());
    // Tries each limit upwards and counts the plays that would have been won within it; a negative
    // entry is a play that was not won. The strict comparison below keeps the smallest limit on a
    // tie. With needed {12, 15, -1, 20} and difficulty 50, limit 15 wins 2 of 4, or 500 per mille,
    // a miss of 0, and 16 to 19 only equal it.
    for (int limit = kFewestMoves; limit <= kMeasureMoves; ++limit) {
        int won = 0;
        for (int n : needed) won += n >= 0 && n <= limit;
        const int perMille = plays ? won * 1000 / plays : 0;
        // `difficulty` is the wanted win rate in percent, so times 10 makes it per mille.
        const int miss = std::abs(perMille - difficulty * 10);
        if (miss < bestMiss) {
            bestMiss = miss;
            best = limit;
            wonPerMille = perMille;
        }
    }
    return best;
}

std::vector<TunedLevel> tuneLevels(const std::vector<TuneRequest>& requests, LevelSet& set,
                                   int jobs) {
    // These vectors run parallel to `requests`; `open` holds the indices of the requests not yet
    // settled.
    std::vector<TunedLevel> tuned(requests.size());
    std::vector<int> attempts(requests.size(), 0);
    // Per level: the moves its draw's plays needed so far (one seed set, then both).
    std::vector<std::vector<int>> needs(requests.size());
    std::vector<Clock::duration> spent(requests.size(), Clock::duration::zero());
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        attempts[i] = requests[i].firstAttempt;
        open.push_back(i);
    }
    PlayLimits limits;
    limits.stopAtWin = true;
    while (!open.empty()) {
        // A level with no plays yet takes its next draw the checker passes, against all drawn
        // so far; a level whose draw came near on the first seeds plays the second set.
        std::vector<std::size_t> drawn;
        for (std::size_t i : open) {
            if (!needs[i].empty()) {
                drawn.push_back(i);
                continue;
            }
            const auto start = Clock::now();
            const bool ok = nextCheckedDraw(requests[i], attempts[i], set, tuned[i].draws);
            spent[i] += Clock::now() - start;
            if (ok)
                drawn.push_back(i);
            else
                std::fprintf(stderr, "level %d: no draw passed the checker\n", requests[i].number);
        }
        // A level that ran out of attempts is not in `drawn` and so leaves the rounds for good.
        // Stopping here also keeps the division by drawn.size() below from dividing by zero.
        if (drawn.empty()) break;
        std::vector<PlayRequest> plays;
        for (std::size_t i : drawn) {
            const GeneratedLevel& g = set.generated.at(generatedLevelId(requests[i].number));
            // The plays name a level by id alone, so the draw's strings are put in place under
            // that id before the batch and cleared once it is over.
            overrideGeneratedLevel(g.id, g.rule, g.cells, generatedMapText(g.map));
            // The second set continues where the first ended, so no seed is counted twice for the
            // same draw.
            const int first = kTuningFirstSeed + int(needs[i].size());
            for (int s = 0; s < kTuningSeeds; ++s)
                plays.push_back({g.id, std::uint32_t(first + s), BotKind::Casual});
        }
        const auto start = Clock::now();
        std::vector<int> needed;
        needed.reserve(plays.size());
        // Results are appended with no index and no lock. The slices cut below therefore need one
        // callback per play, in request order and never two at once.
        runPlays(plays, limits, jobs, [&](const PlayResult& r) {
            needed.push_back(r.outcome == Outcome::Won ? r.usedAtWin : -1);
        });
        // The levels play in one shared batch, so each is charged an equal part of its time.
        const Clock::duration share = (Clock::now() - start) / long(drawn.size());
        clearLevelStringsOverride();
        std::vector<std::size_t> still;
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            const std::size_t i = drawn[k];
            const TuneRequest& want = requests[i];
            spent[i] += share;
            // Level k of the batch owns the results from k * kTuningSeeds up to, but not
            // including, (k + 1) * kTuningSeeds. They join the earlier ones, so the limit below is
            // chosen over all seeds played so far.
            needs[i].insert(needs[i].end(), needed.begin() + long(k * kTuningSeeds),
                            needed.begin() + long((k + 1) * kTuningSeeds));
            int won = 0;
            const int limit = nearestLimit(needs[i], want.difficulty, won);
            const int id = generatedLevelId(want.number);
            const bool near = std::abs(won - want.difficulty * 10) <= kTolerancePerMille;
            const int seeds = int(needs[i].size());
            if (near && seeds < kTuningSets * kTuningSeeds) {
                still.push_back(i);  // near on the first seeds: the second set decides
                continue;
            }
            if (near) {
                // The same number, difficulty and attempt as the measured draw, now with the
                // chosen limit. It replaces the measured version in the set, so later draws are
                // checked against the final level.
                tuned[i].level = generateLevel(want.number, want.difficulty, attempts[i], limit);
                tuned[i].wonPerMille = won;
                set.generated[id] = tuned[i].level;
                std::fprintf(stderr, "level %d: draw %d, %d moves, %.1f %% of %d (aim %d %%)\n",
                             want.number, attempts[i], limit, won / 10.0, seeds, want.difficulty);
                continue;
            }
            std::fprintf(stderr,
                         "level %d: draw %d off target (%.1f %% of %d at best, aim %d %%)\n",
                         want.number, attempts[i], won / 10.0, seeds, want.difficulty);
            set.generated.erase(id);
            // An empty list is what makes the next round take a new draw, and stepping the attempt
            // keeps it from being the one just rejected.
            needs[i].clear();
            ++attempts[i];
            still.push_back(i);
        }
        // Holds the levels waiting for their second set and those needing a new draw; settled
        // levels are absent, which is how the loop ends.
        open = still;
    }
    for (std::size_t i = 0; i < requests.size(); ++i)
        tuned[i].seconds = std::chrono::duration<double>(spent[i]).count();
    return tuned;
}
