// The subcommands of quenlar-levels.
#pragma once

#include <string>
#include <vector>

#include "game/board/LevelTables.h"
#include "tools/quenlar-levels/LevelSet.h"

// Each function runs one subcommand and returns the exit status of the process, which main passes
// on unchanged.
int runShow(const LevelSet& set, int level);
int runCheck(const LevelSet& set, const std::vector<int>& levels);
int runStats(const LevelSet& set);
int runRender(const LevelSet& set, const std::string& file);
int runTileset(const std::string& file);
