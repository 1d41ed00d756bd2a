// quenlar-playtest as a designer runs it: the same plays whatever the jobs, a CSV row per play,
// a PNG picture, no files left in the temporary folder, and strict options.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/support/ToolRun.h"

namespace {

// Runs the built command-line tool through the shell and judges it by its exit status, its output
// and the files it writes. The command first changes to the build directory, where the tool is
// found by a relative path, and the arguments are pasted in as they are, so callers quote paths
// themselves. One test compares runs with different job counts and then reads the CSV and picture;
// the other feeds in bad arguments.
ToolRun runTool(const std::string& args) {
    return runCommand("cd '" QUENLAR_BINARY_DIR "' && ./quenlar-playtest " + args);
}

// Collects names that start with the tool's prefix, so that sets taken before and after the runs
// can be compared. A folder that cannot be opened gives an empty set.
std::set<std::string> playtestTempEntries() {
    std::set<std::string> names;
    if (DIR* dir = opendir("/tmp")) {
        while (dirent* e = readdir(dir))
            if (std::string(e->d_name).rfind("quenlar-playtest", 0) == 0) names.insert(e->d_name);
        closedir(dir);
    }
    return names;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

const std::string kOut = std::string(QUENLAR_BINARY_DIR) + "/test-data/playtest";

}  // namespace

TEST(PlaytestTool, PlaysTheSameWhateverTheJobsAndWritesCsvAndPicture) {
    ASSERT_EQ(std::system(("mkdir -p '" + kOut + "'").c_str()), 0);
    const std::set<std::string> tempBefore = playtestTempEntries();
    const std::string csv = kOut + "/plays.csv", png = kOut + "/plays.png";
    std::remove(csv.c_str());
    std::remove(png.c_str());

    const ToolRun one = runTool("--jobs 1 --seeds 1-2 1-3");
    const ToolRun three =
        runTool("--jobs 3 --seeds 1-2 --csv '" + csv + "' --report '" + png + "' 1-3");
    ASSERT_EQ(one.status, 0) << one.out;
    ASSERT_EQ(three.status, 0) << three.out;
    EXPECT_EQ(one.out, three.out);
    EXPECT_EQ(playtestTempEntries(), tempBefore);

    // One line per play, level then seed, the outcome second.
    const std::vector<std::string> text = lines(one.out);
    ASSERT_EQ(text.size(), 7u) << one.out;
    const std::set<std::string> outcomes = {"won", "out-of-moves", "out-of-time", "dead-board",
                                            "stalled"};
    for (int i = 0; i < 6; ++i) {
        std::istringstream fields(text[i]);
        std::string word, level, outcome;
        fields >> word >> level >> outcome;
        EXPECT_EQ(word, "level");
        EXPECT_EQ(level, std::to_string(1 + i / 2));
        EXPECT_TRUE(outcomes.count(outcome)) << text[i];
        EXPECT_NE(text[i].find("seed " + std::to_string(1 + i % 2)), std::string::npos);
    }

    std::ifstream csvIn(csv);
    std::stringstream csvText;
    csvText << csvIn.rdbuf();
    const std::vector<std::string> rows = lines(csvText.str());
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0],
              "level,seed,bot,outcome,moves_at_win,limit,targets_left,score,stars,turns,"
              "virtual_seconds,open,digest");
    EXPECT_EQ(rows[1].rfind("1,1,target,", 0), 0u) << rows[1];

    std::ifstream pngIn(png, std::ios::binary);
    char signature[8] = {};
    pngIn.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    // The curve over that CSV: no casual plays, so levels 1-3 are under 90 %; the picture again.
    const std::string again = kOut + "/curve.png";
    std::remove(again.c_str());
    const ToolRun curve = runTool("--curve '" + csv + "' --report '" + again + "'");
    EXPECT_EQ(curve.status, 1) << curve.out;
    EXPECT_NE(curve.out.find("  1-10 "), std::string::npos) << curve.out;
    EXPECT_NE(curve.out.find("broken: level 1 at 0.0 %, under 90 %"), std::string::npos)
        << curve.out;
    std::ifstream curvePng(again, std::ios::binary);
    EXPECT_TRUE(curvePng.good());
}

TEST(PlaytestTool, RefusesWhatItDoesNotTake) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--bot fast 1", "--bot needs target, longest or casual"},
        {"--bot casual, 1", "--bot needs target, longest or casual (or a list, A,B)"},
        {"--seeds 5-2 1", "--seeds needs a seed or a range A-B"},
        {"--jobs 0 1", "--jobs needs a count of 1 or more"},
        {"--think 61 1", "--think needs seconds from 0 to 60"},
        {"321", "\"321\" is not an option, a level 1..320"},
        {"--moves 60 1", "--moves needs a count of moves from 1 to 59"},
        {"--seed 3", "no levels given"},
        {"--seed -1 1", "--seed needs a seed or a range A-B of seeds from 0 to 4294967295"},
        {"--seed 4294967296 1", "--seed needs a seed or a range A-B of seeds from 0 to 4294967295"},
        {"--seeds 1-1000000 1 2", "ask for 2000000 plays, more than 1000000"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(c.args);
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.args << "\n" << run.out;
    }
}

