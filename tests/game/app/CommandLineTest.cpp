// The programs' command lines: what cannot be run exits 2 with one line naming what is wrong; a
// screenshot run on a hand-edited store keeps its progress.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/resources/SettingsFormat.h"
#include "game/support/ToolRun.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string err;
};

// Runs a program of the build with ARGS (after the command WRAPPER, if any); keeps its exit
// status and what it wrote to stderr.
ProgramRun runProgram(const std::string& program, const std::string& args,
                      const std::string& wrapper = "") {
    const std::string command =
        wrapper + std::string(QUENLAR_BINARY_DIR) + "/" + program + " " + args + " 2>&1 >/dev/null";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.err.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(CommandLine, BadArgumentsExit2WithOneLine) {
    struct Case {
        const char* program;
        const char* args;
        const char* message;  // the whole of stderr, less its newline
    };
    const Case cases[] = {
        {"quenlar", "--levle 3", "quenlar: unknown option --levle (see --help)"},
        {"quenlar", "level 3", "quenlar: unexpected argument level (see --help)"},
        {"quenlar", "--level 1x", "quenlar: --level needs a level from 1 to 320 (see --help)"},
        {"quenlar", "--level", "quenlar: --level needs a level from 1 to 320 (see --help)"},
        {"quenlar", "--level=321", "quenlar: --level needs a level from 1 to 320 (see --help)"},
        {"quenlar", "--level -- 3", "quenlar: --level needs a level from 1 to 320 (see --help)"},
        {"quenlar", "--map=2", "quenlar: --map takes no value (see --help)"},
        {"quenlar", "--seed 7.5",
         "quenlar: --seed needs a whole number from 0 to 4294967295 (see --help)"},
        {"quenlar", "--frames +3",
         "quenlar: --frames needs a count from 1 to 1000000 (see --help)"},
        {"quenlar", "--screenshot shot.jpg",
         "quenlar: --screenshot needs a file name ending in .png (see --help)"},
        {"quenlar", "--screenshot .png",
         "quenlar: --screenshot needs a file name ending in .png (see --help)"},
        {"quenlar", "--data-dir", "quenlar: --data-dir needs a directory (see --help)"},
        {"quenlar", "--replay play.replay --headless --levle 3",
         "quenlar: unknown option --levle (see --help)"},
        {"quenlar", "--replay a.replay --record b.replay",
         "quenlar: --replay and --record cannot go together (see --help)"},
        {"quenlar", "--headless", "quenlar: --headless goes with --replay (see --help)"},
        // A replay names its own level and seed; a recording could not replay the map, a dialog
        // or the demo opened from the command line; a headless replay draws no frame.
        {"quenlar", "--replay a.replay --headless --level 3",
         "quenlar: --replay and --level cannot go together (see --help)"},
        {"quenlar", "--replay a.replay --seed 9",
         "quenlar: --replay and --seed cannot go together (see --help)"},
        {"quenlar", "--replay a.replay --demo",
         "quenlar: --replay and --demo cannot go together (see --help)"},
        {"quenlar", "--record a.replay --map",
         "quenlar: --record and --map cannot go together (see --help)"},
        {"quenlar", "--record a.replay --level 3 --dialog win",
         "quenlar: --record and --dialog cannot go together (see --help)"},
        {"quenlar", "--record a.replay --demo",
         "quenlar: --record and --demo cannot go together (see --help)"},
        {"quenlar", "--replay a.replay --headless --screenshot s.png",
         "quenlar: --headless and --screenshot cannot go together (see --help)"},
        {"quenlar", "--replay a.replay --headless --frames 10",
         "quenlar: --headless and --frames cannot go together (see --help)"},
        {"quenlar", "--dialog win", "quenlar: --dialog goes with --level (see --help)"},
        {"pieces-gallery", "--dialgo", "pieces-gallery: unknown option --dialgo (see --help)"},
        {"quenlar-levels", "--level 0 check",
         "quenlar-levels: --level needs a level from 1 to 121 (see --help)"},
        {"quenlar-levels", "show 12a",
         "quenlar-levels: show needs a level from 1 to 121 (see --help)"},
        {"quenlar-levels", "show", "quenlar-levels: show needs a level from 1 to 121 (see --help)"},
        {"quenlar-levels", "chek", "quenlar-levels: unknown command chek (see --help)"},
        {"quenlar-levels", "check 5", "quenlar-levels: unexpected argument 5 (see --help)"},
        {"quenlar-levels", "--mpas x check", "quenlar-levels: unknown option --mpas (see --help)"},
        {"quenlar-levels", "render board.jpg",
         "quenlar-levels: render needs a file name ending in .png (see --help)"},
        {"quenlar-playtest", "--turn 3 1", "quenlar-playtest: unknown option --turn (see --help)"},
        {"quenlar-playtest", "--report pass.jpg 1",
         "quenlar-playtest: --report needs a file name ending in .png (see --help)"},
        {"quenlar-playtest", "--report",
         "quenlar-playtest: --report needs a file name ending in .png (see --help)"},
        {"quenlar-levels", "render board.PNG.txt",
         "quenlar-levels: render needs a file name ending in .png (see --help)"},
        {"quenlar-playtest", "--jobs 0 1",
         "quenlar-playtest: --jobs needs a count of 1 or more (see --help)"},
        {"quenlar-playtest", "1x",
         "quenlar-playtest: \"1x\" is not an option, a level 1..320 or a range of them (see "
         "--help)"},
        {"tmxinfo", "--gid Heng map.tmx", "tmxinfo: unknown option --gid (see --help)"},
        // A missing value never takes the next option; each option is given once.
        {"quenlar", "--data-dir --level 3", "quenlar: --data-dir needs a directory (see --help)"},
        {"quenlar", "--level 3 --level 4", "quenlar: --level is given twice (see --help)"},
        {"quenlar", "--replay a.replay --size 300x500",
         "quenlar: --replay and --size cannot go together (see --help)"},
        // A replay plays in its own scratch store; another store would change the play.
        {"quenlar", "--replay a.replay --data-dir d",
         "quenlar: --replay and --data-dir cannot go together (see --help)"},
        {"quenlar-playtest", "--csv --report p.png 1",
         "quenlar-playtest: --csv needs a file (see --help)"},
        {"quenlar-playtest", "--jobs 2 --jobs 3 1",
         "quenlar-playtest: --jobs is given twice (see --help)"},
        {"quenlar-playtest", "--seed 1 --seeds 2-3 1",
         "quenlar-playtest: --seed or --seeds is given twice (see --help)"},
        {"quenlar-levels", "--maps --level 3 check",
         "quenlar-levels: --maps needs a path (see --help)"},
        {"quenlar-levels", "--maps a --maps b check",
         "quenlar-levels: --maps is given twice (see --help)"},
        {"tmxinfo", "--gids --help map.tmx", "tmxinfo: --gids needs a LAYER (see --help)"},
        {"tmxinfo", "a.tmx b.tmx", "tmxinfo: unexpected argument b.tmx (see --help)"},
        {"tmxinfo", "a.tmx --gids", "tmxinfo: --gids needs a LAYER (see --help)"},
        {"assetgen/assetgen", "", "assetgen: no OUTDIR to write the assets into (see --help)"},
        {"assetgen/assetgen", "out --maniefst m.tsv",
         "assetgen: unknown option --maniefst (see --help)"},
        {"assetgen/assetgen", "out --contact-sheet sheet.jpg",
         "assetgen: --contact-sheet needs a file name ending in .png (see --help)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.args);
        const ProgramRun run = runProgram(c.program, c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, std::string(c.message) + "\n");
    }
}

TEST(CommandLine, HelpGoesToStdoutAndExits0) {
    for (const char* program : {"quenlar", "pieces-gallery", "quenlar-levels", "quenlar-playtest",
                                "tmxinfo", "assetgen/assetgen"}) {
        SCOPED_TRACE(program);
        const ProgramRun run = runProgram(program, "--help");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        // With nothing on stderr, all it printed is on stdout: the usage, named for the program.
        const std::string name = std::filesystem::path(program).filename().string();
        const std::string out =
            runCommand(std::string(QUENLAR_BINARY_DIR) + "/" + program + " --help").out;
        EXPECT_EQ(out.rfind("usage: " + name + " ", 0), 0u) << out;
    }
}

// Trial cell strings are read before any work: a folder, or a string the level loader would turn
// into an empty board, is refused with the file, the line and why.
TEST(CommandLine, TrialCellFilesAreCheckedBeforeThePlays) {
    const std::string data = std::string(QUENLAR_TEST_DATA) + "/levels";
    const std::string folder = data + ": a folder, not a file of \"LEVEL|cells\" lines";
    const std::string rejected = data + "/cells-rejected.txt:2: level 4: cell 2 \"1|0\": not x|y|v";
    struct Case {
        const char* program;
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"quenlar-playtest", "--cells " + data + " 1", folder},
        {"quenlar-levels", "--cells " + data + " check", folder},
        {"quenlar-playtest", "--cells " + data + "/cells-rejected.txt 4", rejected},
        {"quenlar-levels", "--cells " + data + "/cells-rejected.txt show 4", rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.args);
        const ProgramRun run = runProgram(c.program, c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, std::string(c.program) + ": " + c.message + "\n");
    }
    // A string the loader takes but the level checker faults is played, after a warning naming
    // the fault, instead of only ending "stalled, turns 0".
    const std::string oneFixed = data + "/cells-one-fixed.txt";
    const ProgramRun played =
        runProgram("quenlar-playtest", "--cells " + oneFixed + " --turns 1 --jobs 1 4");
    EXPECT_EQ(played.status, 0);
    EXPECT_EQ(played.err,
              "quenlar-playtest: warning: level 4 of " + oneFixed + ": 1 cells, outside 25..72\n");
}

// What a program of the build wrote to stdout and stderr, run with ARGS.
std::string programOutput(const std::string& program, const std::string& args) {
    return runCommand(std::string(QUENLAR_BINARY_DIR) + "/" + program + " " + args).out;
}

// "--record=FILE" and "--replay=FILE" are the same options as "--record FILE" and "--replay
// FILE": each form writes the replay, and each form plays it back to the digest its recording
// printed. A replay that could not be written is said before the play, not after it.
TEST(CommandLine, ReplayFilesAreNamedEitherWayAndAFolderThatCannotTakeOneIsSaidFirst) {
    const std::string dir =
        std::string(QUENLAR_BINARY_DIR) + "/test-data/replay-forms-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string run =
        " --level 1 --frames 40 --screenshot " + dir + "/s.png --data-dir " + dir;
    for (const char* form : {"--record=", "--record "}) {
        SCOPED_TRACE(form);
        const std::string file = dir + "/play.replay";
        std::filesystem::remove(file);
        const std::string out = programOutput("quenlar", form + file + run);
        ASSERT_TRUE(std::filesystem::exists(file)) << out;
        const auto at = out.rfind("digest ");
        ASSERT_NE(at, std::string::npos) << out;
        const std::string digest = out.substr(at);
        for (const char* replay : {"--replay=", "--replay "})
            EXPECT_EQ(programOutput("quenlar", replay + file + " --headless"), digest) << replay;
    }

    const std::string lost = dir + "/no-such-folder/play.replay";
    std::filesystem::remove(dir + "/s.png");
    const ProgramRun refused = runProgram("quenlar", "--record " + lost + run);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "quenlar: cannot write the replay " + lost + " (" + dir +
                               "/no-such-folder: No such file or directory)\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/s.png")) << "the play ran";

    // The same for a screenshot: a folder that cannot take it is said before the frames run.
    const std::string lostShot = dir + "/no-such-folder/s.png";
    const ProgramRun shot = runProgram(
        "quenlar", "--level 1 --frames 40 --screenshot " + lostShot + " --data-dir " + dir);
    EXPECT_EQ(shot.status, 1);
    EXPECT_EQ(shot.err, "quenlar: cannot write the screenshot \"" + lostShot + "\" (" + dir +
                            "/no-such-folder: No such file or directory)\n");
    std::filesystem::remove_all(dir);
}

