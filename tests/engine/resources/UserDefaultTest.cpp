// UserDefault: defaults, persistence across reloads, crash safety and flawed stores.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "engine/base/Log.h"
#include "engine/resources/ScratchDir.h"
#include "engine/resources/SettingsFormat.h"
#include "engine/resources/UserDefault.h"

using engine::UserDefault;

namespace {

// Each test starts and ends without a live UserDefault, so the next ud() call builds one that has
// to read the store from disk. The scratch directory is a member, so it exists before SetUp and is
// removed only after TearDown has dropped the instance.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { UserDefault::resetForTests(); }
    void TearDown() override { UserDefault::resetForTests(); }
    UserDefault* ud() { return UserDefault::getInstance(); }
    // Lists the originals set aside as damaged, matching the prefix at the very start of the file
    // name. Directory order is unspecified, so callers check the count before they use an entry.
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
    // Every default here differs from the value stored later, so a lost key cannot pass for a
    // saved one.
    EXPECT_EQ(ud()->getIntegerForKey("QuenlarCurrentLevel", -1), -1);
    ud()->setIntegerForKey("QuenlarCurrentLevel", 7);
    ud()->setIntegerForKey("QuenlarXing007Current", 3);
    ud()->setIntegerForKey("Min", INT_MIN);
    ud()->setIntegerForKey("Max", INT_MAX);
    // Nothing was flushed by hand, so reload has to save the pending changes before it drops them
    // and reads the file again.
    ud()->reload();
    EXPECT_EQ(ud()->getIntegerForKey("QuenlarCurrentLevel", -1), 7);
    EXPECT_EQ(ud()->getIntegerForKey("QuenlarXing007Current", -1), 3);
    EXPECT_EQ(ud()->getIntegerForKey("Min", 0), INT_MIN);
    EXPECT_EQ(ud()->getIntegerForKey("Max", 0), INT_MAX);
    // This key was never set, so the default must come back even though the store now holds other
    // values.
    EXPECT_EQ(ud()->getIntegerForKey("QuenlarScore007", 0), 0);
    // A finished save renames the temporary file over the store, so none may be left behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings.txt.tmp")));
}

TEST_F(UserDefaultTest, CrashBetweenTempWriteAndRenameKeepsTheOldStore) {
    ud()->setIntegerForKey("QuenlarCurrentLevel", 4);
    ud()->flush();
    // From here a flush writes the temporary file and stops before the rename, which leaves the
    // disk as a crash at that point would.
    ud()->setCrashBeforeRenameForTests(true);
    ud()->setIntegerForKey("QuenlarCurrentLevel", 5);
    ud()->setIntegerForKey("QuenlarDlgCount", 1);
    ud()->flush();
    EXPECT_TRUE(std::filesystem::exists(dir.file("settings.txt.tmp")));

    // The save further down completes, so the reset must clear the simulated crash as well as the
    // values in memory.
    UserDefault::resetForTests();  // the restart after the crash
    EXPECT_EQ(ud()->getIntegerForKey("QuenlarCurrentLevel", -1), 4);
    EXPECT_EQ(ud()->getIntegerForKey("QuenlarDlgCount", 0), 0);
    // A leftover temporary file is no sign of damage: the store itself is whole, so nothing is set
    // aside.
    EXPECT_TRUE(asideFiles().empty());
    // The next write replaces the stale temp file and lands.
    ud()->setIntegerForKey("QuenlarDlgCount", 1);
    ud()->reload();
    EXPECT_EQ(ud()->getIntegerForKey("QuenlarDlgCount", 0), 1);
    EXPECT_EQ(ud()->getIntegerForKey("QuenlarCurrentLevel", -1), 4);
}

