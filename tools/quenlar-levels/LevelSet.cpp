// Where the tool finds levels: the built-in tables, cell overrides and the map directory.
#include "tools/quenlar-levels/LevelSet.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/board/LevelCellOverrides.h"
#include "game/board/LevelTables.h"
#include "game/board/LevelValues.h"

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

// The layers come from the level model (game/board/LevelValues.h), as the game loads them.
char cellGlyph(int value) {
    switch (value) {
        case kValueFixed:
            return '#';
        case kValueMonster:
            return 'G';
        case kValueDropItem:
            return 'D';
        case kValueMover:
            return 'F';
        case kValueMoverEnd:
            return 'T';
        case kValueNumber:
            return 'N';
    }
    if (const int mud = mudStrength(value)) return "mM"[mud - 1];
    if (!holdsRandomPiece(value)) return '?';
    const int land = landStrength(value), ice = iceStrength(value);
    if (const int linkIce = linkIceStrength(value)) return land ? 'x' : "kK"[linkIce - 1];
    if (ice) return land ? "abcd"[(ice - 1) * 2 + land - 1] : "iI"[ice - 1];
    if (land) return "lL"[land - 1];
    return 'o';
}
