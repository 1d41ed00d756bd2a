// Fuzz regressions: every input kept in tests/data/fuzz-regressions/TARGET/, and the target's own
// seeds in tests/fuzz/seeds/TARGET/, run through the target in the sanitizer suite.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "FuzzSupport.h"
#include "FuzzTarget.h"

namespace {

// Replays kept inputs as ordinary GoogleTest cases. main registers one ReplayTarget per entry of
// the target registry at run time, and each reads the files in its two folders and hands their
// bytes to the target's entry. The entry returns nothing, so a bad input shows as a trap, a crash
// or a sanitizer report.
const std::filesystem::path kRegressions =
    std::filesystem::path(QUENLAR_TEST_DATA) / "fuzz-regressions";
const std::filesystem::path kSeeds = QUENLAR_FUZZ_SEEDS;

class ReplayTarget : public ::testing::Test {
public:
    explicit ReplayTarget(fuzz::Target target) : target_(target) {}
    void TestBody() override {
        int inputs = 0;
        for (const std::filesystem::path& dir :
             {kRegressions / target_.name, kSeeds / target_.name}) {
            // Either folder may be absent; without this check the iterator would throw.
            if (!std::filesystem::is_directory(dir)) continue;
            for (const auto& entry : std::filesystem::directory_iterator(dir)) {
                SCOPED_TRACE(entry.path().string());
                std::ifstream in(entry.path(), std::ios::binary);
                const std::string bytes(std::istreambuf_iterator<char>(in), {});
                target_.entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
                ++inputs;
            }
        }
        // A target without inputs shows as skipped, not as passed.
        if (inputs == 0) GTEST_SKIP() << "no inputs kept for " << target_.name;
    }

private:
    fuzz::Target target_;
};

// A folder that names no target would never be replayed.
TEST(FuzzRegressions, EveryFolderNamesATarget) {
    std::set<std::string> names;
    for (const fuzz::Target& t : fuzz::targets()) names.insert(t.name);
    for (const auto& entry : std::filesystem::directory_iterator(kRegressions))
        EXPECT_TRUE(names.count(entry.path().filename().string())) << entry.path();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Targets such as the node one write scratch files without calling this themselves.
    fuzz::setUpOnce();
    // Registration has to come before RUN_ALL_TESTS; GoogleTest deletes the test that the factory
    // returns.
    for (const fuzz::Target& target : fuzz::targets())
        ::testing::RegisterTest(
            "FuzzReplay", target.name, nullptr, nullptr, __FILE__, __LINE__,
            [target]() -> ::testing::Test* { return new ReplayTarget(target); });
    return RUN_ALL_TESTS();
}
