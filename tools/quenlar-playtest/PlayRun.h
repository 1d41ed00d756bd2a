// PlayRun: one play of one level on the headless engine, driven by a bot, to its real outcome.
#pragma once

#include <cstdint>
#include <string>

#include "PlayResult.h"

struct PlayLimits {
    int maxTurns = 1000;
    // Game time the bot looks at a timed level's board before each drag, as a player would; it
    // counts on the clock as a player's does. Below 0: the bot's own (2 s for the target and
    // longest bots; the casual bot draws each look).
    double thinkSeconds = -1;
    // End the play as won as soon as every target is met, before the frenzy (the level tool
    // needs only the moves used at the win).
    bool stopAtWin = false;
    double maxWait = 120;  // virtual seconds a turn (or the ending) may take before it stalls
    // Where each play's replay is written, as levelNNN-seedS.replay ("" writes none).
    std::string replayDir;
};

// Every play starts from the same state: an empty settings store kept in memory, fresh static flags
// and the seed, so a play's result depends only on its level, seed and bot; its digest is the
// one `quenlar --replay` prints for its replay.
// Adds res/ to the search path and loads the sheets a play needs; false (said on stderr as
// `program`'s) when one is missing, as when the program is not run from the build directory.
bool loadPlaySheets(const char* program);

PlayResult playLevel(int level, std::uint32_t seed, BotKind bot, const PlayLimits& limits);
