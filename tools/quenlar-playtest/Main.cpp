// quenlar-playtest: plays levels on the headless engine with a bot, prints how each play ended,
// and writes a CSV of the plays and a picture of the pass rates for the level designers.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "AimReport.h"
#include "CurveRules.h"
#include "Options.h"
#include "ParallelPlays.h"
#include "PassReport.h"
#include "engine/base/CommandLine.h"
#include "engine/resources/UserDefault.h"
#include "game/board/GeneratedLevels.h"
#include "game/board/LevelCellOverrides.h"
#include "tools/quenlar-levels/Check.h"

using namespace engine;

// Fontconfig (the picture's text) keeps its caches until exit; the leak checker of sanitised
// builds need not report them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig";
}
// Silences the list of matched suppressions that the leak checker would otherwise print at exit.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

namespace {

// The level checker's faults of the trial cell strings that will be played, each said before the
// plays: a board the checker faults (no piece cells, say) would otherwise only show as "stalled,
// turns 0". The plays still run, so a designer can measure a layout that breaks a rule.
void warnCheckerFaults(const char* argv0, const Options& options,
                       const std::map<int, std::string>& cells) {
    LevelSet set;
    set.mapsDir = defaultMapsDir(argv0);
    set.cellOverrides = cells;
    std::vector<int> tried;
    for (int level : options.levels)
        if (cells.count(level) && std::find(tried.begin(), tried.end(), level) == tried.end())
            tried.push_back(level);
    if (tried.empty()) return;
    for (const LevelFault& fault : checkLevels(set, tried).faults)
        std::fprintf(stderr, "quenlar-playtest: warning: level %d of %s: %s\n", fault.level,
                     options.cellsPath.c_str(), fault.message.c_str());
}

// Whether files can be made in the folder: one is made and removed, which also catches what
// access(2) does not (a read-only file system, a folder that takes no files).
std::string folderTakesNoFiles(const std::string& dir) {
    const std::string probe = dir + "/.quenlar-playtest-" + std::to_string(::getpid());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return "";
}

// Every output is tried before the first play, so a run never plays to its end and then loses
// what it found: "" when each can be written, else why not.
std::string outputProblem(const Options& options) {
    if (!options.reportPath.empty())
        if (const std::string problem = engine::outputFileProblem(options.reportPath);
            !problem.empty())
            return "cannot write " + options.reportPath + " (" + problem + ")";
    const std::string& dir = options.limits.replayDir;
    if (dir.empty()) return "";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir)) return "cannot make the folder " + dir;
    if (const std::string problem = folderTakesNoFiles(dir); !problem.empty())
        return "cannot write replays into " + dir + " (" + problem + ")";
    return "";
}

// The band table and every broken rule of the difficulty curve, and with `report` the pass
// picture of the CSV's plays; 1 when a rule is broken.
int checkCurveFile(const std::string& path, const std::string& report) {
    std::vector<CurveLevel> levels;
    std::string why;
    if (!readCurve(path, levels, why)) {
        std::fprintf(stderr, "quenlar-playtest: %s\n", why.c_str());
        return 2;
    }
    const CurveVerdict verdict = checkCurve(levels);
    for (const std::string& row : verdict.table) std::printf("%s\n", row.c_str());
    for (const std::string& rule : verdict.broken) std::printf("broken: %s\n", rule.c_str());
    std::printf("curve: %s\n", verdict.broken.empty() ? "holds" : "broken");
    if (!report.empty()) {
        std::vector<PlayResult> plays;
        std::ifstream in(path);
        PlayResult r;
        for (std::string row; std::getline(in, row);)
            if (readCsvRow(row, r)) plays.push_back(r);
        if (!writePassReport(plays, report)) {
            std::fprintf(stderr, "quenlar-playtest: cannot write %s\n", report.c_str());
            return 1;
        }
    }
    return verdict.broken.empty() ? 0 : 1;
}

// sysconf gives -1 when it cannot tell, which becomes one job.
int coreCount() {
    const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? int(n) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string why;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!parseOptions(argc, argv, options, why))
        return engine::optionError("quenlar-playtest", why);
    if (!options.curvePath.empty()) return checkCurveFile(options.curvePath, options.reportPath);
    if (!options.cellsPath.empty()) {
        std::map<int, std::string> cells;
        if (!readCellOverrideFile(options.cellsPath, cells, why)) {
            std::fprintf(stderr, "quenlar-playtest: %s\n", why.c_str());
            return 2;
        }
        warnCheckerFaults(argv[0], options, cells);
        setLevelCellOverrides(std::move(cells));
    }
    setMoveLimitOverride(options.moves);
    if (const std::string problem = outputProblem(options); !problem.empty()) {
        std::fprintf(stderr, "quenlar-playtest: %s\n", problem.c_str());
        return 1;
    }
    FILE* csv = nullptr;
    if (!options.csvPath.empty() && !(csv = std::fopen(options.csvPath.c_str(), "w"))) {
        std::fprintf(stderr, "quenlar-playtest: cannot write %s\n", options.csvPath.c_str());
        return 1;
    }
    if (!loadPlaySheets("quenlar-playtest")) return 1;

    std::vector<PlayRequest> requests;
    for (BotKind bot : options.bots)
        for (int level : options.levels)
            for (std::uint64_t seed = options.firstSeed; seed <= options.lastSeed; ++seed)
                requests.push_back({level, std::uint32_t(seed), bot});
    if (csv) std::fprintf(csv, "%s\n", csvHeader());
    std::vector<PlayResult> results;
    results.reserve(requests.size());
    const int jobs = options.jobs > 0 ? options.jobs : coreCount();
    const bool complete = runPlays(requests, options.limits, jobs, [&](const PlayResult& r) {
        std::printf("%s\n", textLine(r).c_str());
        if (csv) std::fprintf(csv, "%s\n", csvRow(r).c_str());
        results.push_back(r);
    });
    int won = 0;
    for (const PlayResult& r : results) won += r.outcome == Outcome::Won;
    std::printf("won %d of %zu\n", won, results.size());
    if (csv && std::fclose(csv) != 0) {
        std::fprintf(stderr, "quenlar-playtest: writing %s failed\n", options.csvPath.c_str());
        return 1;
    }
    // Generated levels are measured against the win share each was made to.
    const bool generated =
        !results.empty() && std::all_of(results.begin(), results.end(),
                                        [](const PlayResult& r) { return isTabledLevel(r.level); });
    // Only the casual bot's plays measure an aim; other bots' get the pass report.
    const AimSummary aim = generated ? aimSummary(results) : AimSummary{};
    if (aim.levels > 0)
        std::printf("aim: %d generated levels, mean miss %.1f points, worst %.1f (level %d)\n",
                    aim.levels, aim.meanMiss, aim.worstMiss, aim.worstLevel);
    if (!options.reportPath.empty() &&
        !(aim.levels > 0 ? writeAimReport(results, options.reportPath)
                         : writePassReport(results, options.reportPath))) {
        std::fprintf(stderr, "quenlar-playtest: cannot write %s\n", options.reportPath.c_str());
        return 1;
    }
    return complete ? 0 : 1;
}
