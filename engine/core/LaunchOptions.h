// LaunchOptions: the desktop command line, parsed in one place and readable by the game.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct LaunchOptions {
    Size windowSize{480, 800};     // --size WxH
    bool verbose = false;          // --verbose
    std::string dataDir;           // --data-dir DIR ("" keeps the default)
    std::optional<unsigned> seed;  // --seed N (absent: the game seeds from the clock)
    std::string screenshotPath;    // --screenshot FILE.png
    int frames = 0;                // --frames N (0: run until closed)
    // Everything the engine does not know, in order ("--level", "5", ...), for the game.
    std::vector<std::string> extra;

    // The value of a game option among the extra arguments: "--level 5" or "--level=5".
    std::optional<std::string> extraValue(const std::string& name) const;
    bool hasExtra(const std::string& name) const;
};

enum class LaunchParse { Run, Help, Error };

// Parses argv[1..]; Help and Error leave the text to print in message.
LaunchParse parseLaunchOptions(int argc, const char* const* argv, LaunchOptions& out,
                               std::string& message);

// The game lists its own options so --help shows them, e.g. ("--level N", "start at level N").
void addLaunchOptionHelp(const std::string& usage, const std::string& description);
std::string launchOptionsHelp(const std::string& program);

// The options of this run (the defaults until the desktop backend stores the parsed ones).
const LaunchOptions& launchOptions();
void setLaunchOptions(const LaunchOptions& options);

}  // namespace engine
