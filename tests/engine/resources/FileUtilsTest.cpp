// FileUtils: search paths, reads and the writable data directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/resources/FileUtils.h"
#include "engine/resources/ScratchDir.h"

using engine::FileUtils;

namespace {

// Checks how the FileUtils singleton finds, reads and remembers files along its search paths, and
// which directory it picks for writable data. The fixture builds folders a and b in a scratch
// directory; both hold a one.txt with different text, so the text read shows which path won.
// Search paths belong to the shared singleton, so the fixture saves them before each test and
// restores them afterwards.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = fu->getSearchPaths();
        std::filesystem::create_directories(dir.file("a/sub"));
        std::filesystem::create_directories(dir.file("b"));
        dir.write("a/one.txt", "from a");
        dir.write("b/one.txt", "from b");
        dir.write("b/two.txt", "two");
        // The length is given because the data starts with a zero byte, where a plain C string
        // would end.
        dir.write("a/sub/three.bin", std::string("\0\1\2", 3));
    }
    void TearDown() override { fu->setSearchPaths(saved_); }
    FileUtils* fu = FileUtils::getInstance();
    testutil::ScratchDir dir;
    std::vector<std::string> saved_;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    fu->setSearchPaths({dir.file("a"), dir.file("b")});
    // Both folders have one.txt and the first path listed wins; two.txt exists only in b, so the
    // search has to go on past a.
    EXPECT_EQ(fu->fullPathForFilename("one.txt"), dir.file("a/one.txt"));
    EXPECT_EQ(fu->fullPathForFilename("two.txt"), dir.file("b/two.txt"));
    EXPECT_EQ(fu->getStringFromFile("one.txt"), "from a");
    EXPECT_EQ(fu->getDataFromFile("sub/three.bin"), (std::vector<std::uint8_t>{0, 1, 2}));
    EXPECT_TRUE(fu->isFileExist("two.txt"));
    // A directory is not a file.
    EXPECT_FALSE(fu->isFileExist("sub"));
}

TEST_F(FileUtilsTest, MissingFilesGiveEmptyResults) {
    fu->setSearchPaths({dir.file("a")});
    EXPECT_EQ(fu->fullPathForFilename("nope.png"), "");
    EXPECT_EQ(fu->fullPathForFilename(""), "");
    EXPECT_TRUE(fu->getDataFromFile("nope.png").empty());
    EXPECT_EQ(fu->getStringFromFile("nope.png"), "");
    EXPECT_FALSE(fu->isFileExist(dir.file("b/nope.txt")));
}

TEST_F(FileUtilsTest, AbsolutePathsPassThrough) {
    // With no search paths set, only the absolute path itself can lead to the file.
    fu->setSearchPaths({});
    EXPECT_EQ(fu->fullPathForFilename(dir.file("b/two.txt")), dir.file("b/two.txt"));
}