// Every good line of a flawed store is kept; what was dropped is said once, and the original is
// kept aside before the repaired store replaces it.
TEST_F(UserDefaultTest, FlawedStoresKeepEveryGoodLine) {
    using Values = std::map<std::string, int>;
    // The header comes first, then one KEY VALUE line per setting, and the end line gives the
    // number of settings, here 2.
    const std::string good = "quenlar-settings 1\nQuenlarXing001Current 3\nQuenlirMusic 0\nend 2\n";
    const Values both = {{"QuenlarXing001Current", 3}, {"QuenlirMusic", 0}};
    std::string crlf;
    for (char c : good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // A NUL in a literal would end the string early, so the text carries an @ that is swapped
    // afterwards. The text passed in must contain one.
    auto withNul = [](std::string s) {
        s[s.find('@')] = '\0';
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
        Values kept;
        // Counts setting lines thrown away; a missing header, a missing end line or a wrong count
        // drops none. The binary case is ten bytes that split at two newlines into three
        // unreadable lines, hence 3. A last line without its newline is dropped even if it parses,
        // since 12 may be the start of 1234.
        int dropped;          // -1: the store is no flaw and is left as it is
        const char* printed;  // the flaw the warning names
    } cases[] = {
        {"as the store writes it", good, both, -1, ""},
        {"CRLF line ends", crlf, both, -1, ""},
        {"blank lines and trailing spaces",
         "quenlar-settings 1\n\nQuenlarXing001Current 3  \n \t\nQuenlirMusic 0\nend 2\n\n", both,
         -1, ""},
        {"wrong end count", "quenlar-settings 1\nQuenlarXing001Current 3\nQuenlirMusic 0\nend 5\n",
         both, 0, "the end line counts 5 values, the file holds 2"},
        {"no end line", "quenlar-settings 1\nQuenlarXing001Current 3\nQuenlirMusic 0\n", both, 0,
         "no end line"},
        {"duplicate key",
         "quenlar-settings 1\nQuenlarXing001Current 1\nQuenlarXing001Current 3\nQuenlirMusic "
         "0\nend 2\n",
         both, 1, "line 3 repeats QuenlarXing001Current"},
        {"a garbage line",
         "quenlar-settings 1\nQuenlarXing001Current 3\nthis is not a setting\nQuenlirMusic "
         "0\nend 2\n",
         both, 1, "line 3 is not KEY VALUE"},
        {"truncated mid-line (1234 cut to 12)",
         "quenlar-settings 1\nQuenlarXing001Current 3\nQuenlarScore001 12",
         {{"QuenlarXing001Current", 3}},
         1,
         "the last line is cut short"},
        {"empty", "", {}, 0, "the file is empty"},
        {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\0", 10), {}, 3, "line 1 is not KEY VALUE"},
        {"no header", "QuenlarXing001Current 3\nQuenlirMusic 0\nend 2\n", both, 0,
         "no header line"},
        {"a value out of range",
         "quenlar-settings 1\nQuenlarXing001Current 3\nQuenlarScore001 4294967296\nQuenlirMusic "
         "0\nend 3\n",
         both, 1, "line 3 is not KEY VALUE"},
        {"a NUL inside a key",
         withNul("quenlar-settings 1\nQuenlarXing001Current 3\nQuen@lirMusic 0\nend 2\n"),
         {{"QuenlarXing001Current", 3}},
         1,
         "line 3 is not KEY VALUE"},
        {"values after the end line",
         good + "QuenlarScore001 7\n",
         {{"QuenlarXing001Current", 3}, {"QuenlirMusic", 0}, {"QuenlarScore001", 7}},
         0,
         "values after the end line"},
    };
    const std::string store = dir.file("settings.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Originals kept by earlier rows would break the check for exactly one below.
        for (const auto& f : asideFiles()) std::filesystem::remove(f);
        dir.write("settings.txt", c.bytes);
        // The instance from the previous row must go, or open would not look at the bytes just
        // written.
        UserDefault::resetForTests();
        // The warning is printed while the store opens, so the capture has to start first.
        testing::internal::CaptureStderr();
        ud()->open();
        const std::string printed = testing::internal::GetCapturedStderr();

        // No row stores -7, so getting it back means the key was lost.
        for (const auto& [key, value] : c.kept)
            EXPECT_EQ(ud()->getIntegerForKey(key.c_str(), -7), value) << key;
        // Checked for every row, because this key must also be absent where its line was dropped:
        // the truncated row must give -7, not 12.
        EXPECT_EQ(ud()->getIntegerForKey("QuenlarScore001", -7),
                  c.kept.count("QuenlarScore001") ? c.kept.at("QuenlarScore001") : -7);
        EXPECT_TRUE(ud()->isSaving());
        const auto aside = asideFiles();
        // A store without a flaw is not rewritten on opening, so even its CRLF ends and blank
        // lines stay byte for byte.
        if (c.dropped < 0) {
            EXPECT_EQ(printed, "");
            EXPECT_TRUE(aside.empty());
            EXPECT_EQ(testutil::readText(store), c.bytes);
            continue;
        }
        // The name of the kept original is not known in advance, so it is taken from the
        // directory. The "?" keeps this comparison from indexing an empty list, as the size is
        // asserted only afterwards.
        EXPECT_EQ(printed, "quenlar: warning: settings store " + store + " was damaged (" +
                               c.printed + "): " + std::to_string(c.dropped) +
                               " line(s) dropped, " + std::to_string(c.kept.size()) +
                               " value(s) kept; the original is kept as " +
                               (aside.empty() ? "?" : aside[0]) + "\n");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(testutil::readText(aside[0]), c.bytes);
        // The repaired store holds exactly the kept values and reads back with no complaint.
        engine::SettingsRead repaired = engine::readSettingsText(testutil::readText(store));
        EXPECT_FALSE(repaired.damaged()) << repaired.firstFlaw;
        // Both sides are compared as maps, so the order of the lines in the repaired file does not
        // matter.
        EXPECT_EQ(Values(repaired.values.begin(), repaired.values.end()), c.kept);
    }
}

// A store that is a link to a file elsewhere is read through it and said once; repaired, the kept
// original holds the bytes read (not a second link to that file), the file the link named is left
// as it was, and the repaired store is a file of its own that reopens without a word.
TEST_F(UserDefaultTest, AStoreThatIsALinkIsSaidOnceAndItsOriginalKeptAsACopy) {
    // The target lies beside the scratch directory, not in it, so it can be deleted on its own
    // later.
    const std::string outside = dir.path() + "-elsewhere";
    std::filesystem::create_directory(outside);
    const std::string target = outside + "/settings.txt";
    const std::string flawed = "quenlar-settings 1\nQuenlarXing001Current 3\njunk\nend 1\n";
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // store is opened.
    std::ofstream(target, std::ios::binary) << flawed;
    const std::string store = dir.file("settings.txt");
    std::filesystem::create_symlink(target, store);
    testing::internal::CaptureStderr();
    ud()->open();
    const std::string printed = testing::internal::GetCapturedStderr();
    const auto aside = asideFiles();
    // The checks below index the first entry, so the test stops here if it is missing.
    ASSERT_EQ(aside.size(), 1u) << printed;
    EXPECT_EQ(printed, "quenlar: warning: settings store " + store + " is a link to " + target +
                           ": read through it; a save puts a file of its own in its place\n"
                           "quenlar: warning: settings store " +
                           store +
                           " was damaged (line 3 is not KEY VALUE): 1 line(s) dropped, 1 "
                           "value(s) kept; the original is kept as " +
                           aside[0] + "\n");
    EXPECT_FALSE(std::filesystem::is_symlink(aside[0]));
    EXPECT_EQ(testutil::readText(target), flawed);
    std::filesystem::remove_all(outside);  // the copy must not depend on it
    EXPECT_EQ(testutil::readText(aside[0]), flawed);
    // The rename replaces the link itself, not the file it points to, so the store is now a
    // regular file.
    EXPECT_FALSE(std::filesystem::is_symlink(store));
    EXPECT_EQ(testutil::readText(store), "quenlar-settings 1\nQuenlarXing001Current 3\nend 1\n");

    UserDefault::resetForTests();
    testing::internal::CaptureStderr();
    // There is no call to open here: the first read opens the store. Both earlier warnings must be
    // gone, since the store is now neither a link nor damaged.
    EXPECT_EQ(ud()->getIntegerForKey("QuenlarXing001Current", -1), 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(UserDefaultTest, AStoreThatCannotBeReadIsNeverOverwritten) {
    // Each row puts something at the store's path that must not be read as settings. Opening a
    // pipe without a writer can block and /dev/zero has no end, so the kind of file has to be
    // checked before its contents are read. The last row is 5 << 20 = 5242880 bytes, above the
    // limit of 4194304.
    struct Case {
        const char* what;
        // Runs inside the test and captures the fixture by reference, so it builds its obstacle in
        // the current scratch directory.
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"a directory", [&] { std::filesystem::create_directory(dir.file("settings.txt")); },
         "not a regular file"},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(dir.file("settings.txt").c_str(), 0600), 0); },
         "not a regular file"},
        {"a link to a device",
         [&] { std::filesystem::create_symlink("/dev/zero", dir.file("settings.txt")); },
         "not a regular file"},
        {"larger than 4 MiB", [&] { dir.write("settings.txt", std::string(5 << 20, 'x')); },
         "larger than 4194304 bytes"},
    };
    // The large store comes last: it is looked at after the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes a directory as well as a file, and for a link only the link, so /dev/zero is not
        // touched. On the first pass there is nothing to remove, which is no error.
        std::filesystem::remove_all(dir.file("settings.txt"));
        c.make();
        UserDefault::resetForTests();
        testing::internal::CaptureStderr();
        ud()->open();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("quenlar: warning: progress will not be saved: ") +
                      dir.file("settings.txt") + ": " + c.reason + "\n");
        EXPECT_FALSE(ud()->isSaving());
        // With saving off, a change still takes effect for this run, but flush must not start a
        // temporary file or move the obstacle aside.
        ud()->setIntegerForKey("QuenlarCurrentLevel", 2);
        ud()->flush();
        EXPECT_EQ(ud()->getIntegerForKey("QuenlarCurrentLevel", -1), 2);  // in memory
        EXPECT_FALSE(std::filesystem::exists(dir.file("settings.txt.tmp")));
        EXPECT_TRUE(asideFiles().empty());
    }
    // The size is unchanged after the set and the flush, so the refused store was neither cut nor
    // replaced.
    EXPECT_EQ(std::filesystem::file_size(dir.file("settings.txt")), 5u << 20);
}

