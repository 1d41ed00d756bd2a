// FuzzGame: a headless game for the whole-game targets: the sheets loaded, a play scene opened,
// turns played by seeded drags.
#pragma once

#include <cstdint>
#include <random>

#include "engine/backend/headless/HeadlessRunner.h"

class GameScene;

namespace fuzz {

class GameSession {
public:
    GameSession();
    engine::HeadlessRunner& runner() { return runner_; }

    // Opens the level's play scene and plays past its target dialog; null when none runs.
    GameScene* openPlay(int level);
    static GameScene* runningGame();
    // Turns of a drag through up to five neighbouring cells, each left to settle.
    void playTurns(GameScene* game, int turns, std::uint32_t seed);

private:
    engine::HeadlessRunner runner_;
};

}  // namespace fuzz
