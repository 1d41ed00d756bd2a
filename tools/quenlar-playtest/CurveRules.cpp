// CurveRules: band averages, breathers and floors over the casual and target bots' win rates.
#include "CurveRules.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "PassReport.h"

namespace {

// Reads a playtest CSV into win counts per level and judges them against the difficulty curve's
// rules. readCurve hands its levels over in ascending order, which checkCurve's breather count
// depends on. checkCurve first averages bands of ten for the table and the band rules, then walks
// the single levels, collecting a line for each breach instead of stopping at the first.
constexpr int kBand = 10;
constexpr double kFirstStepsFloor = 90;  // every level of 1-10, and their average
constexpr double kLastBandLow = 25, kLastBandHigh = 35;
constexpr double kMaxBandRise = 5;
constexpr double kLevelFloor = 15;
constexpr double kBreatherStep = 15;
constexpr int kBreatherEvery = 6;
constexpr int kBreathersFrom = 11;
constexpr double kExpertFloor = 40;

// Every value arrives as a double, so patterns must use %f forms, even for level numbers (%.0f).
// Arguments the pattern does not use are ignored.
std::string format(const char* pattern, double a = 0, double b = 0, double c = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

}  // namespace

bool readCurve(const std::string& path, std::vector<CurveLevel>& levels, std::string& why) {
    std::ifstream in(path);
    if (!in) {
        why = "cannot read " + path;
        return false;
    }
    // Sorts the levels whatever the order of the rows.
    std::map<int, CurveLevel> byLevel;
    std::string line;
    int row = 0;
    while (std::getline(in, line)) {
        // The header is skipped only as the first row, but it is counted, so the row number in an
        // error matches the file's line.
        if (++row == 1 && line.rfind("level,", 0) == 0) continue;
        std::istringstream fields(line);
        std::string level, seed, bot, outcome;
        // The first four fields must be present; a blank line fails here as well. Anything after
        // them is ignored.
        if (!std::getline(fields, level, ',') || !std::getline(fields, seed, ',') ||
            !std::getline(fields, bot, ',') || !std::getline(fields, outcome, ',')) {
            why = path + ": row " + std::to_string(row) + " is not a play";
            return false;
        }
        // Creates the level for any bot's row, so a level without casual or target plays still
        // appears, with zero counts.
        CurveLevel& l = byLevel[std::atoi(level.c_str())];
        l.level = std::atoi(level.c_str());
        const bool won = outcome == "won";
        if (bot == "casual") {
            ++l.casualPlays;
            l.casualWins += won;
        } else if (bot == "target") {
            ++l.targetPlays;
            l.targetWins += won;
        }
    }
    for (const auto& [level, l] : byLevel) levels.push_back(l);
    if (levels.empty()) why = path + ": no plays";
    return !levels.empty();
}

CurveVerdict checkCurve(const std::vector<CurveLevel>& levels) {
    CurveVerdict v;
    auto broken = [&](const std::string& what) { v.broken.push_back(what); };
    // Points into the caller's vector, which stays unchanged during the check.
    std::map<int, const CurveLevel*> at;
    for (const CurveLevel& l : levels) at[l.level] = &l;

    // The band table: the mean of the levels' rates, its interval from the pooled plays.
    v.table.push_back("band      casual  95 % interval   target");
    // Negative means no band has been seen yet, so the first one has nothing to be compared with.
    double before = -1;
    for (int first = 1; first <= 120; first += kBand) {
        double sum = 0, targetSum = 0;
        int n = 0, wins = 0, plays = 0;
        for (int level = first; level < first + kBand; ++level) {
            // Tested before the lookup, since at[] would add a null pointer for a missing level.
            if (!at.count(level)) continue;
            const CurveLevel& l = *at[level];
            // Each level weighs the same however often it was played: 100 % over 20 plays and 50 %
            // over 200 average 75 %, while the pooled share would be 54.5 %.
            sum += l.casual();
            targetSum += l.target();
            wins += l.casualWins;
            plays += l.casualPlays;
            ++n;
        }
        // A band without levels is skipped and leaves `before` alone, so the next band is compared
        // with the last one that had data.
        if (n == 0) continue;
        const double band = sum / n;
        const WinInterval ci = winInterval(wins, plays);
        char row[128];
        std::snprintf(row, sizeof row, "%3d-%-3d  %5.1f %%  %5.1f-%5.1f %%  %5.1f %%", first,
                      first + kBand - 1, band, 100 * ci.low, 100 * ci.high, targetSum / n);
        v.table.push_back(row);
        if (first == 1 && band < kFirstStepsFloor)
            broken(format("band 1-10 at %.1f %%, under 90 %%", band));
        if (first == 111 && (band < kLastBandLow || band > kLastBandHigh))
            broken(format("band 111-120 at %.1f %%, outside 25-35 %%", band));
        // After a band at 40 %, 45 % still holds and 45.1 % breaks the rule.
        if (before >= 0 && band > before + kMaxBandRise)
            broken(format("band %.0f-%.0f at %.1f %%, more than 5 points above the band before",
                          first, first + kBand - 1, band));
        before = band;
    }
    int sinceBreather = 0;
    for (const CurveLevel& l : levels) {
        if (l.level <= kBand && l.casual() < kFirstStepsFloor)
            broken(format("level %.0f at %.1f %%, under 90 %%", l.level, l.casual()));
        // A level without casual plays reads as 0 % and is reported here; the target rule below
        // skips levels that bot did not play.
        if (l.casual() < kLevelFloor)
            broken(format("level %.0f at %.1f %%, under 15 %%", l.level, l.casual()));
        if (l.targetPlays > 0 && l.target() < kExpertFloor)
            broken(
                format("level %.0f: the target bot at %.1f %%, under 40 %%", l.level, l.target()));
        if (l.level < kBreathersFrom) continue;
        // Level 10 can serve as the level before 11, though it is not counted itself. After 50 %,
        // a level needs 65 % to be a breather; if the level before is missing, it is none.
        const bool breather =
            at.count(l.level - 1) && l.casual() >= at[l.level - 1]->casual() + kBreatherStep;
        sinceBreather = breather ? 0 : sinceBreather + 1;
        // Equality reports a dry run once, at its sixth level, and stays silent until a breather
        // resets the count. The earliest is at level 16, for levels 11-16.
        if (sinceBreather == kBreatherEvery)
            broken(format("levels %.0f-%.0f: six levels without a breather", l.level - 5, l.level));
    }
    return v;
}
