// The external text file: appends, whole reads, where it lives and who may open its folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/resources/ScratchDir.h"
#include "game/platform/MyClass.h"

namespace {

// Exercises appending to and reading back one text file through static MyClass calls, checking
// both the returned text and the file on disk. With no path provider set, the file lands under the
// scratch folder; a provider moves it elsewhere. That provider is shared static state, so it is
// cleared after each test.
class ExternalFileTest : public ::testing::Test {
protected:
    // Tests install lambdas that capture their locals by reference; one left in place would refer
    // to dead objects in the next test.
    void TearDown() override { MyClass::setSDPathProvider(nullptr); }
    testutil::ScratchDir dir;
};

TEST_F(ExternalFileTest, SaveTwiceThenRead) {
    MyClass::SaveFile("ab");
    MyClass::SaveFile("cd");
    EXPECT_EQ(MyClass::ReadFile(), "abcd");
    EXPECT_EQ(testutil::readText(dir.file("Orchavel/Orchavel920.txt")), "abcd");
}

TEST_F(ExternalFileTest, FolderIsOwnerOnly) {
    MyClass::SaveFile("x");
    struct stat st {};
    ASSERT_EQ(stat(dir.file("Orchavel").c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries; 0700 leaves group and others no
    // access.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(ExternalFileTest, ReadOfAFreshFileCreatesItEmpty) {
    engine::LogCapture log;
    EXPECT_EQ(MyClass::ReadFile(), "");
    EXPECT_TRUE(std::filesystem::exists(dir.file("Orchavel/Orchavel920.txt")));
    EXPECT_TRUE(log.contains("count the file content len = 0"));
    EXPECT_TRUE(log.contains("has read Length = 0"));
}

TEST_F(ExternalFileTest, PathComesFromTheProviderAndFallsBackToTheDataDir) {
    std::string elsewhere = dir.file("sd");
    // The base folder must exist beforehand: SaveFile adds its own subfolder, but a path with
    // missing parents fails.
    std::filesystem::create_directory(elsewhere);
    MyClass::setSDPathProvider([&] { return elsewhere; });
    EXPECT_EQ(MyClass::GetSDPath(), elsewhere);
    MyClass::SaveFile("phone");
    EXPECT_EQ(testutil::readText(elsewhere + "/Orchavel/Orchavel920.txt"), "phone");

    // No storage path: the data directory, never the filesystem root.
    MyClass::setSDPathProvider([] { return std::string(); });
    MyClass::SaveFile("desk");
    // Saves append, so an exact match also proves that "phone" did not reach this file.
    EXPECT_EQ(testutil::readText(dir.file("Orchavel/Orchavel920.txt")), "desk");
}

TEST_F(ExternalFileTest, UnwritableLocationIsLoggedNotFatal) {
    MyClass::setSDPathProvider([&] { return dir.file("no/such/place"); });
    engine::LogCapture log;
    MyClass::SaveFile("lost");
    EXPECT_TRUE(log.contains("save file error."));
    // A failed read returns the same empty text as a new file; the log line tells them apart.
    EXPECT_EQ(MyClass::ReadFile(), "");
    EXPECT_TRUE(log.contains("open file error."));
}

}  // namespace
