// The replay text format: what it writes reads back the same, and each kind of damage is refused
// with the line it is on.
#include <gtest/gtest.h>

#include <string>

#include "game/replay/ReplayFile.h"

namespace {

const std::string kHeader =
    "quenlar-replay 1\ngame 0.4.0\nstart launch\nlevel 3\nseed 5\nwindow 480 800\n"
    "design 480 800\n";

// The same header with another start and level.
std::string headerWith(const std::string& start, int level) {
    return "quenlar-replay 1\ngame 0.4.0\nstart " + start + "\nlevel " + std::to_string(level) +
           "\nseed 5\nwindow 480 800\ndesign 480 800\n";
}

}  // namespace

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    ReplayFile r;
    r.gameVersion = "0.4.0";
    r.start = ReplayFile::Start::Play;
    r.level = 39;
    // The largest 32-bit unsigned value, which would not survive a trip through a signed int.
    r.seed = 4294967295u;
    // Window and design differ in both width and height, so reading one into the other would
    // change the text compared below.
    r.window = {600, 800};
    r.design = {480, 640};
    r.store = {{"QuenlarCurrentLevel", 39}, {"QuenlarMusic", -1}};
    // Steps may repeat: two events share step 12 and three share step 90, and their order has to
    // survive. The key, background and foreground events carry no point, while 1/3 and 2e-7 would
    // lose digits in a short fixed number of decimals.
    r.events = {{12, engine::InputKind::Began, {240.123456f, 399.5f}, 0},
                {12, engine::InputKind::Moved, {1.0f / 3, 2e-7f}, 1},
                {90, engine::InputKind::BackKey, {}, 0},
                {90, engine::InputKind::Background, {}, 0},
                {90, engine::InputKind::Foreground, {}, 0},
                {91, engine::InputKind::Cancelled, {0, 0}, 3}};
    // The end lies well past the last event's step 91, as a play may run on without input.
    r.endStep = 300;
    ReplayFile back;
    std::string error;
    ASSERT_TRUE(parseReplay(writeReplay(r), back, error)) << error;
    // Comparing the texts also covers fields not checked one by one below, such as the version,
    // window, design and end step.
    EXPECT_EQ(writeReplay(back), writeReplay(r));
    // Ends the test on a differing count, since the loop indexes both lists with one counter.
    ASSERT_EQ(back.events.size(), r.events.size());
    for (std::size_t i = 0; i < r.events.size(); ++i) {
        EXPECT_EQ(back.events[i].step, r.events[i].step);
        EXPECT_EQ(back.events[i].kind, r.events[i].kind);
        // Floats are written so they read back bit for bit.
        EXPECT_EQ(back.events[i].point.x, r.events[i].point.x);
        EXPECT_EQ(back.events[i].point.y, r.events[i].point.y);
        EXPECT_EQ(back.events[i].id, r.events[i].id);
    }
    EXPECT_EQ(back.store, r.store);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.start, ReplayFile::Start::Play);
}

TEST(ReplayFile, WindowsLineEndingsCommentsAndBlankLinesRead) {
    // The comment comes even before the format line, and CRLF and LF endings are mixed in one
    // text.
    std::string text = "# sent by a player\r\n" + kHeader + "\n10 began 1 2 0\r\nend 10\r\n";
    ReplayFile r;
    std::string error;
    EXPECT_TRUE(parseReplay(text, r, error)) << error;
    EXPECT_EQ(r.events.size(), 1u);
}

TEST(ReplayFile, DamagedFilesAreRefusedWithTheirLine) {
    struct Case {
        const char* what;
        // A std::string because one case holds NUL bytes: it passes its length, 10, so the text
        // does not stop at the first of them.
        std::string text;
        // A fragment the message must contain, so a case can leave out the tail, such as the range
        // of levels.
        const char* error;
    };
    const Case cases[] = {
        {"empty", "", "empty file"},
        {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "binary"},
        {"another format", "hello\n", "line 1: not a replay"},
        {"newer version", "quenlar-replay 2\n", "line 1: replay version 2 is newer"},
        {"no end line (truncated)", kHeader + "10 began 1 2 0\n20 mov", "line 9: unknown event"},
        {"cut after an event", kHeader + "10 began 1 2 0\n", "truncated"},
        {"header missing", "quenlar-replay 1\ngame 1\n5 began 1 2 0\n",
         "line 3: the header has no start"},
        {"header twice", kHeader + "seed 6\n", "line 8: a second seed"},
        {"header after events", kHeader + "1 began 1 2 0\nseed 6\n", "line 9: a header line after"},
        {"unknown line", kHeader + "colour red\n", "line 8: unknown line \"colour\""},
        {"bad level", "quenlar-replay 1\nlevel x\n", "line 2: bad value for level"},
        {"a level past the map's", headerWith("launch", 321) + "end 5\n",
         "line 4: level 321 is not one a launch can open (0 to 320)"},
        {"a level past the tables'", headerWith("play", 999) + "5 began 1 2 0\n",
         "line 4: level 999 is not one a play can open (1 to 121, or a generated level's id, "
         "1121 to 1320)"},
        {"a play past the generated levels", headerWith("play", 1321) + "end 5\n",
         "line 4: level 1321 is not one a play can open"},
        {"a play of no level", headerWith("play", 0) + "end 5\n",
         "line 4: level 0 is not one a play can open (1 to 121"},
        {"window of zero", "quenlar-replay 1\nwindow 0 800\n", "line 2: bad value for window"},
        {"unknown kind", kHeader + "1 pinch 1 2 0\n", "line 8: unknown event kind"},
        {"touch without a point", kHeader + "1 began\n", "line 8: a touch needs"},
        {"not a number", kHeader + "1 began 1 nan 0\n", "line 8: a touch needs"},
        {"far off the screen", kHeader + "1 began 1 1e30 0\n", "line 8: a touch needs"},
        {"finger out of range", kHeader + "1 began 1 2 99\n", "line 8: a touch needs"},
        {"back key with a point", kHeader + "1 back 1 2\n", "line 8: this event takes no point"},
        {"steps go backwards", kHeader + "9 began 1 2 0\n8 ended 1 2 0\n",
         "line 9: steps go backwards"},
        {"end before the last event", kHeader + "9 began 1 2 0\nend 8\n",
         "line 9: steps go backwards"},
        {"huge step", kHeader + "99999999999 began 1 2 0\n", "line 8: step number beyond"},
        {"text after the end", kHeader + "end 5\n6 began 1 2 0\n", "line 9: text after the end"},
        {"store without a value", kHeader + "store QuenlarMusic\n", "line 8: store needs"},
        {"two carriage returns", "quenlar-replay 1\ngame 1\r\r\n", "line 2: a control character"},
        {"a tab in a value", "quenlar-replay 1\ngame 1\t2\n", "line 2: a control character"},
        {"store value too big", kHeader + "store QuenlarMusic 2147483648\n", "line 8: store needs"},
    };
    for (const Case& c : cases) {
        // A fresh target for each case, so nothing a damaged text filled in reaches the next one.
        ReplayFile r;
        std::string error;
        EXPECT_FALSE(parseReplay(c.text, r, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(ReplayFile, AMissingFileIsNamed) {
    ReplayFile r;
    std::string error;
    EXPECT_FALSE(readReplayFile("/nonexistent/level003-seed5.replay", r, error));
    EXPECT_NE(error.find("/nonexistent/level003-seed5.replay: "), std::string::npos) << error;
}
