// TargetBot: picks the chain that does most for the level's open targets.
#pragma once

#include <vector>

#include "ChainForecast.h"

class FruitMode;
class GameScene;

// What is still open: per target widget its kind, items left and items asked for, the score
// still wanted on a score-target level, and the moves (or seconds) left.
struct OpenTargets {
    struct Item {
        FruitType kind;
        int left;
        int start;
    };
    std::vector<Item> items;
    int scoreLeft = 0;
    int scoreTarget = 0;
    int movesLeft = 0;

    static OpenTargets of(const GameScene& game);
};

// A chain's worth: each target's forecast progress (capped at what is left) as a share of the
// target, weighted up by how much of it is still open; winning outright beats everything;
// props made, monsters kept from spreading, lines hit and the points break the ties.
float chainValue(const Forecast& forecast, const OpenTargets& open);

// During a scripted help step the help chain; otherwise the chain of highest worth (the first
// of equal worth in search order). Empty when no chain of three exists.
std::vector<FruitMode*> findTargetChain(GameScene& game);
