// Where the tool finds levels: the built-in tables, cell overrides and the map directory.
#include "tools/quenlar-levels/LevelSet.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/board/LevelCellOverrides.h"
#include "game/board/LevelTables.h"

const char* LevelSet::cellText(int level) const {
    auto it = cellOverrides.find(level);
    if (it != cellOverrides.end()) return it->second.c_str();
    return LevelTileData[level - 1];
}

std::string LevelSet::mapPath(int level) const {
    char name[32];
    std::snprintf(name, sizeof name, "Lev%03d.tmx", level);
    return mapsDir + "/" + name;
}

bool readCellOverrides(const std::string& path, LevelSet& set, std::string& error) {
    return readCellOverrideFile(path, set.cellOverrides, error);
}

std::string defaultMapsDir(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    fs::path res = exe.parent_path() / "res" / "level";
    if (fs::exists(res / "Lev001.tmx", ec)) return res.string();
    return QUENLAR_SOURCE_LEVELS;
}

char cellGlyph(int value) {
    switch (value) {
        case 1:
            return '#';  // fixed empty cell
        case 2:
            return 'o';  // random piece
        case 3:
            return 'l';  // land 1
        case 4:
            return 'L';  // land 2
        case 5:
            return 'i';  // ice 1
        case 6:
            return 'I';  // ice 2
        case 7:
            return 'a';  // land 1 + ice 1
        case 8:
            return 'b';  // land 2 + ice 1
        case 9:
            return 'c';  // land 1 + ice 2
        case 10:
            return 'd';  // land 2 + ice 2
        case 11:
            return 'k';  // link ice 1
        case 12:
            return 'K';  // link ice 2
        case 13:
        case 14:
        case 15:
        case 16:
            return 'x';  // land + link ice
        case 17:
            return 'm';  // mud 1
        case 18:
            return 'M';  // mud 2
        case 19:
            return 'G';  // monster
        case 20:
            return 'D';  // drop item
        case 21:
            return 'F';  // path mover
        case 22:
            return 'T';  // mover destination
        case 36:
            return 'N';  // number piece
        default:
            return '?';
    }
}
