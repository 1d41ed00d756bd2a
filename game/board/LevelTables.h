// The built-in level tables, the prop-hint and clear-particle name tables, and the text splitters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr int kLevelTableSize = 121;

// Indexed by level number - 1.
extern const char* const LevelData[121];      // "level^limit#colours|targets@star score"
extern const char* const LevelTileData[121];  // "x|y|v^x|y|v..."; "" while a level is undesigned

// Indexed by FruitDJ / by colour FruitType 1..6; entry 0 is "".
extern const char* const strDaoJuTiShi[7];
extern const char* const csb_XiaoChu[7];

// Appends the separator, then cuts at every occurrence, keeping empty pieces:
// "a^^b" gives "a", "", "b". An empty separator gives an empty list.
std::vector<std::string> split(std::string_view text, std::string_view separator);

// The text strictly between the first `open` and the first `close`, with "," appended, cut at
// every ",". Empty when either is missing (or `close` comes first).
std::vector<std::string> split(std::string_view text, char open, char close);
// Same, with one-character strings: split(rule, "^", "#").
std::vector<std::string> split(std::string_view text, const char* open, const char* close);
