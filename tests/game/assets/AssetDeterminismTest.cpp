// assetgen writes the same bytes on every run, and docs/assets.md is the table it generates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/assets/ResFiles.h"

namespace fs = std::filesystem;
using namespace restest;

namespace {

// Runs the assetgen binary from the build folder twice into sibling scratch folders, then compares
// the two file listings and the bytes of each listed file, and last the table from the first run
// with the repository's copy.
TEST(Assetgen, TwoRunsWriteIdenticalBytesAndTheDocumentedTable) {
    std::string tool = std::string(QUENLAR_BINARY_DIR) + "/assetgen/assetgen";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    // The process id keeps test processes running at the same time out of each other's scratch
    // folder.
    fs::path scratch = fs::temp_directory_path() / ("assetgen-twice-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    std::string a = (scratch / "a").string(), b = (scratch / "b").string();
    std::string doc = (scratch / "assets.md").string();
    ASSERT_EQ(std::system((tool + " " + a + " --doc " + doc + " > /dev/null").c_str()), 0);
    ASSERT_EQ(std::system((tool + " " + b + " > /dev/null").c_str()), 0);

    // Passing true brings the 2x art set into the comparison, which listRes otherwise leaves out.
    std::vector<std::string> fa = listRes(a, true), fb = listRes(b, true);
    EXPECT_EQ(fa, fb);
    EXPECT_GT(fa.size(), 100u);
    for (const auto& f : fa) EXPECT_TRUE(readBytes(a + "/" + f) == readBytes(b + "/" + f)) << f;

    std::string repoDoc = std::string(QUENLAR_TEST_DATA) + "/../../docs/assets.md";
    EXPECT_TRUE(readBytes(doc) == readBytes(repoDoc))
        << "docs/assets.md is stale: regenerate with assetgen <dir> --doc docs/assets.md";
    fs::remove_all(scratch);
}

}  // namespace
