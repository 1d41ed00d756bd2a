// Options: strict parsing of bots, seeds, jobs, outputs and the levels to play.
#include "Options.h"

#include <cctype>
#include <charconv>
#include <set>
#include <string>
#include <vector>

#include "engine/base/CommandLine.h"
#include "game/board/GeneratedLevels.h"

namespace {

// Numbers up to this one go into the level list unchanged; above it parseOptions passes them
// through generatedLevelId. "all" stops here too, so it leaves the generated levels out.
constexpr int kLevels = 120;

// Takes the whole text or nothing: from_chars stops at the first character it can't use, so "12x"
// leaves p short of end and is refused. Empty text, a leading space or plus, and a number too
// large for int fail through ec.
bool toInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end;
}

// A number of seconds from 0 to 60.
bool toSeconds(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    // from_chars also reads "nan" and "inf" into a double. NaN fails the comparisons and infinity
    // fails the upper one, so neither gets through.
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end && value >= 0 && value <= 60;
}

// "N" or "A-B" with A <= B, each read by `read`.
template <typename T, typename Read>
bool toRange(const std::string& text, T& first, T& last, Read read) {
    // The search starts at the second character, so a leading minus stays with the first number:
    // "-5" is one value, while "3-7" splits into "3" and "7". "3-" leaves an empty second half,
    // which toInt refuses.
    const std::size_t dash = text.find('-', 1);
    if (dash == std::string::npos) {
        if (!read(text, first)) return false;
        last = first;
        return true;
    }
    return read(text.substr(0, dash), first) && read(text.substr(dash + 1), last) && first <= last;
}

bool toSeed(const std::string& text, std::uint32_t& seed) {
    return engine::parseSeed(text, seed);
}

// "a,b,c" as its items, empty ones kept (so a stray comma is refused by the caller).
std::vector<std::string> commaList(const std::string& text) {
    // Starting with one item means the result is never empty: "" gives one empty item, and "a,"
    // gives "a" and an empty one.
    std::vector<std::string> items(1);
    for (char c : text) {
        if (c == ',')
            items.emplace_back();
        else
            items.back() += c;
    }
    return items;
}

bool toBot(const std::string& name, BotKind& bot) {
    // A new BotKind has to be added to this list before --bot can take it. With no match `bot` is
    // left untouched, so callers must not read it after false.
    for (BotKind b : {BotKind::Target, BotKind::Longest, BotKind::Casual})
        if (name == botName(b)) {
            bot = b;
            return true;
        }
    return false;
}

}  // namespace

// The extern declaration in Options.h gives this constant external linkage; without it a const at
// namespace scope would be visible in this file alone.
const char* const kUsage =
    "usage: quenlar-playtest [--bot target|longest|casual[,...]] [--seed N | --seeds A-B]\n"
    "                        [--jobs N] [--turns N] [--think S] [--csv FILE] [--report FILE.png]\n"
    "                        [--replays DIR] [--cells FILE] [--moves N] LEVEL|A-B|all ...\n"
    "       quenlar-playtest --curve FILE.csv [--report FILE.png]\n"
    "plays each level once per seed on the headless engine and prints how each play ended\n";

