// Where the tool finds levels: the built-in tables, cell overrides and the map directory.
#include "tools/quenlar-levels/LevelSet.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/board/LevelCellOverrides.h"
#include "game/board/LevelTables.h"
#include "game/board/LevelValues.h"
#include "game/board/ObstacleKinds.h"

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

namespace {

// The glyph of one obstacle kind at the value's strength, 0 where the value places none.
char obstacleGlyph(FruitType kind, int value) {
    const ObstacleKind& row = *obstacleKind(kind);
    const int strength = row.strength(value);
    return strength > 0 ? row.glyphs[strength - 1] : 0;
}

}  // namespace

// The layers come from the level model (game/board/LevelValues.h), as the game loads them; land
// under ice or link ice has glyphs of its own.
char cellGlyph(int value) {
    switch (value) {
        case kValueFixed:
            return '#';
        case kValueDropItem:
            return 'D';
        case kValueMover:
            return 'F';
        case kValueMoverEnd:
            return 'T';
        case kValueNumber:
            return 'N';
    }
    for (FruitType kind : {GuaiWu, NiKuai})
        if (const char glyph = obstacleGlyph(kind, value)) return glyph;
    if (!holdsRandomPiece(value)) return '?';
    const int land = landStrength(value), ice = iceStrength(value);
    if (const char linkIce = obstacleGlyph(LinkIce, value)) return land ? 'x' : linkIce;
    if (ice) return land ? "abcd"[(ice - 1) * 2 + land - 1] : obstacleGlyph(Ice, value);
    if (land) return obstacleGlyph(Land, value);
    return 'o';
}