// Every output is tried before the first play or frame: a folder in a file's place, a folder
// that takes no files (/proc/self, even for root) and a missing folder end the run at once with
// one line, before anything is played or drawn.
TEST(CommandLine, OutputsThatCannotBeWrittenAreSaidBeforeThePlay) {
    const std::string dir =
        std::string(QUENLAR_BINARY_DIR) + "/test-data/outputs-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/folder.png");
    const std::string shot =
        " --level 1 --frames 40 --screenshot " + dir + "/s.png --data-dir " + dir;
    struct Case {
        const char* program;
        std::string args;
        std::string err;  // the whole of stderr
    };
    const Case cases[] = {
        {"quenlar", "--record " + dir + shot,
         "quenlar: cannot write the replay " + dir + " (" + dir + ": a folder)\n"},
        {"quenlar", "--level 1 --frames 40 --screenshot " + dir + "/folder.png --data-dir " + dir,
         "quenlar: cannot write the screenshot \"" + dir + "/folder.png\" (" + dir +
             "/folder.png: a folder)\n"},
        {"quenlar-playtest", "--replays /proc/self 1",
         "quenlar-playtest: cannot write replays into /proc/self ("},
        {"quenlar-playtest", "--report " + dir + "/no-such/pass.png 1",
         "quenlar-playtest: cannot write " + dir + "/no-such/pass.png (" + dir +
             "/no-such: No such file or directory)\n"},
        {"quenlar-playtest", "--report " + dir + "/folder.png 1",
         "quenlar-playtest: cannot write " + dir + "/folder.png (" + dir +
             "/folder.png: a folder)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.args);
        const ToolRun run =
            runCommand("cd '" QUENLAR_BINARY_DIR "' && ./" + std::string(c.program) + " " + c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out.rfind(c.err, 0), 0u) << run.out;  // nothing played before it
        EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;
        EXPECT_FALSE(std::filesystem::exists(dir + "/s.png")) << "the play ran";
    }
    std::filesystem::remove_all(dir);
}

