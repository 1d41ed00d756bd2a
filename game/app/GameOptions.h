// GameOptions: the game's own command-line options, one table for the desktop and the page.
#pragma once

#include <string>

#include "engine/core/LaunchOptions.h"

// Adds --level N, --map, --dialog NAME and --demo to the engine's parser (listed in --help),
// before the command line or the page's query is parsed.
void addGameOptions();

// The game's options that only mean something together: the text of the error, or empty when the
// run can go ahead.
std::string gameOptionClash(const engine::LaunchOptions& options);
