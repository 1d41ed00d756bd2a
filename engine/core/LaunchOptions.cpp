// LaunchOptions: command-line parsing and the stored options of this run.
#include "engine/core/LaunchOptions.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

#include "engine/base/CommandLine.h"

namespace engine {
namespace {

// Turns the command line into a set of options by walking the arguments once from left to right,
// matching each against the engine's own names and then the ones the game registered in a global
// list. Registration must therefore come before parsing, and before asking for the help text,
// which lists the same entries. Accepted game options are kept as plain strings that the lookup
// methods scan later. A parsed result becomes the run's options only once it is passed to
// setLaunchOptions().
struct GameOption {
    std::string name;       // "--level"
    std::string valueName;  // "N"; empty for a switch
    std::string description;
    LaunchOptionCheck check;
};

LaunchOptions g_options;
std::vector<GameOption> g_gameOptions;

// The pointer leads into the vector, so it is good only until the next option is registered.
const GameOption* findGameOption(const std::string& name) {
    for (const auto& option : g_gameOptions)
        if (option.name == name) return &option;
    return nullptr;
}

// Serves the repeat check alone: a new engine option needs its name here as well as a branch in
// the parser.
bool isEngineOption(const std::string& name) {
    for (const char* option : {"--verbose", "--frame-stats", "--data-dir", "--seed", "--screenshot",
                               "--frames", "--size"})
        if (name == option) return true;
    return false;
}

// Splits at the first x of either case, so "480x800" gives 480 and 800. Each side must lie in 1 to
// 16384, and out is left alone on failure.
bool parseSize(const std::string& text, Size& out) {
    const auto x = text.find_first_of("xX");
    long long w = 0, h = 0;
    if (x == std::string::npos || !parseWholeNumber(text.substr(0, x), 1, 16384, w) ||
        !parseWholeNumber(text.substr(x + 1), 1, 16384, h))
        return false;
    out = Size(float(w), float(h));
    return true;
}

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Splits "--name=value" into name and value; other arguments keep an empty inline value.
std::pair<std::string, std::optional<std::string>> splitInline(const std::string& arg) {
    const auto eq = arg.find('=');
    // An empty value differs from none: "--level=" yields "", while "--level" yields nullopt. Only
    // the first '=' splits, so a value may contain more of them.
    if (arg.rfind("--", 0) != 0 || eq == std::string::npos) return {arg, std::nullopt};
    return {arg.substr(0, eq), arg.substr(eq + 1)};
}

}  // namespace

std::optional<std::string> LaunchOptions::extraValue(const std::string& name) const {
    for (std::size_t i = 0; i < extra.size(); ++i) {
        auto [key, inlineValue] = splitInline(extra[i]);
        if (key != name) continue;
        if (inlineValue) return inlineValue;
        // The parser stores a name and its value as two neighbouring entries, even when they were
        // typed as "--level=5".
        if (i + 1 < extra.size()) return extra[i + 1];
        return std::nullopt;
    }
    return std::nullopt;
}

bool LaunchOptions::hasExtra(const std::string& name) const {
    for (const auto& arg : extra)
        if (splitInline(arg).first == name) return true;
    return false;
}

// Works on a local copy that is moved to out only at the end, so Help and Error leave the caller's
// options untouched. The first argument that settles the outcome wins: a bad option before --help
// is an Error, one after it is never looked at.
LaunchParse parseLaunchOptions(int argc, const char* const* argv, LaunchOptions& out,
                               std::string& message, std::string* reason) {
    LaunchOptions o;
    if (argc > 0 && argv[0]) o.program = baseName(argv[0]);
    const std::string& program = o.program;
    // The message carries the program name, the reason only the bare text.
    auto fail = [&](const std::string& text) {
        message = optionErrorText(program, text);
        if (reason) *reason = text;
        return LaunchParse::Error;
    };
    std::set<std::string> given;
    for (int i = 1; i < argc; ++i) {
        auto [name, inlineValue] = splitInline(argv[i]);
        // Options that take a value read it inline or from the next argument, unless that is
        // an option itself.
        auto value = [&, &inlineValue = inlineValue]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 >= argc || isOptionArgument(argv[i + 1])) return std::nullopt;
            // Advances the outer loop past the value so it is not read as an argument itself. A
            // branch must therefore call value() once at most.
            return std::string(argv[++i]);
        };
        if (name == "--help" || name == "-h") {
            message = launchOptionsHelp(program);
            return LaunchParse::Help;
        }
        // The name is already split from its value here, so "--seed 1 --seed=2" counts as a
        // repeat. Unknown names skip this test and fall through to the last branch.
        if ((isEngineOption(name) || findGameOption(name)) && !given.insert(name).second)
            return fail(repeatedOptionText(name));
        if (name == "--verbose") {
            if (inlineValue) return fail("--verbose takes no value");
            o.verbose = true;
        } else if (name == "--frame-stats") {
            if (inlineValue) return fail("--frame-stats takes no value");
            o.frameStats = true;
        } else if (name == "--data-dir") {
            auto v = value();
            if (!v || v->empty()) return fail("--data-dir needs a directory");
            o.dataDir = *v;
        } else if (name == "--seed") {
            auto v = value();
            std::uint32_t seed = 0;
            // Zero is a valid seed; being absent is told apart by the optional staying empty.
            if (!v || !parseSeed(*v, seed))
                return fail(numberNeededText("--seed", "a whole number", 0, kMaxSeed));
            o.seed = seed;
        } else if (name == "--screenshot") {
            auto v = value();
            if (!v || !endsWithPng(*v)) return fail(pngNeededText("--screenshot"));
            o.screenshotPath = *v;
        } else if (name == "--frames") {
            auto v = value();
            long long n = 0;
            if (!v || !parseWholeNumber(*v, 1, 1000000, n))
                return fail(numberNeededText("--frames", "a count", 1, 1000000));
            o.frames = int(n);
        } else if (name == "--size") {
            auto v = value();
            if (!v || !parseSize(*v, o.windowSize))
                return fail("--size needs WIDTHxHEIGHT, e.g. 480x800");
            o.sizeGiven = true;
        } else if (const GameOption* game = findGameOption(name)) {
            if (game->valueName.empty()) {
                if (inlineValue) return fail(name + " takes no value");
                // With no inline value, the argument is the bare name, and it takes a single entry
                // in extra.
                o.extra.emplace_back(argv[i]);
                continue;
            }
            auto v = value();
            // The option's own check decides when there is one. Otherwise a missing or empty value
            // gives an error such as "--level needs N".
            std::string error = game->check        ? game->check(v.value_or(""))
                                : !v || v->empty() ? name + " needs " + game->valueName
                                                   : "";
            if (!error.empty()) return fail(error);
            o.extra.push_back(name);
            o.extra.push_back(*v);
        } else {
            return fail(unknownArgumentText(name));
        }
    }
    // Done after the loop so that --screenshot and --frames may come in either order. Zero can
    // only mean that --frames was not given, since the parser refuses it.
    if (!o.screenshotPath.empty() && o.frames == 0) o.frames = 1;
    out = std::move(o);
    return LaunchParse::Run;
}

