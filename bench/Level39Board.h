// Level 39's board and turn state, for the benchmarks of the board's rules.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/UserDefault.h"
#include "game/board/BoardState.h"
#include "game/board/RandomSource.h"
#include "game/board/TurnState.h"
#include "game/platform/MyClass.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"

// Plays level 39 headlessly once, copies out its board and turn state, and hands the same copy to
// every later caller. The benchmarks thus work on plain data, with no scene or runner alive while
// they measure.
struct Level39State {
    BoardState board;
    TurnState turn;
};

// Level 39's board and turn as they stand after its target dialog.
inline Level39State level39State() {
    char dir[] = QUENLAR_BENCH_SCRATCH "/board-39-XXXXXX";
    // mkdtemp fills in the X's of `dir` in place; on failure dataDir stays empty, which also skips
    // the removal at the end.
    const std::string dataDir = ::mkdtemp(dir) ? dir : "";
    ::setenv("QUENLAR_DATA_DIR", dataDir.c_str(), 1);
    engine::UserDefault::resetForTests();
    engine::FileUtils::getInstance()->addSearchPath(QUENLAR_RES_DIR);
    for (const char* sheet : {"menu", "Sprite", "effect", "dlg", "csb_Quenlar_effect"})
        MyClass::of_add_cache(sheet);
    StoredKeys::setCurrentLevel(39);
    setSeedOverride(5);  // the same board on every run
    Level39State state;
    {
        // The inner scope destroys the runner before the seed override is cleared and the data
        // folder removed.
        engine::HeadlessRunner runner;
        engine::Scene* scene = GameScene::createScene();
        engine::Director::getInstance()->runWithScene(scene);
        runner.advance(1.9);
        // If the scene holds no game, the state keeps its default values.
        if (GameScene* game = GameScene::playOf(scene)) {
            state.board = game->boardState();
            state.turn = game->turnState();
        }
        // This flag is static, so it would outlast the scene.
        GameScene::blPause = false;
    }
    clearSeedOverride();
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
    return state;
}

inline const Level39State& state39() {
    // Built on the first call only; a benchmark that changes the board must take its own copy.
    static const Level39State state = level39State();
    return state;
}

inline const BoardState& board39() {
    return state39().board;
}
