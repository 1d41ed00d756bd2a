// quenlar-levels: show, check, stats and render the built-in levels and their maps.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/base/CommandLine.h"
#include "game/board/GeneratedLevels.h"
#include "tools/quenlar-levels/Check.h"
#include "tools/quenlar-levels/Commands.h"

// Fontconfig keeps its caches until exit; the leak checker of sanitised builds need not report
// them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig";
}
extern "C" const char* __lsan_default_options() {
    // Without this the leak checker prints a list of the suppressions it matched at exit, mixed
    // into the tool's own output.
    return "print_suppressions=0";
}

namespace {

// Printed to stdout for --help and to stderr when no command is given. The ranges and defaults in
// it are plain text, so a change to the limits parsed in main must be repeated here.
const char* kUsage =
    "usage: quenlar-levels [--maps DIR] [--cells FILE] COMMAND\n"
    "  show N            level N's rules and board as text\n"
    "  check [--level N] [--awaiting N]  validate every level, designed and generated on the\n"
    "                    map (or one designed level); non-zero on a fault;\n"
    "                    --awaiting N treats level N as awaiting redesign\n"
    "  stats             cell totals of the table\n"
    "  render FILE.png   contact sheet of every level's start\n"
    "  tileset FILE.png  draw the line tileset image of the maps\n"
    "  generate N [--difficulty P] [--out DIR] [--jobs J]\n"
    "                    draw generated level N (121 on) to a win share of P % (5..95; the\n"
    "                    map's cycle by default) for the player model; print its rule and cell\n"
    "                    strings, with --out write DIR/LevNNN.txt and DIR/LevNNN.tmx\n"
    "  limits FILE.cpp [--jobs J] [--fresh]  tune levels 121..320 and write the game's table\n"
    "                    of them, each from its table draw on (--fresh: from draw 0)\n"
    "--cells FILE replaces cell strings with \"LEVEL|cells\" lines.\n"
    "--level and --awaiting may be given more than once, each adding a level; the others once.\n"
    "generate and limits play from the build directory (res/), J worker processes (default 5).\n";

constexpr const char* kProgram = "quenlar-levels";

// The level number an option or command was given, or the error saying which are allowed.
bool levelArgument(const char* name, const char* text, int& level, std::string& error) {
    // A null `text` means the value is missing and gets the same message as a number out of range.
    // `level` is written only on success.
    long long n = 0;
    if (text && engine::parseWholeNumber(text, 1, kLevelCount, n)) {
        level = int(n);
        return true;
    }
    error = engine::numberNeededText(name, "a level", 1, kLevelCount);
    return false;
}

}  // namespace

namespace {

// "level 7", or "generated level 121" for a generated level's id.
std::string levelName(int level) {
    // The prefix is needed because the numbers overlap: 121 is both the last designed level and
    // the first generated one.
    return (isGeneratedLevel(level) ? "generated level " : "level ") +
           std::to_string(mapNumberOf(level));
}

}  // namespace

int runCheck(const LevelSet& set, const std::vector<int>& levels) {
    // checkLevels stops after the first kind with a fault, so the faults printed below are all of
    // one kind, and mending them may bring up another kind on the next run.
    CheckResult result = checkLevels(set, levels);
    // Awaiting faults are printed whether the check passes or not, and do not change the exit
    // status.
    for (const LevelFault& f : result.awaiting)
        std::printf("%s: %s (awaiting redesign)\n", levelName(f.level).c_str(), f.message.c_str());
    // An empty kind is the mark of a pass. The count that follows is of the levels asked for,
    // generated ones included.
    if (result.kind.empty()) {
        std::printf("check: %zu levels OK", levels.size());
        if (!set.generated.empty()) std::printf(" (%zu generated)", set.generated.size());
        if (!result.awaiting.empty())
            std::printf(", %zu known fault(s) awaiting redesign", result.awaiting.size());
        std::printf(" (maps in %s)\n", set.mapsDir.c_str());
        return 0;
    }
    for (const LevelFault& f : result.faults)
        std::printf("%s: %s\n", levelName(f.level).c_str(), f.message.c_str());
    std::printf("check: %zu %s fault(s)\n", result.faults.size(), result.kind.c_str());
    return 1;
}

