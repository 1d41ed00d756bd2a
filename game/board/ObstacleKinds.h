// The obstacle kinds, one row each: what the level values give, how a kind is hit, its frames,
// sound and target icon, and how the tools draw and name it. The game, assetgen and the tools read
// these rows, so a new kind is a row here, its art and its test (docs/pieces.md).
#pragma once

#include <cstdio>
#include <string>

#include "game/board/FruitType.h"
#include "game/board/LevelValues.h"

// Where the obstacle sits in its cell.
enum class ObstacleLayer {
    Floor,    // under the piece (floorMap), worn by clearing that piece
    Over,     // over the piece (blockMap), the cell is fixed until it breaks
    Instead,  // in place of a piece (blockMap), the cell is fixed until it breaks
};

// Which clears hit a blockMap obstacle (a floor is hit by the piece on it).
enum class ObstacleHit {
    PieceUnder,   // only clearing the piece under it
    PieceOrSide,  // clearing a piece on it or beside it, not across a line
};

// How a hit shows on the board.
enum class ObstacleBreak {
    Shatter,           // crack and shatter frames from the effect sheet
    ShatterFromFiles,  // the same crack and shatter pictures, as files
    Throw,             // the layer that came off is thrown off the board (thrownFrame)
    Vanish,            // gone at once as its last hit lands
};

// How the level tool's thumbnails mark it.
enum class ToolMark {
    None,
    Floor,   // fills the cell
    Square,  // a pale square over the piece, outlined at strength 2
    Cross,   // a cross over the piece, framed at strength 2
    Disc,    // a disc in the cell
};

struct ToolColour {
    double r, g, b;
};

struct ObstacleKind {
    FruitType kind;
    const char* name;            // the level tool's words for it as a target
    const char* tag;             // one word, the playtest's column for the target left
    const char* levelValues;     // the level values that place it, as the level checker says them
    int (*strength)(int value);  // its strength from a level value, 0 where the value has none
    int maxStrength;
    ObstacleLayer layer;
    ObstacleHit hit;
    int z;                   // its draw order on the board node
    bool pictureMayCover;    // a hidden picture over its cell puts a cover there
    bool countsWhenBroken;   // its break counts toward its target (a picture counts as it flies)
    const char* frame;       // its frame by strength ("%d"), or one name for every strength
    double scale;            // the large tiles are drawn at double size
    const char* breakSound;  // played as a hit breaks it ("" for none)
    const char* crackSound;  // played as a hit leaves it a strength ("" for none)
    ObstacleBreak breaks;
    const char* thrownFrame;  // Throw: the frame thrown, by the strength the hit took off
    const char* targetIcon;
    const char* glyphs;  // the level tool's text glyph by strength ("" for none)
    ToolMark mark;
    ToolColour colours[2];  // the thumbnail's colour by strength
    // --- what the chain and end-of-turn rules ask of it ---
    bool stopsChain;          // over a piece: no chain starts on it or steps onto it
    bool spreads;             // once a turn it takes a side cell (game/board/ObstacleRules.h)
    const char* spreadSound;  // played as it spreads ("" for none)
    bool pictureCover;        // covers a hidden picture, which counts for this kind as it flies
};

constexpr int monsterStrength(int v) {
    return v == kValueMonster ? 1 : 0;
}

