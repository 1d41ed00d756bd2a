// Chain rule benchmarks on level 39's board: the step and join test from every piece in the
// window to each of its neighbours, the dead-board search, and a chain's commit and clear, on the
// board state alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/UserDefault.h"
#include "game/board/BoardGeometry.h"
#include "game/board/ChainClear.h"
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

// The first chain of three on the board; with a row prop on its first piece when `rowProp`, so
// the clear runs a blast across the window too.
ChainCells chainOfThree(BoardState& board, bool rowProp) {
    const std::optional<ChainWitness> found = findChainOfThree(board);
    if (!found) return {};
    const ChainCells chain{found->ends[0], found->centre, found->ends[1]};
    if (rowProp) board.pieces[chain[0].x][chain[0].y].prop = Heng;
    return chain;
}

// A release's commit and clear: the plan, the timeline, the events and the new state.
void BM_ChainClearCommit(benchmark::State& state) {
    BoardState board = board39();
    const ChainCells chain = chainOfThree(board, state.range(0) != 0);
    std::size_t events = 0;
    for (auto _ : state) {
        const ClearOutcome out = commitChain(board, chain, false);
        events = out.events.size();
        benchmark::DoNotOptimize(out.points);
    }
    state.counters["events"] = double(events);
}
BENCHMARK(BM_ChainClearCommit)->ArgName("rowProp")->Arg(0)->Arg(1);

// The preview's plan for the same chain, as each drag step asks it.
void BM_ChainClearPlan(benchmark::State& state) {
    BoardState board = board39();
    const ChainCells chain = chainOfThree(board, true);
    for (auto _ : state) benchmark::DoNotOptimize(planClear(board, chain, false));
}
BENCHMARK(BM_ChainClearPlan);

}  // namespace
