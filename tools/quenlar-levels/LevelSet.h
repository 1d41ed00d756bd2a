// The levels the tool works on: rule strings, cell strings (built in, or overridden from a
// file) and the directory of their maps.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/board/LevelGenerator.h"
#include "game/board/LevelRules.h"
#include "tools/quenlar-levels/MapFile.h"

constexpr int kLevelCount = 121;

struct LevelSet {
    std::string mapsDir;
    std::map<int, std::string> cellOverrides;  // level -> cell string, from --cells FILE
    // Levels treated as awaiting redesign besides the shipped list (--awaiting N).
    std::set<int> awaiting;
    // Generated levels by id (game/board/GeneratedLevels.h): checked with the designed ones.
    std::map<int, GeneratedLevel> generated;

    const char* cellText(int level) const;
    std::string mapPath(int level) const;
};

// Reads "N|cells" lines (blank lines and lines starting with '#' are skipped). False with a
// message when the file cannot be read or a line names no level 1..121.
bool readCellOverrides(const std::string& path, LevelSet& set, std::string& error);

// The default map directory: res/level next to the executable, else the source tree's maps.
std::string defaultMapsDir(const char* argv0);

// The letter of a cell's load value on the text board.
char cellGlyph(int value);