// Under a file-size limit (prlimit --fsize) nothing ends the game: a store that outgrew the limit
// is not saved, said once as on a full disk, and a screenshot that cannot be written whole is
// refused, not left cut short.
TEST(CommandLine, AFileSizeLimitFailsWritesInsteadOfEndingTheGame) {
    const std::string dir =
        std::string(QUENLAR_BINARY_DIR) + "/test-data/fsize-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::map<std::string, std::int32_t> values;
    char key[32];
    for (int level = 1; level <= 120; ++level) {
        std::snprintf(key, sizeof key, "QuenlarBestScore%03d", level);
        values[key] = 1000;
    }
    const std::string store = dir + "/settings.txt", text = engine::writeSettingsText(values);
    ASSERT_GT(text.size(), 1024u);
    std::ofstream(store, std::ios::binary) << text;
    const ProgramRun run = runProgram(
        "quenlar", "--level 2 --frames 30 --screenshot " + dir + "/s.png --data-dir " + dir,
        "prlimit --fsize=1024 ");
    EXPECT_EQ(run.status, 1) << "-1: ended by a signal";
    EXPECT_EQ(run.err, "quenlar: warning: progress was not saved: " + store + ": " + store +
                           ".tmp: File too large\nquenlar: cannot write the screenshot \"" + dir +
                           "/s.png\"\n");
    std::ifstream in(store, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), text);
    EXPECT_FALSE(std::filesystem::exists(dir + "/s.png"));
    std::filesystem::remove_all(dir);
}

