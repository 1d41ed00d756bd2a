// Every level played to its dialog with two seeds by a bot that prefers chains holding props,
// the board's invariants checked at every rest. One test per level, so the suite spreads the
// levels over the cores.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/support/GameWorld.h"
#include "game/support/SoakPlay.h"

namespace {

class LevelSoak : public ::testing::TestWithParam<int> {};

const char* endingName(SoakResult::Ending e) {
    return e == SoakResult::Ending::Won ? "won" : e == SoakResult::Ending::Lost ? "lost" : "none";
}

TEST_P(LevelSoak, EndsInADialogWithTheBoardInOrderAtEveryRest) {
    const int level = GetParam();
    for (int seed : {1, 2}) {
        GameWorld world;
        const SoakResult r = playSoak(world, level, seed);
        std::printf(
            "soak level %d seed %d: %s, %d turns (%d with 2+ props, %d with 2+ same-colour "
            "props), %d checks, score %d, stars %d\n",
            level, seed, endingName(r.ending), r.turns, r.propChains, r.sameColourChains, r.checks,
            r.score, r.stars);
        for (const std::string& fault : r.faults) ADD_FAILURE() << fault;
        EXPECT_NE(r.ending, SoakResult::Ending::None) << "level " << level << " seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelSoak, ::testing::Range(1, 121),
                         [](const ::testing::TestParamInfo<int>& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "Level%03d", info.param);
                             return std::string(name);
                         });

}  // namespace