inline constexpr ObstacleKind kObstacleKinds[] = {
    {
        .kind = Ice,
        .name = "ice",
        .tag = "ice",
        .levelValues = "values 5-10",
        .strength = iceStrength,
        .maxStrength = 2,
        .layer = ObstacleLayer::Over,
        .hit = ObstacleHit::PieceOrSide,
        .z = 16,
        .pictureMayCover = false,
        .countsWhenBroken = true,
        .frame = "ice%d.png",
        .scale = 1.0,
        .breakSound = "sound/bingclear.ogg",
        .crackSound = "sound/bingclear.ogg",
        .breaks = ObstacleBreak::Shatter,
        .thrownFrame = "",
        .targetIcon = "mu_ice1.png",
        .glyphs = "iI",
        .mark = ToolMark::Square,
        .colours = {{0.55, 0.85, 1.0}, {0.55, 0.85, 1.0}},
        .stopsChain = true,
        .spreads = false,
        .spreadSound = "",
        .pictureCover = false,
    },
    {
        .kind = LinkIce,
        .name = "link ice",
        .tag = "link-ice",
        .levelValues = "values 11-16",
        .strength = linkIceStrength,
        .maxStrength = 2,
        .layer = ObstacleLayer::Over,
        .hit = ObstacleHit::PieceUnder,
        .z = 16,
        .pictureMayCover = false,
        .countsWhenBroken = true,
        .frame = "link_ice%d.png",
        .scale = 0.46,
        .breakSound = "",
        .crackSound = "",
        .breaks = ObstacleBreak::ShatterFromFiles,
        .thrownFrame = "",
        .targetIcon = "mu_link_ice1.png",
        .glyphs = "kK",
        .mark = ToolMark::Cross,
        .colours = {{0.20, 0.35, 0.60}, {0.20, 0.35, 0.60}},
        .stopsChain = false,
        .spreads = false,
        .spreadSound = "",
        .pictureCover = false,
    },
    {
        .kind = Land,
        .name = "land",
        .tag = "land",
        .levelValues = "values 3, 4, 7-10, 13-16",
        .strength = landStrength,
        .maxStrength = 2,
        .layer = ObstacleLayer::Floor,
        .hit = ObstacleHit::PieceUnder,
        .z = 14,
        .pictureMayCover = false,
        .countsWhenBroken = true,
        .frame = "land%d.png",
        .scale = 0.46,
        .breakSound = "sound/dibanclear.ogg",
        .crackSound = "sound/dibanclear.ogg",
        .breaks = ObstacleBreak::Throw,
        .thrownFrame = "land%d.png",
        .targetIcon = "mu_land1.png",
        .glyphs = "lL",
        .mark = ToolMark::Floor,
        .colours = {{0.80, 0.66, 0.45}, {0.60, 0.42, 0.22}},
        .stopsChain = false,
        .spreads = false,
        .spreadSound = "",
        .pictureCover = false,
    },
    {
        .kind = NiKuai,
        .name = "mud",
        .tag = "mud",
        .levelValues = "values 17, 18",
        .strength = mudStrength,
        .maxStrength = 2,
        .layer = ObstacleLayer::Instead,
        .hit = ObstacleHit::PieceOrSide,
        .z = 15,
        .pictureMayCover = true,
        .countsWhenBroken = true,
        .frame = "nikuan%d.png",
        .scale = 0.46,
        .breakSound = "sound/nikuaiclear.ogg",
        .crackSound = "sound/nikuaiclear.ogg",
        .breaks = ObstacleBreak::Shatter,
        .thrownFrame = "",
        .targetIcon = "mu_nikuan1.png",
        .glyphs = "mM",
        .mark = ToolMark::Floor,
        .colours = {{0.55, 0.52, 0.30}, {0.38, 0.35, 0.18}},
        .stopsChain = false,
        .spreads = false,
        .spreadSound = "",
        .pictureCover = false,
    },
    {
        .kind = GuaiWu,
        .name = "monsters",
        .tag = "monster",
        .levelValues = "value 19",
        .strength = monsterStrength,
        .maxStrength = 1,
        .layer = ObstacleLayer::Instead,
        .hit = ObstacleHit::PieceOrSide,
        .z = 15,
        .pictureMayCover = false,
        .countsWhenBroken = true,
        .frame = "guaiwu%d.png",
        .scale = 1.0,
        .breakSound = "sound/guaiwuclear.ogg",
        .crackSound = "",
        .breaks = ObstacleBreak::Vanish,
        .thrownFrame = "",
        .targetIcon = "mu_guaiwu1.png",
        .glyphs = "G",
        .mark = ToolMark::Disc,
        .colours = {{0.55, 0.15, 0.65}, {0.55, 0.15, 0.65}},
        .stopsChain = false,
        .spreads = true,
        .spreadSound = "sound/createguaiwu.ogg",
        .pictureCover = false,
    },
    // The hidden-picture cover is placed from the level's pictures, not from a value, and is
    // thrown off as land is.
    {
        .kind = HideImg,
        .name = "hidden pictures",
        .tag = "picture",
        .levelValues = "",
        .strength = nullptr,
        .maxStrength = 1,
        .layer = ObstacleLayer::Floor,
        .hit = ObstacleHit::PieceUnder,
        .z = 14,
        .pictureMayCover = false,
        .countsWhenBroken = false,
        .frame = "hideimgbk.png",
        .scale = 0.46,
        .breakSound = "sound/dibanclear.ogg",
        .crackSound = "",
        .breaks = ObstacleBreak::Throw,
        .thrownFrame = "land%d.png",
        .targetIcon = "hideimg.png",
        .glyphs = "",
        .mark = ToolMark::None,
        .colours = {},
        .stopsChain = false,
        .spreads = false,
        .spreadSound = "",
        .pictureCover = true,
    },
};

// The row of an obstacle kind, null for any other kind.
constexpr const ObstacleKind* obstacleKind(int kind) {
    for (const ObstacleKind& row : kObstacleKinds)
        if (row.kind == kind) return &row;
    return nullptr;
}

// The frame of an obstacle kind at a strength ("" for a kind without a row).
inline std::string obstacleFrame(FruitType kind, int strength) {
    const ObstacleKind* row = obstacleKind(kind);
    if (!row) return "";
    char name[64];
    std::snprintf(name, sizeof name, row->frame, strength);
    return name;
}
