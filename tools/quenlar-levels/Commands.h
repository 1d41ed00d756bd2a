// The subcommands of quenlar-levels.
#pragma once

#include <string>
#include <vector>

#include "game/board/LevelTables.h"
#include "tools/quenlar-levels/LevelSet.h"

// Adds the generated levels on the map, as the game's table draws them, to the set and their
// ids to `levels`.
void addTabledLevels(LevelSet& set, std::vector<int>& levels);

int runShow(const LevelSet& set, int level);
int runCheck(const LevelSet& set, const std::vector<int>& levels);
int runStats(const LevelSet& set);
int runRender(const LevelSet& set, const std::string& file);
int runTileset(const std::string& file);
// Draws generated level `number` (121 on) to `difficulty` per cent and prints its strings; with
// `outDir` also writes LevNNN.txt (rule and cell strings) and LevNNN.tmx there.
int runGenerate(LevelSet& set, int number, int difficulty, const std::string& outDir, int jobs);
// Tunes every generated level on the map and writes the game's table (GeneratedLimits.cpp);
// levels resume at their table draw unless `fresh`.
int runLimits(LevelSet& set, const std::string& file, int jobs, bool fresh);