TEST_F(UserDefaultTest, ADataDirectoryThatCannotBeWrittenIsSaidOnceAndPlayGoesOn) {
    // A regular file stands where the data directory should be, so no store can be created beneath
    // it.
    dir.write("plain-file", "x");
    ::setenv("QUENLAR_DATA_DIR", dir.file("plain-file").c_str(), 1);
    // The variable is changed before the reset, so the next instance is the first to see the new
    // path. It is set back to the scratch directory at the end.
    UserDefault::resetForTests();
    testing::internal::CaptureStderr();
    ud()->open();
    ud()->setIntegerForKey("QuenlarCurrentLevel", 3);
    ud()->flush();
    // Opening, changing and flushing all meet the same obstacle, yet the text must match exactly
    // one warning.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "quenlar: warning: progress will not be saved: " + dir.file("plain-file") +
                  ": not a directory\n");
    EXPECT_EQ(ud()->getIntegerForKey("QuenlarCurrentLevel", -1), 3);
    EXPECT_FALSE(ud()->isSaving());
    ::setenv("QUENLAR_DATA_DIR", dir.path().c_str(), 1);
}

TEST_F(UserDefaultTest, ADirectoryWithoutWritePermissionIsNotUsed) {
    // Permission bits do not stop root, so the directory would count as writable and the test
    // could not hold.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any directory";
    const std::string locked = dir.file("locked");
    std::filesystem::create_directory(locked);
    ::chmod(locked.c_str(), 0500);
    ::setenv("QUENLAR_DATA_DIR", locked.c_str(), 1);
    UserDefault::resetForTests();
    testing::internal::CaptureStderr();
    // Asking whether saving works is enough to open the store, so the warning falls inside the
    // capture.
    EXPECT_FALSE(ud()->isSaving());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "quenlar: warning: progress will not be saved: " + locked + ": Permission denied\n");
    ::chmod(locked.c_str(), 0700);
    ::setenv("QUENLAR_DATA_DIR", dir.path().c_str(), 1);
}

