// LevelGenerator: a level past the designed ones, drawn from its number, as the two level
// strings and the map data a designed level has. Integer arithmetic and its own generator only,
// so a number gives the same level on every build and standard library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/board/BoardCell.h"
#include "game/board/BoardGrid.h"

// A small generator of its own (splitmix64): the draws are fixed by the seed alone.
class GeneratorRandom {
public:
    explicit GeneratorRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // 0 .. n - 1 (n > 0).
    int below(int n) { return int(next() % std::uint64_t(n)); }
    // lo .. hi, both included.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool percent(int p) { return below(100) < p; }

private:
    std::uint64_t state_;
};

// What a generated level's map holds: the line tiles of the two layers (tile ids as in the
// designed maps, [x][board row]) and the portals (entry above exit). No conveyor, no hidden
// picture, no help chain: a generated level teaches nothing new.
struct GeneratedMap {
    BoardGrid<int> hengTiles, shuTiles;
    std::vector<std::pair<BoardCell, BoardCell>> portals;
    GeneratedMap() {
        hengTiles.reset(0);
        shuTiles.reset(0);
    }
};

struct GeneratedLevel {
    int number = 0;      // the number on the level map (121 on)
    int id = 0;          // the level's number in play and in its rule string
    int difficulty = 0;  // the aimed win share of the player model, in per cent
    int attempt = 0;     // which draw of the number this is
    int limit = 0;       // moves
    std::string rule;    // "id^limit#colours|targets@star score"
    std::string cells;   // "x|y|v^..."
    GeneratedMap map;
};

// The board, obstacles and targets of draw `attempt` of level `number`, with `limit` moves.
// Each attempt draws afresh, laying more or fewer obstacles than a full draw by a fixed cycle
// (a draw the checker refuses, or too hard or too easy for its difficulty, is redrawn). The
// difficulty and the limit only enter the rule string (the limit also the star score).
GeneratedLevel generateLevel(int number, int difficulty, int attempt, int limit);

// The map as a TMX file like assets/level/LevNNN.tmx (opens in Tiled; the engine's reader reads
// it back to the same lines and portals).
std::string generatedMapText(const GeneratedMap& map);
