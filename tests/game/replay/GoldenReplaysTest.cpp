// Golden replays: each recorded play in tests/data/replays replays headless to the digest it was
// recorded with (scripts/record-replays.sh records them again when a behaviour changes).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/play/GameScene.h"
#include "game/replay/PlayDigest.h"
#include "game/replay/ReplaySession.h"
#include "game/support/GameWorld.h"

namespace {

// Replays each listed recording without a display and compares the digest it ends with to the one
// stored beside its name. goldenReplays reads the list, and the test gives each entry its own
// GameWorld.
struct Golden {
    std::string file;
    std::string digest;
};

// Lines with fewer than two words are skipped, and a list that cannot be opened gives no entries,
// which the test's minimum of five then catches.
std::vector<Golden> goldenReplays() {
    std::vector<Golden> out;
    std::ifstream list(std::string(QUENLAR_TEST_DATA) + "/replays/digests.txt");
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream words(line);
        Golden g;
        if (words >> g.file >> g.digest) out.push_back(g);
    }
    return out;
}

}  // namespace

TEST(GoldenReplays, EachReplaysToItsRecordedDigest) {
    const std::vector<Golden> replays = goldenReplays();
    ASSERT_GE(replays.size(), 5u);
    for (const Golden& g : replays) {
        ReplayFile file;
        std::string error;
        ASSERT_TRUE(
            readReplayFile(std::string(QUENLAR_TEST_DATA) + "/replays/" + g.file, file, error))
            << error;
        GameWorld world;
        ReplayOutcome outcome = replayHeadless(file);
        // The pause flag is static and outlives the world, so it is reset before an assertion can
        // leave the test.
        GameScene::blPause = false;
        ASSERT_TRUE(outcome.ok) << g.file << ": " << outcome.error;
        EXPECT_EQ(digestLine(outcome.digest), "digest " + g.digest) << g.file;
    }
}