// A replay recorded by another version of the game still plays, with one warning first: the same
// inputs may end elsewhere there.
TEST(CommandLine, AReplayFromAnotherGameVersionWarns) {
    const std::string dir =
        std::string(QUENLAR_BINARY_DIR) + "/test-data/version-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ifstream in(std::string(QUENLAR_TEST_DATA) + "/replays/level001-seed1.replay");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto at = text.find("\ngame ");
    ASSERT_NE(at, std::string::npos);
    const auto end = text.find('\n', at + 1);
    const std::string version = text.substr(at + 6, end - at - 6);
    text.replace(at + 6, end - at - 6, "0.0.1");
    const std::string file = dir + "/old.replay";
    std::ofstream(file) << text;
    const ProgramRun run = runProgram("quenlar", "--replay " + file + " --headless");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "quenlar: warning: " + file + " was recorded by game 0.0.1, this is " +
                           version + ": it may not play as it was recorded\n");
    std::filesystem::remove_all(dir);
}

// A headless replay keeps quiet unless asked: --verbose shows the game's log there too.
TEST(CommandLine, AHeadlessReplayLogsWithVerbose) {
    const std::string replay = std::string(QUENLAR_TEST_DATA) + "/replays/level001-seed1.replay";
    EXPECT_EQ(runProgram("quenlar", "--replay " + replay + " --headless").err, "");
    const ProgramRun verbose =
        runProgram("quenlar", "--replay " + replay + " --headless --verbose");
    EXPECT_EQ(verbose.status, 0);
    EXPECT_NE(verbose.err.find("seed:1\n"), std::string::npos) << verbose.err;
}

