// ChainFinder: every chain a finger could drag now, found with the board's own chain rules.
#pragma once

#include <functional>
#include <vector>

class FruitMode;
class GameScene;

// The search asks the rules the drag asks (start, step and join from game/board/ChainRules.h,
// and the scene's help test), so each chain it hands over is one a drag would build. A path that reaches the same pieces with the same head
// as one already explored is not explored again: its extensions are the same.
struct ChainSearch {
    int maxLength = 16;
    int maxSteps = 5000;  // extensions tried in one search, over all starting pieces
};

// Calls `visit` with every chain of three or more pieces, in search order; the vector is the
// chain in link order and is only valid during the call.
void forEachChain(GameScene& game, const ChainSearch& limits,
                  const std::function<void(const std::vector<FruitMode*>&)>& visit);

// The first longest chain the search meets; empty when none has three pieces.
std::vector<FruitMode*> findLongestChain(GameScene& game, const ChainSearch& limits = {});
