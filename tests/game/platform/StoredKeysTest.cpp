// Stored keys: names, defaults by reader, round trips, and a store that cannot be read.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/resources/ScratchDir.h"
#include "engine/resources/UserDefault.h"
#include "game/board/GeneratedLevels.h"
#include "game/platform/StoredKeys.h"

namespace {

// Pins down how progress and settings are kept: the exact key names, the default each reader gets,
// and what a damaged or extreme stored value turns into. Values go through the StoredKeys
// functions into the UserDefault singleton, which is backed by a file. Tests either write through
// the setters and reload from that file, or put a hand-made file in the scratch directory before
// the first read. The store is reset around each test, so nothing cached leaks from one to the
// next.
class StoredKeysTest : public ::testing::Test {
protected:
    void SetUp() override { engine::UserDefault::resetForTests(); }
    void TearDown() override { engine::UserDefault::resetForTests(); }
    // As a member it is built before SetUp and destroyed after TearDown, so both resets run while
    // the directory exists.
    testutil::ScratchDir dir;
};

// Level numbers are padded to three digits except in overCountKey, where 9 stays "9". These
// strings are what saved progress is found by, so a changed format would make existing values read
// as absent.
TEST_F(StoredKeysTest, LevelKeyNames) {
    EXPECT_EQ(StoredKeys::xingKey(7), "QuenlarXing007Current");
    EXPECT_EQ(StoredKeys::xingKey(120), "QuenlarXing120Current");
    EXPECT_EQ(StoredKeys::scoreKey(5), "QuenlarScore005");
    EXPECT_EQ(StoredKeys::bestScoreKey(42), "QuenlarBestScore042");
    EXPECT_EQ(StoredKeys::scoreOverCountKey(9), "QuenlarScoreOverCount009");
    EXPECT_EQ(StoredKeys::overCountKey(9), "QuenlarOverCount9");
    EXPECT_EQ(StoredKeys::overCountKey(170), "QuenlarOverCount170");
}

// A generated level keeps its own keys, named by its map number: generated 121 and the tables'
// bonus level 121 never share one, and no designed level's key starts like a generated one's.
TEST_F(StoredKeysTest, GeneratedLevelsHaveKeysOfTheirOwn) {
    // The argument is the map number and the result is the id used as a level everywhere else. The
    // keys carry the map number again, 121 and not the id.
    const int gen121 = generatedLevelId(121), gen320 = generatedLevelId(320);
    EXPECT_EQ(StoredKeys::xingKey(gen121), "QuenlarGenXing121");
    EXPECT_EQ(StoredKeys::scoreKey(gen121), "QuenlarGenScore121");
    EXPECT_EQ(StoredKeys::bestScoreKey(gen320), "QuenlarGenBestScore320");
    EXPECT_EQ(StoredKeys::scoreOverCountKey(gen121), "QuenlarGenScoreOverCount121");
    EXPECT_EQ(StoredKeys::overCountKey(gen121), "QuenlarGenOverCount121");
    // rfind with position 0 can match only at the start of the string, so a result of 0 means the
    // key begins with the prefix.
    for (int level = 1; level <= 121; ++level)
        for (const std::string& key :
             {StoredKeys::xingKey(level), StoredKeys::scoreKey(level),
              StoredKeys::bestScoreKey(level), StoredKeys::scoreOverCountKey(level),
              StoredKeys::overCountKey(level)})
            EXPECT_NE(key.rfind("QuenlarGen", 0), 0u) << key;

    // Both levels with map number 121 get different values, so a shared key would let the later
    // write show up in the earlier level's reading.
    StoredKeys::setXing(121, 3);
    StoredKeys::setBestScore(121, 5000);
    StoredKeys::setXing(gen121, 1);
    StoredKeys::setBestScore(gen121, 700);
    // The current level is stored as the full id, so a generated level comes back as itself and
    // not as plain 320.
    StoredKeys::setCurrentLevel(gen320);
    engine::UserDefault::getInstance()->reload();
    EXPECT_EQ(StoredKeys::getXing(121, XingReader::UnlockTest), 3);
    EXPECT_EQ(StoredKeys::getBestScore(121), 5000);
    EXPECT_EQ(StoredKeys::getXing(gen121, XingReader::UnlockTest), 1);
    EXPECT_EQ(StoredKeys::getBestScore(gen121), 700);
    EXPECT_EQ(StoredKeys::getCurrentLevel(CurrentLevelReader::Dialog), gen320);
}

TEST_F(StoredKeysTest, DefaultsOfAFreshStore) {
    // One key has three defaults, chosen by the reader argument: -1, 0 and 1 for the same absent
    // value. A caller that passes another reader gets another answer on a fresh store.
    EXPECT_EQ(StoredKeys::getCurrentLevel(CurrentLevelReader::PlayScene), -1);
    EXPECT_EQ(StoredKeys::getCurrentLevel(CurrentLevelReader::Dialog), 0);
    EXPECT_EQ(StoredKeys::getCurrentLevel(CurrentLevelReader::TargetDialog), 1);
    // For UnlockTest an absent entry reads -1, which differs from a stored 0; StarDisplay gets 0,
    // a number of stars it can show.
    EXPECT_EQ(StoredKeys::getXing(1, XingReader::UnlockTest), -1);
    EXPECT_EQ(StoredKeys::getXing(1, XingReader::StarDisplay), 0);
    EXPECT_EQ(StoredKeys::getScore(3), 0);
    EXPECT_EQ(StoredKeys::getBestScore(3), 0);
    EXPECT_EQ(StoredKeys::getScoreOverCount(3), 0);
    EXPECT_EQ(StoredKeys::getOverCount(3), 0);
    EXPECT_EQ(StoredKeys::getOverCountVideo(), 0);
    EXPECT_EQ(StoredKeys::getDlgCount(), 0);
    EXPECT_EQ(StoredKeys::getPauseCount(), 0);
    EXPECT_EQ(StoredKeys::getPauseYaZhan(), 0);
    EXPECT_EQ(StoredKeys::getMoveTime(), 0);
    // The two switches are the settings here that default to 1, so sound and music are on until a
    // 0 is stored.
    EXPECT_EQ(StoredKeys::getSoundSwitch(), 1);
    EXPECT_EQ(StoredKeys::getMusicSwitch(), 1);
}

TEST_F(StoredKeysTest, WrittenValuesReachTheStoreUnderTheirNames) {
    StoredKeys::setCurrentLevel(12);
    StoredKeys::setXing(5, 2);
    StoredKeys::setScoreOverCount(5, 6);
    StoredKeys::setOverCount(5, 7);
    StoredKeys::setSoundSwitch(0);
    engine::UserDefault::getInstance()->reload();  // read back from the file
    auto* store = engine::UserDefault::getInstance();
    // Each fallback passed here differs from the expected value, so a key missing from the file
    // fails the check instead of passing by its default.
    EXPECT_EQ(store->getIntegerForKey("QuenlarCurrentLevel", 0), 12);
    EXPECT_EQ(store->getIntegerForKey("QuenlarXing005Current", -1), 2);
    EXPECT_EQ(store->getIntegerForKey("QuenlarScoreOverCount005", 0), 6);
    EXPECT_EQ(store->getIntegerForKey("QuenlarOverCount5", 0), 7);
    EXPECT_EQ(store->getIntegerForKey("QuenlirSound", 1), 0);
    // A stored value beats every reader's default; neighbours keep theirs.
    EXPECT_EQ(StoredKeys::getCurrentLevel(CurrentLevelReader::PlayScene), 12);
    EXPECT_EQ(StoredKeys::getCurrentLevel(CurrentLevelReader::TargetDialog), 12);
    EXPECT_EQ(StoredKeys::getXing(6, XingReader::UnlockTest), -1);
    EXPECT_EQ(StoredKeys::getMusicSwitch(), 1);
    // "QuenlarOverCount5" is a prefix of "QuenlarOverCount50", as this key is not padded. The 7
    // stored for level 5 must not be found for level 50.
    EXPECT_EQ(StoredKeys::getOverCount(50), 0);
}

TEST_F(StoredKeysTest, AValueThatIsNotANumberGivesItsDefaultAndTheRestIsKept) {
    dir.write(engine::UserDefault::kFileName,
              "quenlar-settings 1\nQuenlarCurrentLevel twelve\nQuenlirMusic 0\nend 2\n");
    // The capture has to exist before the first read below, since that read loads the file and
    // logs the complaint.
    engine::LogCapture log;
    EXPECT_EQ(StoredKeys::getCurrentLevel(CurrentLevelReader::TargetDialog), 1);
    EXPECT_EQ(StoredKeys::getMusicSwitch(), 0);
    EXPECT_TRUE(log.contains("line 2 is not KEY VALUE"));
    StoredKeys::setMusicSwitch(1);
    EXPECT_EQ(StoredKeys::getMusicSwitch(), 1);
}

// Stored extremes read within the range each use allows, so "level + 1", "count + 1" and the
// extra moves of many losses cannot overflow.
TEST_F(StoredKeysTest, StoredNumbersAreClampedToTheirUse) {
    // Entries sit at or near the limits of int or outside the range of their use. The closing 14
    // must match the number of entries, so adjust it when adding one.
    dir.write(engine::UserDefault::kFileName,
              "quenlar-settings 1\n"
              "QuenlarBestScore003 -5\n"
              "QuenlarCurrentLevel 2147483647\n"
              "QuenlarDlgCount 2147483647\n"
              "QuenlarMoveTime -9\n"
              "QuenlarOverCount3 2147483647\n"
              "QuenlarOverCountVideo -2147483648\n"
              "QuenlarPauseCount 2147483647\n"
              "QuenlarPauseYaZhan 5\n"
              "QuenlarScore003 2147483647\n"
              "QuenlarScoreOverCount003 2147483645\n"
              "QuenlarXing003Current 99\n"
              "QuenlarXing004Current -99\n"
              "QuenlirMusic 7\n"
              "QuenlirSound -7\n"
              "end 14\n");
    // Values are cut to the nearest bound, not replaced by the default: 99 stars read as 3, -99 as
    // -1, and a flag of 5 as 1. The losses entry is 2147483645 and still reads as kMaxCount, so
    // that cap lies no higher, which leaves room to add to it.
    const struct {
        const char* what;
        int read, expected;
    } cases[] = {
        {"level", StoredKeys::getCurrentLevel(CurrentLevelReader::Dialog),
         StoredKeys::kMaxCurrentLevel},
        {"stars above 3", StoredKeys::getXing(3, XingReader::StarDisplay), 3},
        {"stars below -1", StoredKeys::getXing(4, XingReader::UnlockTest), -1},
        {"score", StoredKeys::getScore(3), StoredKeys::kMaxScore},
        {"negative best", StoredKeys::getBestScore(3), 0},
        {"losses", StoredKeys::getScoreOverCount(3), StoredKeys::kMaxCount},
        {"loss count", StoredKeys::getOverCount(3), StoredKeys::kMaxCount},
        {"video losses", StoredKeys::getOverCountVideo(), 0},
        {"dialog count", StoredKeys::getDlgCount(), StoredKeys::kMaxCount},
        {"pause count", StoredKeys::getPauseCount(), StoredKeys::kMaxCount},
        {"pause flag", StoredKeys::getPauseYaZhan(), 1},
        {"timed flag", StoredKeys::getMoveTime(), 0},
        {"music switch", StoredKeys::getSoundSwitch(), 0},
        {"effects switch", StoredKeys::getMusicSwitch(), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read, c.expected) << c.what;
    // Defaults stay what each reader expects.
    EXPECT_EQ(StoredKeys::getXing(5, XingReader::UnlockTest), -1);
}

}  // namespace