TEST_F(UserDefaultTest, GoodHandWrittenStoreReads) {
    dir.write("settings.txt", "quenlar-settings 1\nQuenlirMusic 0\nQuenlirSound -3\nend 2\n");
    // The defaults are 1, so a stored 0 or a negative number cannot be mistaken for a missing key.
    EXPECT_EQ(ud()->getIntegerForKey("QuenlirMusic", 1), 0);
    EXPECT_EQ(ud()->getIntegerForKey("QuenlirSound", 1), -3);
    EXPECT_TRUE(asideFiles().empty());
}

TEST_F(UserDefaultTest, InvalidKeysAreRefused) {
    // "end" and the header word would read back as the format's own lines and damage the store.
    const std::string bad[] = {
        "two words", "",       std::string(300, 'k'), "end", "quenlar-settings", "line\nbreak",
        "tab\tkey",  "del\x7f"};
    for (const std::string& key : bad) {
        SCOPED_TRACE(key);
        // A new capture for each key, so each refusal must log its own message and cannot pass on
        // an earlier one.
        engine::LogCapture logs;
        ud()->setIntegerForKey(key.c_str(), 7);
        EXPECT_TRUE(logs.contains("refusing key"));
    }
    // Refused keys leave nothing to save, so flush must not even create the store.
    ud()->flush();
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings.txt")));
    // A valid key after the refusals shows that saving still works and that the file it writes
    // reads back.
    ud()->setIntegerForKey("kept", 1);
    ud()->flush();
    ud()->reload();
    engine::LogCapture logs;
    EXPECT_EQ(ud()->getIntegerForKey("kept", 0), 1);
    // The default 5 comes back and not the refused 7, so the key reached neither the file nor the
    // values.
    EXPECT_EQ(ud()->getIntegerForKey("end", 5), 5);
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_FALSE(logs.contains("damaged"));
}

