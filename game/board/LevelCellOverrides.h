// LevelCellOverrides: cell strings a designer is trying out ("LEVEL|cells" lines in a file), in
// place of the built-in ones, for the level tool's and the playtest's --cells FILE.
#pragma once

#include <map>
#include <string>

// Reads "N|cells" lines (blank lines and lines starting with '#' skipped). False with
// "FILE:LINE: reason" in `error`.
bool readCellOverrideFile(const std::string& path, std::map<int, std::string>& out,
                          std::string& error);

// loadLevelBoard reads these instead of the tables' strings; an empty map restores the tables.
void setLevelCellOverrides(std::map<int, std::string> cells);
// The override of `level`, or null.
const std::string* levelCellOverride(int level);
