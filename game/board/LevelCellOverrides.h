// LevelCellOverrides: level strings used in place of the built-in tables: cell strings a designer
// is trying out ("LEVEL|cells" lines, the tools' --cells FILE) and whole levels a fuzz target
// plays.
#pragma once

#include <map>
#include <optional>
#include <string>

// Reads "N|cells" lines (blank lines and lines starting with '#' skipped). False with
// "FILE:LINE: reason" in `error`.
bool readCellOverrideFile(const std::string& path, std::map<int, std::string>& out,
                          std::string& error);

// loadLevelBoard reads these cell strings instead of the tables'; an empty map restores them.
void setLevelCellOverrides(std::map<int, std::string> cells);
// One level's rule and cell strings both, until clearLevelStringsOverride (fuzzing, tests).
void overrideLevelStrings(int level, std::string rule, std::string cells);
void clearLevelStringsOverride();

struct LevelStrings {
    std::optional<std::string> rule;  // absent: the table's rule string
    std::string cells;
};
// What replaces `level`'s strings, or null.
const LevelStrings* levelStringsOverride(int level);
