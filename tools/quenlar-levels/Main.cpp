// quenlar-levels: show, check, stats and render the built-in levels and their maps.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/quenlar-levels/Check.h"
#include "tools/quenlar-levels/Commands.h"

// Fontconfig keeps its caches until exit; the leak checker of sanitised builds need not report
// them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: quenlar-levels [--maps DIR] [--cells FILE] COMMAND\n"
                 "  show N            level N's rules and board as text\n"
                 "  check [--level N] validate every level (or one); non-zero on a fault\n"
                 "  stats             cell totals of the table\n"
                 "  render FILE.png   contact sheet of every level's start\n"
                 "  tileset FILE.png  draw the line tileset image of the maps\n"
                 "--cells FILE replaces cell strings with \"LEVEL|cells\" lines.\n");
    return 2;
}

}  // namespace

int runCheck(const LevelSet& set, const std::vector<int>& levels) {
    CheckResult result = checkLevels(set, levels);
    if (result.kind.empty()) {
        std::printf("check: %zu levels OK (maps in %s)\n", levels.size(), set.mapsDir.c_str());
        return 0;
    }
    for (const LevelFault& f : result.faults)
        std::printf("level %d: %s\n", f.level, f.message.c_str());
    std::printf("check: %zu %s fault(s)\n", result.faults.size(), result.kind.c_str());
    return 1;
}

int main(int argc, char** argv) {
    LevelSet set;
    set.mapsDir = defaultMapsDir(argv[0]);
    std::vector<std::string> args;
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool more = i + 1 < argc;
        if (a == "--maps" && more) {
            set.mapsDir = argv[++i];
        } else if (a == "--cells" && more) {
            std::string error;
            if (!readCellOverrides(argv[++i], set, error)) {
                std::fprintf(stderr, "quenlar-levels: %s\n", error.c_str());
                return 2;
            }
        } else if (a == "--level" && more) {
            levels.push_back(std::atoi(argv[++i]));
        } else {
            args.push_back(a);
        }
    }
    if (args.empty()) return usage();
    if (levels.empty())
        for (int n = 1; n <= kLevelCount; ++n) levels.push_back(n);
    for (int n : levels)
        if (n < 1 || n > kLevelCount) return usage();
    const std::string& command = args[0];
    if (command == "show" && args.size() == 2) return runShow(set, std::atoi(args[1].c_str()));
    if (command == "check" && args.size() == 1) return runCheck(set, levels);
    if (command == "stats" && args.size() == 1) return runStats(set);
    if (command == "render" && args.size() == 2) return runRender(set, args[1]);
    if (command == "tileset" && args.size() == 2) return runTileset(args[1]);
    return usage();
}
