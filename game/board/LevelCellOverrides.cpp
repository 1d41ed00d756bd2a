// LevelCellOverrides: the one store of level strings that replace the tables', read by the loader.
#include "game/board/LevelCellOverrides.h"

#include <cstdlib>
#include <fstream>

#include "game/board/LevelTables.h"

namespace {

// Keeps replacement level strings in one process-wide map, built on first use. The file reader
// fills only the caller's map, which reaches the store when it is handed to the setter. The
// loader's lookup then finds an entry by level number, or null.
std::map<int, LevelStrings>& overrides() {
    static std::map<int, LevelStrings> levels;
    return levels;
}

}  // namespace

bool readCellOverrideFile(const std::string& path, std::map<int, std::string>& out,
                          std::string& error) {
    std::ifstream in(path);
    if (!in) return error = "cannot read " + path, false;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto bar = line.find('|');
        // A line without "|" counts as level 0, so the range check below turns it down too.
        int level = bar == std::string::npos ? 0 : std::atoi(line.substr(0, bar).c_str());
        if (level < 1 || level > kLevelTableSize) {
            error = path + ":" + std::to_string(lineNo) + ": expected \"LEVEL|cells\"";
            return false;
        }
        // A level listed again replaces its earlier text, and entries read before a bad line stay
        // in `out`.
        out[level] = line.substr(bar + 1);
    }
    return true;
}

void setLevelCellOverrides(std::map<int, std::string> cells) {
    overrides().clear();
    for (auto& [level, text] : cells) overrides()[level] = {std::nullopt, std::move(text)};
}

void overrideLevelStrings(int level, std::string rule, std::string cells) {
    overrides()[level] = {std::move(rule), std::move(cells)};
}

void clearLevelStringsOverride() {
    overrides().clear();
}

const LevelStrings* levelStringsOverride(int level) {
    auto it = overrides().find(level);
    // The pointer leads into the map, so clearing or resetting the overrides leaves it dangling.
    return it == overrides().end() ? nullptr : &it->second;
}
