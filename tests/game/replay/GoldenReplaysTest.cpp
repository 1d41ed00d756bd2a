// Golden replays: each recorded play in tests/data/replays replays headless to the digest it was
// recorded with (scripts/record-replays.sh records them again when a behaviour changes), also
// with a began repeated for a finger already down.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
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

std::string replayPath(const std::string& file) {
    return std::string(QUENLAR_TEST_DATA) + "/replays/" + file;
}

}  // namespace

TEST(GoldenReplays, EachReplaysToItsRecordedDigest) {
    const std::vector<Golden> replays = goldenReplays();
    ASSERT_GE(replays.size(), 5u);
    for (const Golden& g : replays) {
        ReplayFile file;
        std::string error;
        ASSERT_TRUE(readReplayFile(replayPath(g.file), file, error)) << error;
        GameWorld world;
        ReplayOutcome outcome = replayHeadless(file);
        GameScene::blPause = false;
        ASSERT_TRUE(outcome.ok) << g.file << ": " << outcome.error;
        EXPECT_EQ(digestLine(outcome.digest), "digest " + g.digest) << g.file;
    }
}

// A platform that lost a touch's end sends a second began for the same finger. The first chain's
// began, repeated: the touch it began is cancelled (its chain of one piece dropped) and the play
// goes on as recorded. It used to keep that piece held for good and refuse every later chain.
TEST(GoldenReplays, ABeganRepeatedForAFingerAlreadyDownPlaysOnAsRecorded) {
    const std::vector<Golden> replays = goldenReplays();
    const auto level1 = std::find_if(replays.begin(), replays.end(), [](const Golden& g) {
        return g.file == "level001-seed1.replay";
    });
    ASSERT_NE(level1, replays.end());
    std::ifstream in(replayPath(level1->file));
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t began = text.find(" began ");
    ASSERT_NE(began, std::string::npos);
    const std::size_t lineStart = text.rfind('\n', began) + 1;
    const std::size_t lineEnd = text.find('\n', began) + 1;
    text.insert(lineStart, text.substr(lineStart, lineEnd - lineStart));
    ReplayFile file;
    std::string error;
    ASSERT_TRUE(parseReplay(text, file, error)) << error;
    GameWorld world;
    ReplayOutcome outcome = replayHeadless(file);
    GameScene::blPause = false;
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(digestLine(outcome.digest), "digest " + level1->digest);
}
