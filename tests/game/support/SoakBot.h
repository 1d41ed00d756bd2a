// SoakBot: picks the chain a soak plays next, preferring chains that hold props.
#pragma once

#include <vector>

class FruitMode;
class GameScene;

// A chain through neighbouring pieces that the link rules accept, best first by: two or more
// same-colour props, then the number of props, then the length. Wildcard props (same-colour,
// link) are never placed next to each other, so every step is one the rules take whatever the
// wildcards stand for. During a scripted help move the help chain is the only one.
std::vector<FruitMode*> pickSoakChain(GameScene& game);
