// UserDefault writes: one write per frame of changes, at once on going to the background, and a
// store that a kill at any moment leaves whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/resources/ScratchDir.h"
#include "engine/resources/UserDefault.h"

using engine::SettingsStorage;
using engine::UserDefault;

namespace {

// Keeps the text in memory and counts what UserDefault asks of it.
class CountingStorage : public SettingsStorage {
public:
    // Lives outside the storage, because UserDefault takes ownership of that. The test can then
    // read the counts and switch failure on while the storage is in use.
    struct Record {
        int replaces = 0;
        bool failReplace = false;
        std::string text;
    };
    explicit CountingStorage(Record& record) : record_(record) {}
    std::string name() const override { return "counting"; }
    std::string cannotSave() override { return ""; }
    // An empty record reads as a store that does not exist yet, so each test begins like a first
    // start.
    Read read(std::string& text, std::string&) override {
        if (record_.text.empty()) return Read::Missing;
        text = record_.text;
        return Read::Ok;
    }
    bool replace(const std::string& text, std::string& why) override {
        // Counted before the failure check, so the number covers attempts and not just successful
        // writes.
        ++record_.replaces;
        // A failed replace leaves the old text in place, as a failed save to disk must.
        if (record_.failReplace) {
            why = "disk full";
            return false;
        }
        record_.text = text;
        return true;
    }
    bool keepAside(const std::string&, std::string& where, std::string&) override {
        where = "aside";
        return true;
    }

private:
    // The record must outlive this object.
    Record& record_;
};

// Has no behaviour of its own; it is there because the runner needs an application to launch
// before it can enter the background.
class NoApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class UserDefaultWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserDefault::resetForTests();
        // The storage is swapped on a fresh instance, so no test here touches a settings file.
        ud()->setStorage(std::make_unique<CountingStorage>(record));
    }
    // The reset drops the storage while the record it refers to still exists, since members are
    // destroyed after TearDown.
    void TearDown() override { UserDefault::resetForTests(); }
    UserDefault* ud() { return UserDefault::getInstance(); }
    CountingStorage::Record record;
    engine::HeadlessRunner runner;
};

TEST_F(UserDefaultWritesTest, TheChangesOfOneFrameAreOneWriteAtItsEnd) {
    runner.step();
    EXPECT_EQ(record.replaces, 0);  // a frame without changes writes nothing
    // Five changes to one key, 100 to 500, must collapse into the last value, so the text below
    // holds 500 once.
    for (int i = 1; i <= 5; ++i) ud()->setIntegerForKey("QuenlarScore001", i * 100);
    ud()->setIntegerForKey("QuenlarXing001Current", 3);
    EXPECT_EQ(record.replaces, 0);
    runner.step();
    EXPECT_EQ(record.replaces, 1);
    EXPECT_EQ(record.text,
              "quenlar-settings 1\nQuenlarScore001 500\nQuenlarXing001Current 3\nend 2\n");
    // Setting the value already held must not mark the store as changed, so the two frames that
    // follow write nothing.
    ud()->setIntegerForKey("QuenlarXing001Current", 3);  // no change
    runner.step();
    runner.step();
    EXPECT_EQ(record.replaces, 1);
}

TEST_F(UserDefaultWritesTest, GoingToTheBackgroundWritesAtOnce) {
    NoApp app;
    runner.launch(app);
    ud()->setIntegerForKey("QuenlarCurrentLevel", 9);
    runner.enterBackground();
    // No frame has ended since the change, so this one write can only come from entering the
    // background.
    EXPECT_EQ(record.replaces, 1);
    EXPECT_NE(record.text.find("QuenlarCurrentLevel 9\n"), std::string::npos);
}

TEST_F(UserDefaultWritesTest, AFailedWriteIsTriedAgainWithTheNextChangeNotEveryFrame) {
    record.failReplace = true;
    ud()->setIntegerForKey("QuenlarCurrentLevel", 2);
    testing::internal::CaptureStderr();
    // Ten frames pass after one change, but only the first tries to write. The second attempt
    // comes with the change to 3, which makes the count 2.
    for (int i = 0; i < 10; ++i) runner.step();
    ud()->setIntegerForKey("QuenlarCurrentLevel", 3);
    runner.step();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(record.replaces, 2);
    // Two writes failed, but the warning is printed for the first only.
    EXPECT_EQ(printed, "quenlar: warning: progress was not saved: counting: disk full\n");
    EXPECT_TRUE(ud()->hasUnsavedChanges());
    record.failReplace = false;
    // An explicit flush tries again without a new change, because the failed values still count as
    // unsaved.
    ud()->flush();
    EXPECT_EQ(record.replaces, 3);
    EXPECT_FALSE(ud()->hasUnsavedChanges());
    EXPECT_NE(record.text.find("QuenlarCurrentLevel 3\n"), std::string::npos);
}

// The store file as the child left it: the values, or the reason it is not a whole state.
struct Snapshot {
    // Stays 0 after reading if no write has landed yet.
    int counter = -1;
    std::string fault;
};

// The child sets all of these to the same number as Counter in each frame, so a mix of two writes
// shows as a mismatch.
constexpr const char* kKeys[] = {"QuenlarCurrentLevel", "QuenlarScore001", "QuenlarXing001Current",
                                 "QuenlirMusic", "QuenlirSound"};

