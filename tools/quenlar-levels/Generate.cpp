// generate: one generated level's strings and map for a designer; limits: the table of draws
// and move limits the game plays its generated levels with.
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ParallelPlays.h"
#include "game/board/GeneratedLevels.h"
#include "tools/quenlar-levels/Commands.h"
#include "tools/quenlar-levels/Tuning.h"

namespace {

// The stream is closed before it is tested, so a failure to open, write or flush ends in the same
// message and false. Binary mode keeps the line ends as the text has them.
bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (out) return true;
    std::fprintf(stderr, "quenlar-levels: cannot write %s\n", path.c_str());
    return false;
}

// The table's levels but `skip`, so a new draw is compared with every level on the map.
void addTabledLevels(LevelSet& set, int skip) {
    // Each row is drawn again from its stored draw and move limit, with no tuning, and stored
    // under its level id.
    for (const GeneratedLimit& row : kGeneratedLimits)
        if (row.number != skip)
            set.generated[generatedLevelId(row.number)] =
                generateLevel(row.number, row.difficulty, row.attempt, row.limit);
}

// Rows keep the order of `levels`. The digest is taken from the finished level, limit included,
// because runLimits later rebuilds the level from the row and compares the two.
std::string tableText(const std::vector<TunedLevel>& levels) {
    std::string text =
        "// The generated levels' draws and move limits, written by `quenlar-levels limits` (do "
        "not edit by\n// hand): number, aimed win share, draw, moves, digest of the level's "
        "strings and map.\n#include \"game/board/GeneratedLevels.h\"\n\n// clang-format off\n"
        "const GeneratedLimit kGeneratedLimits[kGeneratedLevelCount] = {\n";
    for (const TunedLevel& t : levels) {
        char row[96];
        std::snprintf(row, sizeof row, "    {%d, %d, %d, %d, 0x%08" PRIx32 "u},\n", t.level.number,
                      t.level.difficulty, t.level.attempt, t.level.limit, generatedDigest(t.level));
        text += row;
    }
    return text + "};\n// clang-format on\n";
}

}  // namespace

void addTabledLevels(LevelSet& set, std::vector<int>& levels) {
    // Generated numbers start at 121, so skipping 0 leaves no row out.
    addTabledLevels(set, 0);
    for (const GeneratedLimit& row : kGeneratedLimits)
        levels.push_back(generatedLevelId(row.number));
}

int runGenerate(LevelSet& set, int number, int difficulty, const std::string& outDir, int jobs) {
    if (!loadPlaySheets("quenlar-levels")) return 1;
    // The level's own row stays out of the set; otherwise the new draw would be compared with its
    // former self.
    addTabledLevels(set, number);
    // One request gives one result, which front() relies on.
    const TunedLevel t = tuneLevels({{number, difficulty}}, set, jobs).front();
    // An empty rule string is how tuneLevels marks a level for which it found no draw; the other
    // fields are not used then.
    if (t.level.rule.empty()) {
        std::fprintf(stderr,
                     "quenlar-levels: no draw of level %d came within %d.%d points of %d %%\n",
                     number, kTolerancePerMille / 10, kTolerancePerMille % 10, difficulty);
        return 1;
    }
    // Shares are kept in per mille, so 634 prints as 63.4 %. The number of plays is the seed sets
    // times the seeds in each.
    std::printf(
        "level %d (id %d): draw %d, %d moves, won %.1f %% of %d plays (aim %d %%), "
        "%.2f s\n",
        number, t.level.id, t.level.attempt, t.level.limit, t.wonPerMille / 10.0,
        kTuningSets * kTuningSeeds, difficulty, t.seconds);
    std::printf("rule  %s\ncells %s\n", t.level.rule.c_str(), t.level.cells.c_str());
    if (outDir.empty()) return 0;
    std::error_code ec;
    // With an error code the call does not throw; a folder that could not be made shows up as
    // writeFile's message below.
    std::filesystem::create_directories(outDir, ec);
    char base[32];
    // The base name brings its own slash, so number 121 in folder out gives out/Lev121.
    std::snprintf(base, sizeof base, "/Lev%03d", number);
    if (!writeFile(outDir + base + ".txt", t.level.rule + "\n" + t.level.cells + "\n") ||
        !writeFile(outDir + base + ".tmx", generatedMapText(t.level.map)))
        return 1;
    std::printf("wrote %s%s.txt and %s%s.tmx\n", outDir.c_str(), base, outDir.c_str(), base);
    return 0;
}

int runLimits(LevelSet& set, const std::string& file, int jobs, bool fresh) {
    if (!loadPlaySheets("quenlar-levels")) return 1;
    // A level whose table row the generator still makes resumes at its draw: the draws before it
    // missed their aim or the checker on the same seeds (--fresh starts every level at draw 0).
    std::vector<TuneRequest> requests;
    for (const GeneratedLimit& row : kGeneratedLimits) {
        const int n = row.number;
        // A row is current when its number, difficulty, draw and limit still give the stored
        // digest. A current row at draw 7 resumes at 7; after a generator change that alters the
        // level, it starts at 0.
        const bool current =
            generatedDigest(generateLevel(n, row.difficulty, row.attempt, row.limit)) == row.digest;
        // The aim comes from the map's cycle, not from the row.
        requests.push_back({n, cycleDifficulty(n), current && !fresh ? row.attempt : 0});
    }
    const std::vector<TunedLevel> tuned = tuneLevels(requests, set, jobs);
    // Results are matched to requests by index, so both must have the same order. One level
    // without a draw ends the run before anything is written, leaving the existing table as it
    // was.
    for (std::size_t i = 0; i < tuned.size(); ++i)
        if (tuned[i].level.rule.empty()) {
            std::fprintf(stderr, "quenlar-levels: level %d has no draw on target\n",
                         requests[i].number);
            return 1;
        }
    for (const TunedLevel& t : tuned)
        std::printf("level %d: draw %d, %d moves, won %.1f %% (aim %d %%), %.2f s\n",
                    t.level.number, t.level.attempt, t.level.limit, t.wonPerMille / 10.0,
                    t.level.difficulty, t.seconds);
    return writeFile(file, tableText(tuned)) ? 0 : 1;
}
