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
    for (; attempt < kMostAttempts; ++attempt) {
        ++draws;
        set.generated[id] = generateLevel(want.number, want.difficulty, attempt, kMeasureMoves);
        const CheckResult check = checkLevels(set, {id});
        if (check.kind.empty()) return true;
        if (std::getenv("QUENLAR_TUNE_DEBUG"))
            std::fprintf(stderr, "level %d draw %d: %s: %s\n", want.number, attempt,
                         check.kind.c_str(), check.faults.front().message.c_str());
    }
    set.generated.erase(id);
    return false;
}

}  // namespace

int nearestLimit(const std::vector<int>& needed, int difficulty, int& wonPerMille) {
    int best = kFewestMoves, bestMiss = 1 << 30;
    const int plays = int(needed.size());
    for (int limit = kFewestMoves; limit <= kMeasureMoves; ++limit) {
        int won = 0;
        for (int n : needed) won += n >= 0 && n <= limit;
        const int perMille = plays ? won * 1000 / plays : 0;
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
    std::vector<TunedLevel> tuned(requests.size());
    std::vector<int> attempts(requests.size(), 0);
    std::vector<Clock::duration> spent(requests.size(), Clock::duration::zero());
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < requests.size(); ++i) open.push_back(i);
    PlayLimits limits;
    limits.stopAtWin = true;
    while (!open.empty()) {
        // Each open level's next draw that the checker passes, against all drawn so far.
        std::vector<std::size_t> drawn;
        for (std::size_t i : open) {
            const auto start = Clock::now();
            const bool ok = nextCheckedDraw(requests[i], attempts[i], set, tuned[i].draws);
            spent[i] += Clock::now() - start;
            if (ok) drawn.push_back(i);
        }
        if (drawn.empty()) break;
        std::vector<PlayRequest> plays;
        for (std::size_t i : drawn) {
            const GeneratedLevel& g = set.generated.at(generatedLevelId(requests[i].number));
            overrideGeneratedLevel(g.id, g.rule, g.cells, generatedMapText(g.map));
            for (int s = 0; s < kTuningSeeds; ++s)
                plays.push_back({g.id, std::uint32_t(kTuningFirstSeed + s), BotKind::Casual});
        }
        const auto start = Clock::now();
        std::vector<int> needed;
        needed.reserve(plays.size());
        runPlays(plays, limits, jobs, [&](const PlayResult& r) {
            needed.push_back(r.outcome == Outcome::Won ? r.usedAtWin : -1);
        });
        const Clock::duration share = (Clock::now() - start) / long(drawn.size());
        clearLevelStringsOverride();
        std::vector<std::size_t> still;
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            const std::size_t i = drawn[k];
            spent[i] += share;
            const std::vector<int> mine(needed.begin() + long(k * kTuningSeeds),
                                        needed.begin() + long((k + 1) * kTuningSeeds));
            int won = 0;
            const int limit = nearestLimit(mine, requests[i].difficulty, won);
            const int id = generatedLevelId(requests[i].number);
            if (std::abs(won - requests[i].difficulty * 10) <= kTolerancePerMille) {
                tuned[i].level =
                    generateLevel(requests[i].number, requests[i].difficulty, attempts[i], limit);
                tuned[i].wonPerMille = won;
                set.generated[id] = tuned[i].level;
                std::fprintf(stderr, "level %d: draw %d, %d moves, %.1f %% (aim %d %%)\n",
                             requests[i].number, attempts[i], limit, won / 10.0,
                             requests[i].difficulty);
            } else {
                std::fprintf(stderr, "level %d: draw %d off target (%.1f %% at best, aim %d %%)\n",
                             requests[i].number, attempts[i], won / 10.0, requests[i].difficulty);
                set.generated.erase(id);
                ++attempts[i];
                still.push_back(i);
            }
        }
        for (std::size_t i : open)
            if (std::find(drawn.begin(), drawn.end(), i) == drawn.end())
                std::fprintf(stderr, "level %d: no draw passed the checker\n", requests[i].number);
        open = still;
    }
    for (std::size_t i = 0; i < requests.size(); ++i)
        tuned[i].seconds = std::chrono::duration<double>(spent[i]).count();
    return tuned;
}
