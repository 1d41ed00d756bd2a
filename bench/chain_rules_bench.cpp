// Chain rule benchmarks on level 39's board: the step and join test from every piece in the
// window to each of its neighbours, and the dead-board search, on the board state alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/UserDefault.h"
#include "game/board/BoardGeometry.h"
#include "game/board/ChainRules.h"
#include "game/board/RandomSource.h"
#include "game/platform/MyClass.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

// Level 39's board as it stands after its target dialog.
BoardState level39Board() {
    char dir[] = QUENLAR_BENCH_SCRATCH "/chain-rules-XXXXXX";
    const std::string dataDir = ::mkdtemp(dir) ? dir : "";
    ::setenv("QUENLAR_DATA_DIR", dataDir.c_str(), 1);
    UserDefault::resetForTests();
    FileUtils::getInstance()->addSearchPath(QUENLAR_RES_DIR);
    for (const char* sheet : {"menu", "Sprite", "effect", "dlg", "csb_Quenlar_effect"})
        MyClass::of_add_cache(sheet);
    StoredKeys::setCurrentLevel(39);
    setSeedOverride(5);  // the same board on every run
    BoardState board;
    {
        HeadlessRunner runner;
        Scene* scene = GameScene::createScene();
        Director::getInstance()->runWithScene(scene);
        runner.advance(1.9);
        if (GameScene* game = GameScene::playOf(scene)) board = game->boardState();
        GameScene::blPause = false;
    }
    clearSeedOverride();
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
    return board;
}

const BoardState& board39() {
    static const BoardState board = level39Board();
    return board;
}

// One step test: may a chain of the piece at `from` step onto `to` and take its piece.
void BM_ChainRulesStep(benchmark::State& state) {
    const BoardState& board = board39();
    ChainCells chain(1);
    long steps = 0, open = 0;
    for (auto _ : state) {
        for (int x = board.minCol; x <= board.maxCol; ++x)
            for (int y = board.viewBottom; y <= board.viewTop; ++y) {
                chain[0] = {x, y};
                for (const BoardCell n : neighboursOf(chain[0])) {
                    const bool ok = mayStepTo(board, chain[0], n) && mayTakePiece(board, chain, n);
                    open += ok;
                    ++steps;
                }
            }
        benchmark::DoNotOptimize(open);
    }
    state.SetItemsProcessed(steps);
    state.counters["open"] = double(open) / double(state.iterations());
}
BENCHMARK(BM_ChainRulesStep);

void BM_ChainOfThreeSearch(benchmark::State& state) {
    const BoardState& board = board39();
    for (auto _ : state) benchmark::DoNotOptimize(findChainOfThree(board));
}
BENCHMARK(BM_ChainOfThreeSearch);

}  // namespace
