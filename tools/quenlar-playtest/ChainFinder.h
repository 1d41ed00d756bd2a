// ChainFinder: the longest chain the play scene would accept right now, found by a bounded search.
#pragma once

#include <vector>

class FruitMode;
class GameScene;

// Asks the scene's own link rules (start, neighbour, wall and join tests), so the chain it finds
// is one a finger could drag. During a help move it answers the help chain. Empty when none.
std::vector<FruitMode*> findLongestChain(GameScene& game, int maxLength = 16);
