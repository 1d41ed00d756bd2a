// LevelCellOverrides: the designer's trial cell strings, read from a file and held for the loader.
#include "game/board/LevelCellOverrides.h"

#include <cstdlib>
#include <fstream>

#include "game/board/LevelTables.h"

namespace {

std::map<int, std::string>& overrides() {
    static std::map<int, std::string> cells;
    return cells;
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
        int level = bar == std::string::npos ? 0 : std::atoi(line.substr(0, bar).c_str());
        if (level < 1 || level > kLevelTableSize) {
            error = path + ":" + std::to_string(lineNo) + ": expected \"LEVEL|cells\"";
            return false;
        }
        out[level] = line.substr(bar + 1);
    }
    return true;
}

void setLevelCellOverrides(std::map<int, std::string> cells) {
    overrides() = std::move(cells);
}

const std::string* levelCellOverride(int level) {
    auto it = overrides().find(level);
    return it == overrides().end() ? nullptr : &it->second;
}