Snapshot readBack(const std::string& dir) {
    Snapshot s;
    // In place before the store is opened, so a complaint about damage is caught and becomes the
    // fault.
    engine::LogCapture logs;
    UserDefault::resetForTests();
    UserDefault* ud = UserDefault::getInstance();
    s.counter = ud->getIntegerForKey("Counter", 0);
    // With Counter at 5 each key must be 5. With Counter at 0 nothing was saved, so each key must
    // be absent and give -1.
    for (const char* key : kKeys)
        if (ud->getIntegerForKey(key, -1) != (s.counter == 0 ? -1 : s.counter))
            s.fault = std::string(key) + " is not from the same write as Counter";
    if (!logs.lines().empty()) s.fault = logs.lines().front();
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos)
            s.fault = "set aside: " + e.path().string();
    return s;
}

// The child: frames of six changes each, reporting every frame whose write has returned.
[[noreturn]] void writeForever(int ackFd) {
    UserDefault::resetForTests();
    UserDefault* ud = UserDefault::getInstance();
    // Continues from the number the previous child left, so the counter rises across trials.
    for (int n = ud->getIntegerForKey("Counter", 0) + 1;; ++n) {
        for (const char* key : kKeys) ud->setIntegerForKey(key, n);
        ud->setIntegerForKey("Counter", n);
        ud->endFrame();
        // Sent only after endFrame has returned, so a number in the pipe means that its write was
        // finished. A write this small goes into a pipe whole, so the parent does not see half a
        // number.
        if (::write(ackFd, &n, sizeof n) != sizeof n) ::_exit(3);
    }
}

TEST(UserDefaultKill, AKillAtAnyMomentLeavesAWholeEarlierStore) {
    testutil::ScratchDir dir;
    // The fixed seed gives the same sequence of delays on each run, though where the kill lands
    // still depends on timing.
    std::mt19937 random(13);
    int last = 0;
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            writeForever(fds[1]);
        }
        ::close(fds[1]);
        // Waits from 0 to just under 20 ms, so kills fall during start-up as well as in the middle
        // of writes.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // Starts from the previous trial, since a child killed before its first report must still
        // leave that state. The loop ends when the pipe does, which needs the parent's own write
        // end closed first.
        int acked = last, n = 0;
        while (::read(fds[0], &n, sizeof n) == sizeof n) acked = n;
        ::close(fds[0]);

        const Snapshot s = readBack(dir.path());
        ASSERT_EQ(s.fault, "");
        // Every acknowledged frame is in the store; the one being written may be too.
        ASSERT_GE(s.counter, acked);
        // If 42 was the last number reported, the kill may have come before or after the rename
        // for 43, so 42 and 43 are both right.
        ASSERT_LE(s.counter, acked + 1);
        last = s.counter;
    }
    // Guards against a run in which no child ever saved, where the checks above would pass on an
    // empty store.
    EXPECT_GT(last, 0);
    UserDefault::resetForTests();
}

// Under a file-size limit (ulimit -f) a store that outgrows it is a failed write, as on a full
// disk: the process is not ended by SIGXFSZ, one warning says so, and the last whole store stays.
TEST(UserDefaultFileSizeLimit, AWritePastTheLimitFailsAsOnAFullDisk) {
    testutil::ScratchDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child's warnings go to a file the parent can read afterwards. This is done before
        // the limit is set.
        if (!std::freopen(dir.file("stderr.txt").c_str(), "w", stderr)) ::_exit(4);
        UserDefault::resetForTests();
        UserDefault* ud = UserDefault::getInstance();
        ud->setIntegerForKey("QuenlarCurrentLevel", 3);
        // Saved before the limit applies; this is the whole store that must survive.
        ud->flush();
        const struct rlimit limit = {1024, 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(5);
        char key[32];
        // Each line, such as "QuenlarBestScore001 1000", takes 25 bytes with its newline, so 120
        // of them need 3000 bytes against a limit of 1024.
        for (int level = 1; level <= 120; ++level) {
            std::snprintf(key, sizeof key, "QuenlarBestScore%03d", level);
            ud->setIntegerForKey(key, 1000);
        }
        ud->flush();
        std::fflush(stderr);
        ::_exit(ud->hasUnsavedChanges() ? 0 : 3);  // no exit flush
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    // Each other code names a step: 3 means the save was taken as done, 4 that stderr could not be
    // redirected, 5 that the limit could not be set.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string store = dir.file("settings.txt");
    EXPECT_EQ(testutil::readText(dir.file("stderr.txt")),
              "quenlar: warning: progress was not saved: " + store + ": " + store +
                  ".tmp: File too large\n");
    EXPECT_EQ(testutil::readText(store), "quenlar-settings 1\nQuenlarCurrentLevel 3\nend 1\n");
    // Unlike a crash, a failed write has the chance to remove its partial temporary file.
    EXPECT_FALSE(std::filesystem::exists(store + ".tmp"));
}

TEST(UserDefaultExit, ANormalExitWritesTheLastChanges) {
    testutil::ScratchDir dir;
    // Done before the fork so that the child does not inherit an instance from an earlier test.
    UserDefault::resetForTests();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserDefault::getInstance()->setIntegerForKey("QuenlarXing002Current", 2);
        std::exit(0);  // no frame ends, no flush: only the exit path writes
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The parent needs a fresh instance here to read what the child left on disk.
    UserDefault::resetForTests();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("QuenlarXing002Current", -1), 2);
    UserDefault::resetForTests();
}

}  // namespace
