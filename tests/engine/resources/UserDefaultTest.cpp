// UserDefault: defaults, persistence across reloads, crash safety and corrupt stores.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/resources/ScratchDir.h"
#include "engine/resources/UserDefault.h"

using engine::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { UserDefault::resetForTests(); }
    void TearDown() override { UserDefault::resetForTests(); }
    UserDefault* ud() { return UserDefault::getInstance(); }
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().find("settings.txt.corrupt-") == 0)
                out.push_back(e.path().string());
        return out;
    }
    testutil::ScratchDir dir;
};

TEST_F(UserDefaultTest, ValuesSurviveAReload) {
    EXPECT_EQ(ud()->getIntegerForKey("QuenlarCurrentLevel", -1), -1);
    ud()->setIntegerForKey("QuenlarCurrentLevel", 7);
    ud()->setIntegerForKey("QuenlarXing007Current", 3);
    ud()->setIntegerForKey("Min", INT_MIN);
    ud()->setIntegerForKey("Max", INT_MAX);
    ud()->reload();
    EXPECT_EQ(ud()->getIntegerForKey("QuenlarCurrentLevel", -1), 7);
    EXPECT_EQ(ud()->getIntegerForKey("QuenlarXing007Current", -1), 3);
    EXPECT_EQ(ud()->getIntegerForKey("Min", 0), INT_MIN);
    EXPECT_EQ(ud()->getIntegerForKey("Max", 0), INT_MAX);
    EXPECT_EQ(ud()->getIntegerForKey("QuenlarScore007", 0), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings.txt.tmp")));
}

TEST_F(UserDefaultTest, CrashBetweenTempWriteAndRenameKeepsTheOldStore) {
    ud()->setIntegerForKey("QuenlarCurrentLevel", 4);
    ud()->setCrashBeforeRenameForTests(true);
    ud()->setIntegerForKey("QuenlarCurrentLevel", 5);
    ud()->setIntegerForKey("QuenlarDlgCount", 1);
    EXPECT_TRUE(std::filesystem::exists(dir.file("settings.txt.tmp")));

    UserDefault::resetForTests();  // the restart after the crash
    EXPECT_EQ(ud()->getIntegerForKey("QuenlarCurrentLevel", -1), 4);
    EXPECT_EQ(ud()->getIntegerForKey("QuenlarDlgCount", 0), 0);
    EXPECT_TRUE(asideFiles().empty());
    // The next write replaces the stale temp file and lands.
    ud()->setIntegerForKey("QuenlarDlgCount", 1);
    ud()->reload();
    EXPECT_EQ(ud()->getIntegerForKey("QuenlarDlgCount", 0), 1);
    EXPECT_EQ(ud()->getIntegerForKey("QuenlarCurrentLevel", -1), 4);
}

TEST_F(UserDefaultTest, BadStoresAreMovedAsideAndReadAsDefaults) {
    const std::string good = "quenlar-settings 1\nQuenlarCurrentLevel 9\nend 1\n";
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"truncated mid-line", good.substr(0, 30)},
        {"truncated at a line end", "quenlar-settings 1\nQuenlarCurrentLevel 9\n"},
        {"wrong header", "settings\nQuenlarCurrentLevel 9\nend 1\n"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"not a number", "quenlar-settings 1\nQuenlarCurrentLevel nine\nend 1\n"},
        {"out of range", "quenlar-settings 1\nQuenlarCurrentLevel 4294967296\nend 1\n"},
        {"count mismatch", "quenlar-settings 1\nQuenlarCurrentLevel 9\nend 2\n"},
        {"data after end", good + "Extra 1\n"},
        {"huge", std::string(5 * 1024 * 1024, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& f : asideFiles()) std::filesystem::remove(f);
        dir.write("settings.txt", c.bytes);
        UserDefault::resetForTests();
        engine::LogCapture logs;
        EXPECT_EQ(ud()->getIntegerForKey("QuenlarCurrentLevel", -1), -1);
        EXPECT_TRUE(logs.contains("corrupt"));
        auto aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(testutil::readText(aside[0]), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(dir.file("settings.txt")));
        // Writing after that starts a fresh store.
        ud()->setIntegerForKey("QuenlarCurrentLevel", 2);
        ud()->reload();
        EXPECT_EQ(ud()->getIntegerForKey("QuenlarCurrentLevel", -1), 2);
    }
}

TEST_F(UserDefaultTest, GoodHandWrittenStoreReads) {
    dir.write("settings.txt", "quenlar-settings 1\nQuenlirMusic 0\nQuenlirSound -3\nend 2\n");
    EXPECT_EQ(ud()->getIntegerForKey("QuenlirMusic", 1), 0);
    EXPECT_EQ(ud()->getIntegerForKey("QuenlirSound", 1), -3);
    EXPECT_TRUE(asideFiles().empty());
}

TEST_F(UserDefaultTest, InvalidKeysAreRefused) {
    engine::LogCapture logs;
    ud()->setIntegerForKey("two words", 1);
    ud()->setIntegerForKey("", 1);
    ud()->setIntegerForKey(std::string(300, 'k').c_str(), 1);
    EXPECT_TRUE(logs.contains("refusing key"));
    ud()->reload();
    EXPECT_EQ(ud()->getIntegerForKey("two words", 5), 5);
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings.txt")));
}

}  // namespace
