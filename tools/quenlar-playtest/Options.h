// Options: the command line of quenlar-playtest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PlayResult.h"
#include "PlayRun.h"

struct Options {
    std::vector<BotKind> bots;  // --bot A[,B...]; the target bot when none is named
    std::uint32_t firstSeed = 1;
    std::uint32_t lastSeed = 1;
    int jobs = 0;  // 0: one per core
    std::string csvPath;
    std::string reportPath;
    std::string cellsPath;  // --cells FILE: trial cell strings, "LEVEL|cells" lines
    std::string curvePath;
    int moves = 0;  // --moves N: every move level plays with N moves (0: its own)  // --curve FILE:
                    // check the difficulty curve over a CSV, play nothing
    PlayLimits limits;
    std::vector<int> levels;
};

// The most plays (levels times seeds) one run takes.
constexpr long long kMaxPlays = 1000000;

// False with a one-line reason for anything it does not take.
bool parseOptions(int argc, char** argv, Options& options, std::string& why);

extern const char* const kUsage;