// Walks the arguments once, each branch checking its value before stepping over it, then fills in
// the default bot and checks the size of the whole run. It stops at the first refusal with `why`
// set, and `o` may by then hold the options read before it, so it is fit for use only after true.
bool parseOptions(int argc, char** argv, Options& o, std::string& why) {
    // Options seen so far. --seeds is filed under --seed, so "--seed 1 --seeds 2-5" counts as a
    // repeat. Levels and "all" don't start with "--" and may come several times, each adding to
    // the list.
    std::set<std::string> given;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // A next argument that counts as an option is not taken as the value. The value is then
        // empty, which the number parsers refuse; the path options test hasValue themselves.
        const bool hasValue = i + 1 < argc && !engine::isOptionArgument(argv[i + 1]);
        const std::string value = hasValue ? argv[i + 1] : "";
        auto needs = [&](const std::string& what) {
            why = a + " needs " + what;
            return false;
        };
        // --seed and --seeds are one option.
        if (a.rfind("--", 0) == 0 && !given.insert(a == "--seeds" ? "--seed" : a).second) {
            why = engine::repeatedOptionText(a == "--seeds" || a == "--seed" ? "--seed or --seeds"
                                                                             : a);
            return false;
        }
        if (a == "--bot") {
            o.bots.clear();
            for (const std::string& name : commaList(value)) {
                BotKind bot;
                if (!toBot(name, bot)) return needs("target, longest or casual (or a list, A,B)");
                o.bots.push_back(bot);
            }
            if (o.bots.empty()) return needs("target, longest or casual (or a list, A,B)");
            ++i;
        } else if (a == "--seed" || a == "--seeds") {
            if (!toRange(value, o.firstSeed, o.lastSeed, toSeed))
                return needs("a seed or a range A-B of seeds from 0 to " +
                             std::to_string(engine::kMaxSeed));
            ++i;
        } else if (a == "--jobs") {
            if (!toInt(value, o.jobs) || o.jobs < 1) return needs("a count of 1 or more");
            ++i;
        } else if (a == "--moves") {
            if (!toInt(value, o.moves) || o.moves < 1 || o.moves > 59)
                return needs("a count of moves from 1 to 59");
            ++i;
        } else if (a == "--turns") {
            if (!toInt(value, o.limits.maxTurns) || o.limits.maxTurns < 1)
                return needs("a count of 1 or more");
            ++i;
        } else if (a == "--think") {
            // Parsed into a local because toSeconds writes the number before it checks the range;
            // o.limits changes only once the value is accepted.
            double seconds = -1;
            if (!toSeconds(value, seconds)) return needs("seconds from 0 to 60");
            o.limits.thinkSeconds = seconds;
            ++i;
        } else if (a == "--csv") {
            if (!hasValue) return needs("a file");
            o.csvPath = argv[++i];
        } else if (a == "--curve") {
            if (!hasValue) return needs("a CSV file of plays");
            o.curvePath = argv[++i];
        } else if (a == "--cells") {
            if (!hasValue) return needs("a file of \"LEVEL|cells\" lines");
            o.cellsPath = argv[++i];
        } else if (a == "--replays") {
            if (!hasValue) return needs("a folder");
            o.limits.replayDir = argv[++i];
        } else if (a == "--report") {
            if (!hasValue || !engine::endsWithPng(value)) {
                why = engine::pngNeededText("--report");
                return false;
            }
            o.reportPath = argv[++i];
        } else if (a == "all") {
            for (int l = 1; l <= kLevels; ++l) o.levels.push_back(l);
        } else if (a.size() > 1 && a[0] == '-' && !std::isdigit(static_cast<unsigned char>(a[1]))) {
            // A dash followed by a digit doesn't come here but goes on to the range parser, so
            // "-3" is refused as a level below 1, not as an unknown option.
            why = engine::unknownArgumentText(a);
            return false;
        } else {
            // 1..120 the designed levels, 121..320 the generated ones on the map.
            int first = 0, last = 0;
            if (!toRange(a, first, last, toInt) || first < 1 || last > kLastMapNumber) {
                why = "\"" + a + "\" is not an option, a level 1.." +
                      std::to_string(kLastMapNumber) + " or a range of them";
                return false;
            }
            // "119-122" adds 119 and 120 as they are, then generatedLevelId(121) and
            // generatedLevelId(122).
            for (int l = first; l <= last; ++l)
                o.levels.push_back(l > kLevels ? generatedLevelId(l) : l);
        }
    }
    if (o.bots.empty()) o.bots.push_back(BotKind::Target);
    if (o.levels.empty() && o.curvePath.empty()) {
        why = "no levels given";
        return false;
    }
    // Counted in long long, since a wide seed range times the levels can pass 32 bits. 120 levels
    // with seeds 1-1000 make 120000 plays; with --curve and no levels the product is 0. Bots are
    // not part of the count.
    const long long plays = (long long)o.levels.size() * (o.lastSeed - (long long)o.firstSeed + 1);
    if (plays > kMaxPlays) {
        why = "the levels and seeds ask for " + std::to_string(plays) + " plays, more than " +
              std::to_string(kMaxPlays);
        return false;
    }
    return true;
}