// A replay whose design line is not the design its window gives (a hand-edited file) is refused
// before it plays, for a play opened directly as for one from launch: with another design the
// board is laid out elsewhere and the recorded touches would play some other game.
TEST(CommandLine, AReplayWhoseDesignItsWindowCannotGiveIsRefused) {
    const std::string dir =
        std::string(QUENLAR_BINARY_DIR) + "/test-data/design-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string header =
        "quenlar-replay 1\ngame 0.4.0\nstart START\nlevel 1\nseed 1\n"
        "window 480 800\ndesign DESIGN\nend 30\n";
    for (const char* start : {"play", "launch"}) {
        SCOPED_TRACE(start);
        std::string text = header;
        text.replace(text.find("START"), 5, start);
        text.replace(text.find("DESIGN"), 6, "1 1");
        const std::string file = dir + "/" + start + ".replay";
        std::ofstream(file) << text;
        const ProgramRun run = runProgram("quenlar", "--replay " + file + " --headless");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err,
                  "quenlar: this window gives a design size of 480x800, the recording had 1x1\n"
                  "quenlar: the game did not start as the recording did\n");
    }
    std::filesystem::remove_all(dir);
}

// A copy of the game away from its build folder, started where there is no res/ either: one line
// says where the game's files were looked for, and the run ends with 1, from launch and from a
// replay alike.
TEST(CommandLine, AGameWithoutItsFilesSaysSoAndEnds) {
    const std::string dir =
        std::string(QUENLAR_BINARY_DIR) + "/test-data/lone-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::error_code linked;
    std::filesystem::create_hard_link(std::string(QUENLAR_BINARY_DIR) + "/quenlar",
                                      dir + "/quenlar", linked);
    if (linked)
        std::filesystem::copy_file(std::string(QUENLAR_BINARY_DIR) + "/quenlar", dir + "/quenlar");
    std::ofstream(dir + "/launch.replay")
        << "quenlar-replay 1\ngame 0.4.0\nstart launch\nlevel 1\nseed 5\nwindow 480 800\n"
           "design 480 800\nend 30\n";
    const std::string noFiles =
        "quenlar: the game's files (res/) are neither beside the program nor in the current "
        "folder\n";
    struct Case {
        const char* args;
        const char* after;  // the line that follows, naming what did not start
    } cases[] = {
        {"--level 1 --frames 5 --screenshot s.png --data-dir data",
         "quenlar: the game failed to start (run with --verbose for the log)\n"},
        {"--replay launch.replay --headless",
         "quenlar: the game did not start as the recording did\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string command = "cd '" + dir + "' && ./quenlar " + c.args + " 2>&1 >/dev/null";
        ProgramRun run;
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::array<char, 4096> buffer;
        while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
            run.err.append(buffer.data(), n);
        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status)) << "ended by a signal";
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(run.err, noFiles + c.after);
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/s.png"));
    std::filesystem::remove_all(dir);
}