// Seeds are 32 bits, unsigned, as the game takes them: the top of the range plays, and a range
// across the middle of it plays each seed once.
TEST(PlaytestTool, PlaysEverySeedOfTheGamesRange) {
    struct Case {
        const char* seeds;
        std::vector<std::string> played;
    };
    const Case cases[] = {
        {"--seed 4294967295", {"4294967295"}},
        {"--seeds 2147483647-2147483648", {"2147483647", "2147483648"}},
        {"--seeds 4294967294-4294967295", {"4294967294", "4294967295"}},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(std::string(c.seeds) + " --turns 1 --jobs 1 1");
        ASSERT_EQ(run.status, 0) << c.seeds << "\n" << run.out;
        const std::vector<std::string> text = lines(run.out);
        ASSERT_EQ(text.size(), c.played.size() + 1) << run.out;
        for (std::size_t i = 0; i < c.played.size(); ++i)
            EXPECT_NE(text[i].find("  seed " + c.played[i] + "  "), std::string::npos) << text[i];
    }
}

// On a timed level the help step counts seconds: after the help chain is played its cells hold
// the board until the clock's next second. The bot waits for that without losing a turn to it.
TEST(PlaytestTool, WaitsOutATimedHelpStepWithoutLosingATurn) {
    const ToolRun run = runTool("--turns 2 --seeds 1-4 --jobs 1 105");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::vector<std::string> text = lines(run.out);
    ASSERT_EQ(text.size(), 5u) << run.out;
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NE(text[i].find("  turns   2  "), std::string::npos) << text[i];
}

// A generated level measures its aim only on the player model's plays; the expert bot's plays
// of it print no aim and report as any level's.
TEST(PlaytestTool, OnlyThePlayerModelsPlaysOfAGeneratedLevelMeasureItsAim) {
    ASSERT_EQ(std::system(("mkdir -p '" + kOut + "'").c_str()), 0);
    const std::string png = kOut + "/generated.png";
    std::remove(png.c_str());
    const ToolRun target = runTool("--turns 1 --seeds 1-2 --jobs 1 --report '" + png + "' 205");
    ASSERT_EQ(target.status, 0) << target.out;
    EXPECT_EQ(target.out.find("aim:"), std::string::npos) << target.out;
    EXPECT_EQ(target.out.find("cannot write"), std::string::npos) << target.out;
    EXPECT_EQ(std::system(("test -s '" + png + "'").c_str()), 0);
    const ToolRun casual = runTool("--bot casual --turns 1 --seeds 1-2 --jobs 1 205");
    ASSERT_EQ(casual.status, 0) << casual.out;
    EXPECT_NE(casual.out.find("aim: 1 generated levels"), std::string::npos) << casual.out;
}

// The board's turn driver beside the scene (--engine check): on plays where it ends every turn in
// the scene's state today (colours, monsters, conveyors, land, pictures, number pieces, drop
// items, the frenzy), it still does for both bots; and the lines are the scene's own.
TEST(PlaytestTool, TheTurnDriverEndsEveryTurnOfTheseSamplePlaysInTheScenesState) {
    const std::pair<int, int> plays[] = {{7, 1},   {17, 1},  {21, 10}, {48, 12},  {61, 1},
                                         {82, 11}, {86, 11}, {99, 12}, {103, 14}, {119, 10}};
    for (const auto& [level, seed] : plays)
        for (const char* bot : {"target", "casual"}) {
            const std::string args = std::string("--jobs 1 --bot ") + bot + " --seed " +
                                     std::to_string(seed) + " " + std::to_string(level);
            const ToolRun checked = runTool("--engine check " + args);
            const ToolRun scene = runTool(args);
            ASSERT_EQ(checked.status, 0) << checked.out;
            const std::vector<std::string> text = lines(checked.out), plain = lines(scene.out);
            ASSERT_EQ(text.size(), 2u) << checked.out;
            ASSERT_EQ(plain.size(), 2u) << scene.out;
            const std::size_t at = text[0].rfind("  model ");
            ASSERT_NE(at, std::string::npos) << text[0];
            EXPECT_EQ(text[0].substr(0, at), plain[0]);
            int exact = -1, turns = -2;
            std::sscanf(text[0].c_str() + at, "  model %d of %d", &exact, &turns);
            EXPECT_GE(turns, 1) << text[0];
            EXPECT_EQ(exact, turns) << text[0];
        }
}
