// LaunchOptions: the desktop command line.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/LaunchOptions.h"

using namespace engine;

namespace {

LaunchParse parse(std::vector<const char*> args, LaunchOptions& o, std::string& message) {
    args.insert(args.begin(), "quenlar");
    return parseLaunchOptions(int(args.size()), args.data(), o, message);
}

TEST(LaunchOptions, ParsesEveryEngineOptionAndPassesTheRestOn) {
    LaunchOptions o;
    std::string message;
    ASSERT_EQ(parse({"--verbose", "--level", "5", "--data-dir", "/tmp/q", "--seed=42", "--size",
                     "600x900", "--screenshot", "a.png", "--frames", "30", "--cheat"},
                    o, message),
              LaunchParse::Run);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.dataDir, "/tmp/q");
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.windowSize, Size(600, 900));
    EXPECT_EQ(o.screenshotPath, "a.png");
    EXPECT_EQ(o.frames, 30);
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
    EXPECT_EQ(o.extraValue("--level"), "7");
    // A screenshot alone renders one frame.
    ASSERT_EQ(parse({"--screenshot", "x.png"}, o, message), LaunchParse::Run);
    EXPECT_EQ(o.frames, 1);
}

TEST(LaunchOptions, RejectsBadValues) {
    const std::vector<std::vector<const char*>> bad = {
        {"--seed"},          {"--seed", "-1"},    {"--seed", "4294967296"}, {"--seed", "12x"},
        {"--size", "480"},   {"--size", "0x800"}, {"--size", "480x99999"},  {"--frames", "0"},
        {"--frames", "ten"}, {"--data-dir"},      {"--screenshot"},
    };
    for (const auto& args : bad) {
        LaunchOptions o;
        std::string message;
        EXPECT_EQ(parse(args, o, message), LaunchParse::Error) << args[0];
        EXPECT_NE(message.find("--help"), std::string::npos) << message;
    }
}

TEST(LaunchOptions, HelpListsTheGamesOwnOptions) {
    addLaunchOptionHelp("--level N", "start at level N");
    LaunchOptions o;
    std::string message;
    ASSERT_EQ(parse({"--verbose", "--help"}, o, message), LaunchParse::Help);
    for (const char* text : {"--data-dir DIR", "--seed N", "--screenshot FILE.png", "--frames N",
                             "--size WxH", "--level N", "start at level N", "xvfb-run"})
        EXPECT_NE(message.find(text), std::string::npos) << text;
}

}  // namespace
