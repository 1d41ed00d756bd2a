// LaunchOptions: command-line parsing and the stored options of this run.
#include "engine/core/LaunchOptions.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

LaunchOptions g_options;
std::vector<std::pair<std::string, std::string>> g_gameHelp;

bool parseNumber(const std::string& text, unsigned long long max, unsigned long long& out) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v > max) return false;
    out = v;
    return true;
}

bool parseSize(const std::string& text, Size& out) {
    const auto x = text.find_first_of("xX");
    unsigned long long w = 0, h = 0;
    if (x == std::string::npos || !parseNumber(text.substr(0, x), 16384, w) ||
        !parseNumber(text.substr(x + 1), 16384, h) || w == 0 || h == 0)
        return false;
    out = Size(float(w), float(h));
    return true;
}

// Splits "--name=value" into name and value; other arguments keep an empty inline value.
std::pair<std::string, std::optional<std::string>> splitInline(const std::string& arg) {
    const auto eq = arg.find('=');
    if (arg.rfind("--", 0) != 0 || eq == std::string::npos) return {arg, std::nullopt};
    return {arg.substr(0, eq), arg.substr(eq + 1)};
}

}  // namespace

std::optional<std::string> LaunchOptions::extraValue(const std::string& name) const {
    for (std::size_t i = 0; i < extra.size(); ++i) {
        auto [key, inlineValue] = splitInline(extra[i]);
        if (key != name) continue;
        if (inlineValue) return inlineValue;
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

LaunchParse parseLaunchOptions(int argc, const char* const* argv, LaunchOptions& out,
                               std::string& message) {
    const std::string program = argc > 0 && argv[0] ? argv[0] : "quenlar";
    LaunchOptions o;
    auto fail = [&](const std::string& text) {
        message = program + ": " + text + " (try --help)";
        return LaunchParse::Error;
    };
    for (int i = 1; i < argc; ++i) {
        auto [name, inlineValue] = splitInline(argv[i]);
        // Engine options that take a value read it inline or from the next argument.
        auto value = [&, &name = name, &inlineValue = inlineValue]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (name == "--help" || name == "-h") {
            message = launchOptionsHelp(program);
            return LaunchParse::Help;
        } else if (name == "--verbose") {
            o.verbose = true;
        } else if (name == "--data-dir") {
            auto v = value();
            if (!v || v->empty()) return fail("--data-dir needs a directory");
            o.dataDir = *v;
        } else if (name == "--seed") {
            auto v = value();
            unsigned long long n = 0;
            if (!v || !parseNumber(*v, UINT_MAX, n))
                return fail("--seed needs a whole number from 0 to 4294967295");
            o.seed = unsigned(n);
        } else if (name == "--screenshot") {
            auto v = value();
            if (!v || v->empty()) return fail("--screenshot needs a file name");
            o.screenshotPath = *v;
        } else if (name == "--frames") {
            auto v = value();
            unsigned long long n = 0;
            if (!v || !parseNumber(*v, 1000000, n) || n == 0)
                return fail("--frames needs a count from 1 to 1000000");
            o.frames = int(n);
        } else if (name == "--size") {
            auto v = value();
            if (!v || !parseSize(*v, o.windowSize))
                return fail("--size needs WIDTHxHEIGHT, e.g. 480x800");
        } else {
            o.extra.emplace_back(argv[i]);
        }
    }
    if (!o.screenshotPath.empty() && o.frames == 0) o.frames = 1;
    out = std::move(o);
    return LaunchParse::Run;
}

void addLaunchOptionHelp(const std::string& usage, const std::string& description) {
    for (auto& entry : g_gameHelp)
        if (entry.first == usage) {
            entry.second = description;
            return;
        }
    g_gameHelp.emplace_back(usage, description);
}

std::string launchOptionsHelp(const std::string& program) {
    std::vector<std::pair<std::string, std::string>> rows = {
        {"--help", "show this help and exit"},
        {"--verbose", "write the log to stderr"},
        {"--data-dir DIR", "keep settings and saved data in DIR"},
        {"--seed N", "seed the game's random source with N instead of the clock"},
        {"--size WxH", "window size in points (default 480x800)"},
        {"--screenshot FILE.png", "render the frames given by --frames, save the last, exit"},
        {"--frames N", "run N frames and exit (with --screenshot: default 1)"},
    };
    rows.insert(rows.end(), g_gameHelp.begin(), g_gameHelp.end());
    std::string text = "usage: " + program + " [options]\n\noptions:\n";
    for (const auto& [usage, description] : rows) {
        std::string line = "  " + usage;
        line.resize(std::max<std::size_t>(line.size() + 2, 26), ' ');
        text += line + description + "\n";
    }
    text +=
        "\nkeys: the left mouse button is the finger; Esc or Backspace is the back key.\n"
        "Without a display, run it under a virtual one: xvfb-run -a " +
        program + "\n";
    return text;
}

const LaunchOptions& launchOptions() {
    return g_options;
}
void setLaunchOptions(const LaunchOptions& options) {
    g_options = options;
}

}  // namespace engine