// The first space divides the usage: "--level N" becomes the name "--level" and the value name
// "N", and "--map" with no space becomes a switch.
void addLaunchOptionHelp(const std::string& usage, const std::string& description,
                         LaunchOptionCheck check) {
    const auto space = usage.find(' ');
    GameOption option{usage.substr(0, space),
                      space == std::string::npos ? "" : usage.substr(space + 1), description,
                      std::move(check)};
    // Adding a name again replaces its entry in place, so it keeps its position in the help and
    // stays unique.
    for (auto& entry : g_gameOptions)
        if (entry.name == option.name) {
            entry = std::move(option);
            return;
        }
    g_gameOptions.push_back(std::move(option));
}

LaunchOptionCheck wholeNumberOption(const std::string& name, const std::string& what, long long min,
                                    long long max) {
    // Captures by copy because the check outlives the arguments it was made from.
    return [=](const std::string& value) {
        long long n = 0;
        return parseWholeNumber(value, min, max, n) ? std::string()
                                                    : numberNeededText(name, what, min, max);
    };
}

std::string launchOptionsHelp(const std::string& program) {
    std::vector<std::pair<std::string, std::string>> rows = {
        {"--help", "show this help and exit"},
        {"--verbose", "write the log to stderr"},
        {"--data-dir DIR", "keep settings and saved data in DIR (over $QUENLAR_DATA_DIR)"},
        {"--seed N", "seed the game's random source with N instead of the clock"},
        {"--size WxH", "window size in points (default 480x800)"},
        {"--screenshot FILE.png", "render the frames given by --frames, save the last, exit"},
        {"--frames N", "run N frames and exit (with --screenshot: default 1)"},
        {"--frame-stats", "at exit print the median and 95th-percentile frame time and peak RSS"},
    };
    // Game options follow the engine's, in the order they were first added.
    for (const auto& option : g_gameOptions)
        rows.emplace_back(
            option.valueName.empty() ? option.name : option.name + " " + option.valueName,
            option.description);
    std::string text = "usage: " + program + " [options]\n\noptions:\n";
    for (const auto& [usage, description] : rows) {
        std::string line = "  " + usage;
        // Descriptions start at column 26, or two spaces after a longer usage. "  --size WxH" is
        // 12 characters and is padded to 26; a line of 30 would grow to 32. The width never falls
        // below the text, so nothing is cut.
        line.resize(std::max<std::size_t>(line.size() + 2, 26), ' ');
        text += line + description + "\n";
    }
    text +=
        "\nkeys: the left mouse button is the finger; Esc or Backspace is the back key.\n"
        "Without a display, run it under a virtual one: xvfb-run -a " +
        program + "\n";
    return text;
}

// Hands out a reference to the stored options, so a later setLaunchOptions() shows through it.
const LaunchOptions& launchOptions() {
    return g_options;
}
void setLaunchOptions(const LaunchOptions& options) {
    g_options = options;
}

}  // namespace engine