// A hand-edited store (CRLF ends, one garbage line) loses no star: the run warns once, keeps the
// original aside and leaves a clean store holding every value.
TEST(CommandLine, AScreenshotRunOnAFlawedStoreKeepsItsStars) {
    const std::string dir =
        std::string(QUENLAR_BINARY_DIR) + "/test-data/flawed-store-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string store = dir + "/settings.txt";
    const std::string original =
        "quenlar-settings 1\r\nQuenlarXing001Current 3\r\nQuenlarXing002Current 2\r\n"
        "QuenlarBestScore001 1550\r\nnot a setting at all\r\nQuenlirMusic 0\r\nend 4\r\n";
    std::ofstream(store, std::ios::binary) << original;

    const ProgramRun run = runProgram(
        "quenlar", "--data-dir " + dir + " --level 1 --frames 30 --screenshot " + dir + "/s.png");
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> asides;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("settings.txt.corrupt-", 0) == 0)
            asides.push_back(e.path().string());
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(run.err, "quenlar: warning: settings store " + store +
                           " was damaged (line 5 is not KEY VALUE): 1 line(s) dropped, 4 "
                           "value(s) kept; the original is kept as " +
                           asides[0] + "\n");
    EXPECT_TRUE(std::filesystem::exists(dir + "/s.png"));

    std::ifstream in(store, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const engine::SettingsRead after = engine::readSettingsText(text);
    EXPECT_FALSE(after.damaged()) << after.firstFlaw;
    EXPECT_EQ(after.values.at("QuenlarXing001Current"), 3);
    EXPECT_EQ(after.values.at("QuenlarXing002Current"), 2);
    EXPECT_EQ(after.values.at("QuenlarBestScore001"), 1550);
    EXPECT_EQ(after.values.at("QuenlirMusic"), 0);
    EXPECT_EQ(after.values.at("QuenlarCurrentLevel"), 1);  // --level 1, written by the run
    std::ifstream kept(asides[0], std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), original);
    std::filesystem::remove_all(dir);
}

}  // namespace

// Ctrl-C (or a kill) during a headless replay: the private data folder it made goes with it.
TEST(CommandLine, AnInterruptedReplayLeavesNoScratchFolder) {
    const std::string tmp =
        std::string(QUENLAR_BINARY_DIR) + "/test-data/interrupted-" + std::to_string(::getpid());
    std::filesystem::remove_all(tmp);
    std::filesystem::create_directories(tmp);
    const std::string program = std::string(QUENLAR_BINARY_DIR) + "/quenlar";
    const std::string replay = std::string(QUENLAR_TEST_DATA) + "/replays/level105-seed5.replay";
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setenv("TMPDIR", tmp.c_str(), 1);
            std::freopen("/dev/null", "w", stdout);
            ::execl(program.c_str(), program.c_str(), "--replay", replay.c_str(), "--headless",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Wait until the replay has made its folder and written its store there.
        bool started = false;
        for (int i = 0; i < 2000 && !started; ++i) {
            for (const auto& entry : std::filesystem::directory_iterator(tmp))
                started = started || std::filesystem::exists(entry.path() / "settings.txt");
            if (!started) ::usleep(5000);
        }
        ::kill(pid, sig);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(started);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        EXPECT_TRUE(std::filesystem::is_empty(tmp));
    }
    std::filesystem::remove_all(tmp);
}
