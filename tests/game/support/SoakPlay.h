// SoakPlay: plays one level with one seed to its dialog on the headless engine, choosing chains
// with the soak bot and checking the board's invariants each time it comes to rest.
#pragma once

#include <functional>
#include <string>
#include <vector>

class GameScene;
class GameWorld;

struct SoakResult {
    enum class Ending { Won, Lost, None };
    Ending ending = Ending::None;
    int turns = 0;             // chains committed
    int propChains = 0;        // of them, chains holding two props or more
    int sameColourChains = 0;  // of them, chains holding two same-colour props or more
    int checks = 0;            // single invariant checks made
    int score = 0;
    int stars = 0;
    // Every cell's code, piece kind, prop and number at the end, for replay comparisons.
    std::vector<int> board;
    std::vector<std::string> faults;  // broken invariants, each with where and when
};

// The board's invariants at rest; each check made adds one to `checks`, each one broken adds a
// line to `faults` (prefixed by `where`).
void checkBoardAtRest(GameScene& g, const std::string& where, SoakResult& result);

// Plays `level` with `seed`. `betweenTurns` runs at every rest before the next chain.
SoakResult playSoak(GameWorld& world, int level, int seed,
                    const std::function<void(GameScene&)>& betweenTurns = {});
