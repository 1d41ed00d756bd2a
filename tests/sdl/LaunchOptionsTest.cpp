// LaunchOptions: the desktop command line.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/LaunchOptions.h"

using namespace engine;

namespace {

// The game's options as the desktop adds them, and one more switch.
void addGameOptions() {
    // The checker's label and bounds are what a refusal prints: "a level", 1 and 120 give "--level
    // needs a level from 1 to 120" in the table below, so a change here has to be made there too.
    addLaunchOptionHelp("--level N", "start at level N",
                        wholeNumberOption("--level", "a level", 1, 120));
    // With no checker passed, the option is a plain switch: "--cheat" is accepted alone, while
    // "--cheat=1" is refused as taking no value.
    addLaunchOptionHelp("--cheat", "a switch");
}

// Takes the list by value, so putting the program name in front leaves the caller's list, such as
// a row of the const table, unchanged.
LaunchParse parse(std::vector<const char*> args, LaunchOptions& o, std::string& message) {
    addGameOptions();
    // The parser expects argv as main gets it, with the program first. The messages checked below
    // start with "quenlar: ", so the directory part of this path must not show up in them.
    args.insert(args.begin(), "./build/quenlar");
    return parseLaunchOptions(int(args.size()), args.data(), o, message);
}

TEST(LaunchOptions, ParsesEveryEngineOptionAndPassesTheRestOn) {
    LaunchOptions o;
    std::string message;
    // Mixes both ways of giving a value, "--seed=42" and "--size 600x900", and puts game options
    // between engine ones to show that neither disturbs the other.
    ASSERT_EQ(
        parse({"--verbose", "--level", "5", "--data-dir", "/tmp/q", "--seed=42", "--size",
               "600x900", "--screenshot", "a.png", "--frames", "30", "--frame-stats", "--cheat"},
              o, message),
        LaunchParse::Run);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.dataDir, "/tmp/q");
    // Has to be an ASSERT: reading an empty optional on the next line would be undefined.
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.windowSize, Size(600, 900));
    EXPECT_EQ(o.screenshotPath, "a.png");
    EXPECT_EQ(o.frames, 30);
    EXPECT_TRUE(o.frameStats);
    // Game options keep their command-line order, and a value stays a separate entry after its
    // name.
    EXPECT_EQ(o.extra, (std::vector<std::string>{"--level", "5", "--cheat"}));
    EXPECT_EQ(o.extraValue("--level"), "5");
    EXPECT_TRUE(o.hasExtra("--cheat"));
    EXPECT_FALSE(o.extraValue("--missing").has_value());
}

TEST(LaunchOptions, DefaultsAndGameOptionForms) {
    LaunchOptions o;
    std::string message;
    ASSERT_EQ(parse({"--level=7"}, o, message), LaunchParse::Run);
    EXPECT_EQ(o.windowSize, Size(480, 800));
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_FALSE(o.verbose);
    EXPECT_EQ(o.frames, 0);
    EXPECT_FALSE(o.frameStats);
    // The joined form "--level=7" gives the same lookup result as the two-word form in the test
    // above.
    EXPECT_EQ(o.extraValue("--level"), "7");
    // A screenshot alone renders one frame.
    ASSERT_EQ(parse({"--screenshot", "x.png"}, o, message), LaunchParse::Run);
    // The first parse left frames at 0, so the 1 comes from the screenshot option.
    EXPECT_EQ(o.frames, 1);
}

TEST(LaunchOptions, RejectsWhatItCannotRunNamingIt) {
    // Each row keeps only the middle of its message; the loop adds the shared start and end. The
    // first row thus expects "quenlar: unknown option --levle (see --help)".
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // Numeric rows sit just outside a range where they can: 0 for a level that starts at 1, and
    // 4294967296, one more than a 32-bit seed can hold.
    const Case cases[] = {
        {{"--levle", "3"}, "unknown option --levle"},
        {{"-x"}, "unknown option -x"},
        {{"stray"}, "unexpected argument stray"},
        {{"--level", "1x"}, "--level needs a level from 1 to 120"},
        {{"--level"}, "--level needs a level from 1 to 120"},
        {{"--level="}, "--level needs a level from 1 to 120"},
        {{"--level", "0"}, "--level needs a level from 1 to 120"},
        {{"--level", " 5"}, "--level needs a level from 1 to 120"},
        {{"--cheat=1"}, "--cheat takes no value"},
        {{"--seed"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--seed", "12x"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--size", "480"}, "--size needs WIDTHxHEIGHT, e.g. 480x800"},
        {{"--size", "0x800"}, "--size needs WIDTHxHEIGHT, e.g. 480x800"},
        {{"--size", "480x99999"}, "--size needs WIDTHxHEIGHT, e.g. 480x800"},
        {{"--frames", "0"}, "--frames needs a count from 1 to 1000000"},
        {{"--frames", "ten"}, "--frames needs a count from 1 to 1000000"},
        {{"--frame-stats=1"}, "--frame-stats takes no value"},
        {{"--verbose=0"}, "--verbose takes no value"},
        {{"--data-dir"}, "--data-dir needs a directory"},
        {{"--screenshot"}, "--screenshot needs a file name ending in .png"},
        {{"--screenshot", "shot.jpg"}, "--screenshot needs a file name ending in .png"},
        {{"--screenshot", "png"}, "--screenshot needs a file name ending in .png"},
        // A missing value is missing: the next option is not taken as it.
        {{"--data-dir", "--level", "3"}, "--data-dir needs a directory"},
        {{"--seed", "--verbose"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--screenshot", "--x.png"}, "--screenshot needs a file name ending in .png"},
        {{"--level", "--cheat"}, "--level needs a level from 1 to 120"},
        // Each option once, the game's and the engine's, in either form.
        {{"--level", "3", "--level", "4"}, "--level is given twice"},
        {{"--data-dir", "a", "--data-dir=b"}, "--data-dir is given twice"},
        {{"--cheat", "--cheat"}, "--cheat is given twice"},
        {{"--verbose", "--verbose"}, "--verbose is given twice"},
    };
    // The checks inside are EXPECTs, so one failing row doesn't hide the rows after it.
    for (const auto& c : cases) {
        // Reads the first argument, so a row with an empty list can't be added here.
        SCOPED_TRACE(c.args[0]);
        // Fresh for each row, so an option or message left by one can't affect the next.
        LaunchOptions o;
        std::string message;
        EXPECT_EQ(parse(c.args, o, message), LaunchParse::Error);
        EXPECT_EQ(message, std::string("quenlar: ") + c.message + " (see --help)");
    }
    LaunchOptions o;
    std::string message;
    // The accepting side of two rules above: the .png ending may be in capitals, and 120, the top
    // level, is still in range.
    EXPECT_EQ(parse({"--screenshot", "Shot.PNG", "--level", "120"}, o, message), LaunchParse::Run)
        << message;
}

TEST(LaunchOptions, HelpListsTheGamesOwnOptions) {
    LaunchOptions o;
    std::string message;
    // Help is its own outcome, neither Run nor Error, even after another valid option, and its
    // text comes back through the same message string that carries errors.
    ASSERT_EQ(parse({"--verbose", "--help"}, o, message), LaunchParse::Help);
    for (const char* text : {"--data-dir DIR", "--seed N", "--screenshot FILE.png", "--frames N",
                             "--frame-stats", "--size WxH", "--level N", "start at level N",
                             "--cheat", "xvfb-run", "over $QUENLAR_DATA_DIR"})
        EXPECT_NE(message.find(text), std::string::npos) << text;
}

}  // namespace
