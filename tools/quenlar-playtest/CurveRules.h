// CurveRules: the difficulty curve the levels are tuned to, checked over a playtest CSV.
#pragma once

#include <string>
#include <vector>

// Wins and plays per level for the player model (casual bot) and the expert (target bot).
struct CurveLevel {
    int level = 0;
    int casualWins = 0, casualPlays = 0;
    int targetWins = 0, targetPlays = 0;
    double casual() const { return casualPlays ? 100.0 * casualWins / casualPlays : 0; }
    double target() const { return targetPlays ? 100.0 * targetWins / targetPlays : 0; }
};

// Reads the rows of `quenlar-playtest --csv` (any bots; the casual and target rows count).
// False with a reason when the file cannot be read or a row is not a play.
bool readCurve(const std::string& path, std::vector<CurveLevel>& levels, std::string& why);

// The report: the band table with 95 % intervals, then one line per broken rule. The rules:
// levels 1-10 won 90 % or more; the average of levels 1-10 at 90 % or more and of 111-120
// from 25 to 35 %; no band of ten more than 5 points above the one before; no level under
// 15 %; from level 11 on, a breather (15 points or more above the level before it) among any
// six levels in a row; the target bot at 40 % or more on every level. Empty `broken`: it holds.
struct CurveVerdict {
    std::vector<std::string> table;
    std::vector<std::string> broken;
};
CurveVerdict checkCurve(const std::vector<CurveLevel>& levels);
