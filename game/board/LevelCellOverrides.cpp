// LevelCellOverrides: the one store of level strings that replace the tables', read by the loader.
#include "game/board/LevelCellOverrides.h"

#include <filesystem>
#include <fstream>

#include "engine/base/CommandLine.h"
#include "game/board/LevelRules.h"
#include "game/board/LevelTables.h"

namespace {

// One map serves all the setters, keyed by level or generated id. As a function static it is built
// on first use, so the order of static initialisation does not matter.
std::map<int, LevelStrings>& overrides() {
    static std::map<int, LevelStrings> levels;
    return levels;
}

int& moveLimit() {
    static int moves = 0;
    return moves;
}

}  // namespace

// Each cell string is parsed as the level loader will parse it, so a string it would reject
// (and play as an empty board) is refused here, with its line and the reason.
bool readCellOverrideFile(const std::string& path, std::map<int, std::string>& out,
                          std::string& error) {
    std::error_code ec;
    // Opening a folder as a stream can succeed on some platforms and would then read as a file
    // without lines. With `ec` a missing path does not throw; the open below reports it.
    if (std::filesystem::is_directory(path, ec))
        return error = path + ": a folder, not a file of \"LEVEL|cells\" lines", false;
    std::ifstream in(path);
    if (!in) return error = "cannot read " + path, false;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // getline removes only the line feed, so a file with CRLF endings would otherwise leave a
        // carriage return at the end of the cells.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = path + ":" + std::to_string(lineNo) + ": ";
        const auto bar = line.find('|');
        long long level = 0;
        if (bar == std::string::npos ||
            !engine::parseWholeNumber(line.substr(0, bar), 1, kLevelTableSize, level))
            return error = where + "expected \"LEVEL|cells\" with a level 1 to " +
                           std::to_string(kLevelTableSize),
                   false;
        std::string cells = line.substr(bar + 1), why;
        // The parsed cells are thrown away; the text itself is stored and parsed again when the
        // level loads.
        if (parseLevelCells(cells, &why).empty())
            return error = where + "level " + std::to_string(level) + ": " + why, false;
        // A later line for the same level replaces the earlier one. `out` is not cleared first,
        // and after a failure it still holds the lines before the bad one.
        out[int(level)] = std::move(cells);
    }
    return true;
}

void setLevelCellOverrides(std::map<int, std::string> cells) {
    // Drops every override, including those set by overrideLevelStrings and
    // overrideGeneratedLevel.
    overrides().clear();
    for (auto& [level, text] : cells)
        overrides()[level] = {std::nullopt, std::move(text), std::nullopt};
}

void overrideLevelStrings(int level, std::string rule, std::string cells) {
    overrides()[level] = {std::move(rule), std::move(cells), std::nullopt};
}

void overrideGeneratedLevel(int id, std::string rule, std::string cells, std::string mapText) {
    overrides()[id] = {std::move(rule), std::move(cells), std::move(mapText)};
}

void setMoveLimitOverride(int moves) {
    moveLimit() = moves;
}

int moveLimitOverride() {
    return moveLimit();
}

void clearLevelStringsOverride() {
    // The move limit is stored apart and stays as it is.
    overrides().clear();
}

const LevelStrings* levelStringsOverride(int level) {
    auto it = overrides().find(level);
    // Points into the store, so it must not be kept past a call that clears the overrides.
    return it == overrides().end() ? nullptr : &it->second;
}