int main(int argc, char** argv) {
    LevelSet set;
    // Set before the options are read, so that --maps replaces it.
    set.mapsDir = defaultMapsDir(argv[0]);
    std::vector<std::string> args;
    std::vector<int> levels;
    std::string error;
    // Holds the options that may be given once. It serves to refuse a repeat, and after the loop
    // to refuse an option that does not belong to the command.
    std::set<std::string> given;
    // A difficulty of 0 means none was given; the option itself accepts only 5 to 95.
    int difficulty = 0, jobs = 5;
    std::string outDir;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The value of an option is null at the end of the line or when another option follows, so
        // "--maps --cells FILE" reports a missing path and does not take --cells as the folder.
        const char* next =
            i + 1 < argc && !engine::isOptionArgument(argv[i + 1]) ? argv[i + 1] : nullptr;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--maps" || a == "--cells") {
            // insert gives false in `second` when the option is already in the set.
            if (!given.insert(a).second)
                return engine::optionError(kProgram, engine::repeatedOptionText(a));
            if (!next) return engine::optionError(kProgram, a + " needs a path");
            ++i;
            if (a == "--maps") {
                // The path is only stored here, while a --cells file is read at once, so a bad
                // file ends the run before the command is looked at.
                set.mapsDir = next;
            } else if (!readCellOverrides(next, set, error)) {
                std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
                return engine::kUsageError;
            }
        } else if (a == "--level" || a == "--awaiting") {
            int level = 0;
            if (!levelArgument(a.c_str(), next, level, error))
                return engine::optionError(kProgram, error);
            // Levels keep the order in which they were given; the awaiting ones are a set, where a
            // repeat changes nothing.
            if (a == "--level")
                levels.push_back(level);
            else
                set.awaiting.insert(level);
            // Steps over the value just used, which would otherwise be taken for a command or its
            // argument.
            ++i;
        } else if (a == "--fresh") {
            // This option has no value, so the index is not moved on.
            if (!given.insert(a).second)
                return engine::optionError(kProgram, engine::repeatedOptionText(a));
        } else if (a == "--difficulty" || a == "--jobs" || a == "--out") {
            if (!given.insert(a).second)
                return engine::optionError(kProgram, engine::repeatedOptionText(a));
            long long n = 0;
            if (a == "--out") {
                if (!next) return engine::optionError(kProgram, a + " needs a folder");
                outDir = next;
            } else if (a == "--difficulty") {
                if (!next || !engine::parseWholeNumber(next, 5, 95, n))
                    return engine::optionError(
                        kProgram, engine::numberNeededText(a.c_str(), "a win share", 5, 95));
                difficulty = int(n);
            } else {
                if (!next || !engine::parseWholeNumber(next, 1, 64, n))
                    return engine::optionError(
                        kProgram, engine::numberNeededText(a.c_str(), "a count of jobs", 1, 64));
                jobs = int(n);
            }
            // Reached only when the option had a usable value, so one step serves all three
            // options.
            ++i;
        } else if (!a.empty() && a[0] == '-') {
            // Known options were handled above, so whatever still starts with a dash is refused, a
            // negative number included.
            return engine::optionError(kProgram, engine::unknownArgumentText(a));
        } else {
            // Options and plain arguments may be mixed in any order; args[0] becomes the command
            // and the rest its arguments.
            args.push_back(a);
        }
    }
    if (args.empty()) {
        std::fputs(kUsage, stderr);
        return engine::kUsageError;
    }
    // Must be noted before the list is filled, since afterwards a full list can't be told from one
    // given with --level. The check command needs the difference below.
    const bool everyLevel = levels.empty();
    if (everyLevel)
        for (int n = 1; n <= kLevelCount; ++n) levels.push_back(n);
    const std::string& command = args[0];
    const bool takesLevel = command == "show";
    const bool takesPng = command == "render" || command == "tileset";
    const bool generates = command == "generate" || command == "limits";
    // Unknown commands are turned away here, which lets the last line of main stand for tileset
    // without a test.
    if (!takesLevel && !takesPng && !generates && command != "check" && command != "stats")
        return engine::optionError(kProgram, "unknown command " + command);
    // --jobs belongs to both generate and limits, the other two to generate alone. This has to
    // wait until the loop ends, because an option may come before its command.
    for (const char* only : {"--difficulty", "--out", "--jobs"}) {
        const bool allowed =
            command == "generate" || (command == "limits" && std::string(only) == "--jobs");
        if (given.count(only) && !allowed)
            return engine::optionError(kProgram,
                                       std::string(only) + " is not an option of " + command);
    }
    // These two commands have their own argument rules and return from this block, so the code
    // after it deals only with the other five.
    if (generates) {
        if (args.size() > 2)
            return engine::optionError(kProgram, engine::unknownArgumentText(args[2]));
        if (command == "limits") {
            if (args.size() < 2) return engine::optionError(kProgram, "limits needs a file");
            return runLimits(set, args[1], jobs, given.count("--fresh") > 0);
        }
        long long n = 0;
        if (args.size() < 2 ||
            !engine::parseWholeNumber(args[1], kFirstGeneratedNumber, kLastGeneratedNumber, n))
            return engine::optionError(
                kProgram, engine::numberNeededText("generate", "a generated level",
                                                   kFirstGeneratedNumber, kLastGeneratedNumber));
        // Without --difficulty the level gets the win share the map's cycle has for its number,
        // the same aim that limits uses.
        return runGenerate(set, int(n), difficulty ? difficulty : cycleDifficulty(int(n)), outDir,
                           jobs);
    }
    // The count includes the command itself, so args[wanted] is the first argument too many:
    // "check foo" wants 1 and reports foo.
    const std::size_t wanted = takesLevel || takesPng ? 2 : 1;
    if (args.size() > wanted)
        return engine::optionError(kProgram, engine::unknownArgumentText(args[wanted]));
    if (takesLevel) {
        int level = 0;
        // A missing number is passed as null, so it gets the same message as a wrong one.
        if (!levelArgument("show", args.size() > 1 ? args[1].c_str() : nullptr, level, error))
            return engine::optionError(kProgram, error);
        return runShow(set, level);
    }
    // The size is tested first, as args[1] exists only when a file was named.
    if (takesPng && (args.size() < 2 || !engine::endsWithPng(args[1])))
        return engine::optionError(kProgram, engine::pngNeededText(command));
    // The generated ids are appended after 1 to 121. With --level the set gets no generated
    // levels, and runCheck leaves their count out of its summary.
    if (command == "check") {
        // The whole check takes in the generated levels on the map too, as the game plays them.
        if (everyLevel) addTabledLevels(set, levels);
        return runCheck(set, levels);
    }
    if (command == "stats") return runStats(set);
    if (command == "render") return runRender(set, args[1]);
    return runTileset(args[1]);
}
