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
// A generated level's strings and map text (a draw the level tool is measuring).
void overrideGeneratedLevel(int id, std::string rule, std::string cells, std::string mapText);
void clearLevelStringsOverride();

struct LevelStrings {
    std::optional<std::string> rule;  // absent: the table's rule string
    std::string cells;
    std::optional<std::string> mapText;  // absent: the level's own map
};
// Every move-limited level plays with this many moves (0: its own limit); the level tool
// measures how many moves the plays need with it.
void setMoveLimitOverride(int moves);
int moveLimitOverride();

// What replaces `level`'s strings, or null.
const LevelStrings* levelStringsOverride(int level);
