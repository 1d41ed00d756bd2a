// PassReport: the pass-rate picture: win rate per level with band averages, moves at the win.
#pragma once

#include <string>
#include <vector>

#include "PlayResult.h"

// Per level: plays, wins, the mean moves (or seconds) used at a win, the limit.
struct LevelPasses {
    int level = 0;
    int plays = 0;
    int wins = 0;
    double usedAtWin = 0;  // mean over the wins
    int limit = 0;
    bool movesLevel = true;
    double winRate() const { return plays ? double(wins) / plays : 0; }
};

// The bots that played, in the order of their first play.
std::vector<BotKind> botsOf(const std::vector<PlayResult>& results);
// One bot's plays by level.
std::vector<LevelPasses> passesByLevel(const std::vector<PlayResult>& results, BotKind bot);

// The 95 % interval of a win rate (Wilson's score interval), as shares.
struct WinInterval {
    double low, high;
};
WinInterval winInterval(int wins, int plays);

// A PNG drawn with Cairo: the top panel has a bar per level and bot for its win rate with its
// 95 % interval, a line per bot through the averages of each band of ten levels and a mark
// under every level never won; the bottom panel has the first bot's mean moves (or seconds)
// used at the win as a share of the level's limit.
bool writePassReport(const std::vector<PlayResult>& results, const std::string& path);
