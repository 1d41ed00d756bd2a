// LaunchOptions: the desktop command line, parsed in one place and readable by the game.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct LaunchOptions {
    std::string program = "quenlar";  // argv[0] without its folder
    Size windowSize{480, 800};        // --size WxH
    bool sizeGiven = false;           // whether --size was given
    bool verbose = false;             // --verbose
    std::string dataDir;              // --data-dir DIR ("" keeps the default)
    std::optional<unsigned> seed;     // --seed N (absent: the game seeds from the clock)
    std::string screenshotPath;       // --screenshot FILE.png
    int frames = 0;                   // --frames N (0: run until closed)
    bool frameStats = false;          // --frame-stats
    // The game's own options, in order ("--level", "5", ...), values already checked.
    std::vector<std::string> extra;

    // The value of a game option among the extra arguments: "--level 5" or "--level=5".
    std::optional<std::string> extraValue(const std::string& name) const;
    bool hasExtra(const std::string& name) const;
};

enum class LaunchParse { Run, Help, Error };

// Parses argv[1..]; Help and Error leave the text to print in message. Every argument must be an
// engine option or one the game added: anything else is an Error ("quenlar: unknown option
// --levle (see --help)"), as is a bad value. An Error also leaves what is wrong alone ("unknown
// option --levle") in reason, when given, for a caller that says it in its own words.
LaunchParse parseLaunchOptions(int argc, const char* const* argv, LaunchOptions& out,
                               std::string& message, std::string* reason = nullptr);

// Checks a game option's value: "" when good, else the error ("--level needs a level from 1 to
// 120"). An absent value is checked as "".
using LaunchOptionCheck = std::function<std::string(const std::string& value)>;

// The game adds its own options before parsing, so the parser accepts them and --help lists
// them: "--map" is a switch, "--level N" takes a value, checked by `check` when given.
void addLaunchOptionHelp(const std::string& usage, const std::string& description,
                         LaunchOptionCheck check = {});
// A check for a whole number from min to max.
LaunchOptionCheck wholeNumberOption(const std::string& name, const std::string& what, long long min,
                                    long long max);
std::string launchOptionsHelp(const std::string& program);

// The options of this run (the defaults until the desktop backend stores the parsed ones).
const LaunchOptions& launchOptions();
void setLaunchOptions(const LaunchOptions& options);

}  // namespace engine