TEST_F(FileUtilsTest, RelativeSearchPathResolvesAgainstCurrentDirectory) {
    char old[4096];
    ASSERT_NE(::getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    fu->setSearchPaths({"b"});
    // The lookup has to happen while the working directory is the scratch directory. Its result is
    // absolute, so it still holds after the change back.
    std::string full = fu->fullPathForFilename("two.txt");
    // The working directory belongs to the whole process, so it is restored before the result is
    // checked.
    ASSERT_EQ(::chdir(old), 0);
    EXPECT_EQ(full, dir.file("b/two.txt"));
}

TEST_F(FileUtilsTest, RelativeSearchPathFallsBackToTheExecutableDirectory) {
    // On Linux this link points to the running program's own file.
    std::string exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    std::string rel = std::filesystem::relative(dir.file("b"), exeDir).string();
    char old[4096];
    ASSERT_NE(::getcwd(old, sizeof old), nullptr);
    // A deep working directory, so the relative path does not also resolve from there.
    std::string deep = dir.file("a/sub/d/e/f/g/h/i/j");
    std::filesystem::create_directories(deep);
    ASSERT_EQ(::chdir(deep.c_str()), 0);
    // Guards the test itself: if the path also resolved from here, the lookup would succeed
    // without ever using the executable's directory.
    ASSERT_FALSE(std::filesystem::exists(rel + "/two.txt"));
    fu->setSearchPaths({rel});
    std::string full = fu->fullPathForFilename("two.txt");
    ASSERT_EQ(::chdir(old), 0);
    EXPECT_EQ(full, dir.file("b/two.txt"));
}

// A found path is trusted without a disk check until the search paths change; a read of a file
// that went away looks along the search paths again.
TEST_F(FileUtilsTest, CachedPathStandsUntilTheSearchPathsChange) {
    fu->setSearchPaths({dir.file("a"), dir.file("b")});
    EXPECT_EQ(fu->fullPathForFilename("one.txt"), dir.file("a/one.txt"));
    // Deletes the file without FileUtils knowing, so the next lookup still returns the remembered
    // path.
    std::filesystem::remove(dir.file("a/one.txt"));
    EXPECT_EQ(fu->fullPathForFilename("one.txt"), dir.file("a/one.txt"));
    // The read fails at the remembered path, searches again and finds b's copy. It also updates
    // the remembered path, as the next lookup shows.
    EXPECT_EQ(fu->getStringFromFile("one.txt"), "from b");
    EXPECT_EQ(fu->fullPathForFilename("one.txt"), dir.file("b/one.txt"));

    dir.write("a/one.txt", "from a again");
    // The added folder has no one.txt, but adding it counts as a change of paths. The remembered
    // b/one.txt is dropped and a, first in the list, wins again.
    fu->addSearchPath(dir.file("a/sub"));
    EXPECT_EQ(fu->fullPathForFilename("one.txt"), dir.file("a/one.txt"));
    std::filesystem::remove(dir.file("b/two.txt"));
    fu->setSearchPaths({dir.file("b"), dir.file("a")});
    EXPECT_EQ(fu->fullPathForFilename("two.txt"), "");
    // The new order puts b first, so its copy wins although a/one.txt exists too.
    EXPECT_EQ(fu->fullPathForFilename("one.txt"), dir.file("b/one.txt"));
}

TEST_F(FileUtilsTest, WritablePathFollowsOverrideThenEnvironment) {
    std::string nested = dir.file("data/quenlar");
    ::setenv("QUENLAR_DATA_DIR", nested.c_str(), 1);
    // Neither data nor data/quenlar exists yet: the call creates them and returns the path with a
    // slash at the end.
    EXPECT_EQ(fu->getWritablePath(), nested + "/");
    struct stat st;
    ASSERT_EQ(::stat(nested.c_str(), &st), 0);
    // The mask keeps only the permission bits; 0700 gives access to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // The command line's --data-dir wins over the environment.
    fu->setWritablePath(dir.file("opt"));
    EXPECT_EQ(fu->getWritablePath(), dir.file("opt") + "/");
    ::unsetenv("QUENLAR_DATA_DIR");
    EXPECT_EQ(fu->getWritablePath(), dir.file("opt") + "/");

    fu->setWritablePath("");
    // Copied into a string, because the pointer from getenv may no longer hold the old value after
    // setenv.
    std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    ::setenv("XDG_DATA_HOME", dir.file("xdg").c_str(), 1);
    // With neither the override nor QUENLAR_DATA_DIR in force, XDG_DATA_HOME decides, and quenlar/
    // is added to it.
    EXPECT_EQ(fu->getWritablePath(), dir.file("xdg/quenlar/"));
    if (oldXdg.empty())
        ::unsetenv("XDG_DATA_HOME");
    else
        ::setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    ::setenv("QUENLAR_DATA_DIR", dir.path().c_str(), 1);
}

TEST_F(FileUtilsTest, MadeDataDirectoriesAreTheOwnersAloneWhateverTheUmask) {
    // A umask of 0 takes no permission bits away, so the directories are private only if FileUtils
    // asks for that itself.
    const mode_t saved = ::umask(0);
    ::setenv("QUENLAR_DATA_DIR", dir.file("x/.local/share/quenlar").c_str(), 1);
    // Called for its side effect of creating the directories, while the umask is still 0.
    fu->getWritablePath();
    ::umask(saved);
    // Checks every level that was created, since a parent made with wider permissions would go
    // unnoticed if only the last one were tested.
    for (const char* made : {"x", "x/.local", "x/.local/share", "x/.local/share/quenlar"}) {
        struct stat st;
        ASSERT_EQ(::stat(dir.file(made).c_str(), &st), 0) << made;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
    ::setenv("QUENLAR_DATA_DIR", dir.path().c_str(), 1);
}

TEST(FileUtilsPaths, WithoutHomeTheDataDirectoryIsNeverShared) {
    const char* oldHome = std::getenv("HOME");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string home = oldHome ? oldHome : "", xdg = oldXdg ? oldXdg : "";
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(FileUtils::defaultDataDirectory(), "/home/someone/.local/share/quenlar");
    ::unsetenv("HOME");
    const std::string fallback = FileUtils::defaultDataDirectory();
    // Without HOME the function may still find a home directory some other way or give up with an
    // empty result; both are accepted.
    EXPECT_TRUE(fallback.empty() || fallback.ends_with("/.local/share/quenlar")) << fallback;
    // rfind with position 0 matches only at the start, so this says that the path does not begin
    // with the temporary directory, which other users can share.
    EXPECT_NE(fallback.rfind(std::filesystem::temp_directory_path().string(), 0), 0u) << fallback;
    if (oldHome) ::setenv("HOME", home.c_str(), 1);
    if (oldXdg) ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
}

TEST(FileUtilsPaths, DirectoryAndJoin) {
    EXPECT_EQ(FileUtils::directoryOf("level/Lev001.tmx"), "level");
    EXPECT_EQ(FileUtils::directoryOf("Lev001.tmx"), "");
    // For a file in the root the slash is kept, so the result differs from that of a bare file
    // name.
    EXPECT_EQ(FileUtils::directoryOf("/x"), "/");
    EXPECT_EQ(FileUtils::joinPath("level", "a.tsx"), "level/a.tsx");
    EXPECT_EQ(FileUtils::joinPath("level/", "a.tsx"), "level/a.tsx");
    EXPECT_EQ(FileUtils::joinPath("", "a.tsx"), "a.tsx");
    // An absolute second part replaces the directory instead of being appended to it.
    EXPECT_EQ(FileUtils::joinPath("level", "/abs/a.tsx"), "/abs/a.tsx");
}

}  // namespace