TEST_F(UserDefaultTest, APlantedLinkAtTheTemporaryFileIsNotFollowed) {
    dir.write("victim", "keep me");
    // The link sits at the path each save uses for its temporary file. Writing through it would
    // overwrite the victim's text.
    std::filesystem::create_symlink(dir.file("victim"), dir.file("settings.txt.tmp"));
    ud()->setIntegerForKey("QuenlarCurrentLevel", 4);
    ud()->flush();
    EXPECT_EQ(testutil::readText(dir.file("victim")), "keep me");
    // The status is taken from the link itself. A plain exists would follow it and report a
    // dangling link as absent.
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::symlink_status(dir.file("settings.txt.tmp"))));
    ud()->reload();
    EXPECT_EQ(ud()->getIntegerForKey("QuenlarCurrentLevel", -1), 4);
}

// Others who can write to the directory could swap the store, so such a directory is turned down
// and values stay in memory.
TEST_F(UserDefaultTest, ADataDirectoryOthersControlIsNotUsed) {
    const struct {
        const char* what;
        mode_t mode;
        // When set, the directory is given to another user. Its mode stays 0700, so ownership
        // alone must cause the refusal.
        bool otherOwner;
        const char* reason;
    } cases[] = {
        {"writable by everyone", 0777, false, "writable by other users"},
        {"writable by the group", 0770, false, "writable by other users"},
        {"owned by someone else", 0700, true, "owned by another user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.otherOwner && ::geteuid() != 0) continue;  // only root can give a directory away
        // The mode makes the name unique, in decimal: 0777 gives shared-511 and 0770 gives
        // shared-504. The mode is then set with chmod, since the umask may take bits away when a
        // directory is created.
        const std::string shared = dir.file(std::string("shared-") + std::to_string(c.mode));
        std::filesystem::create_directory(shared);
        ::chmod(shared.c_str(), c.mode);
        if (c.otherOwner) {
            ASSERT_EQ(::chown(shared.c_str(), 65534, 65534), 0);
        }
        ::setenv("QUENLAR_DATA_DIR", shared.c_str(), 1);
        UserDefault::resetForTests();
        testing::internal::CaptureStderr();
        // The first change opens the store, so the refusal is printed inside the capture.
        ud()->setIntegerForKey("QuenlarCurrentLevel", 3);
        ud()->flush();
        EXPECT_EQ(
            testing::internal::GetCapturedStderr(),
            "quenlar: warning: progress will not be saved: " + shared + ": " + c.reason + "\n");
        EXPECT_FALSE(std::filesystem::exists(shared + "/settings.txt"));
        EXPECT_EQ(ud()->getIntegerForKey("QuenlarCurrentLevel", -1), 3);  // in memory
    }
    ::setenv("QUENLAR_DATA_DIR", dir.path().c_str(), 1);
}

}  // namespace
