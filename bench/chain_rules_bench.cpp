// Chain rule benchmarks on level 39's board: the step and join test from every piece in the
// window to each of its neighbours, the dead-board search, and a chain's commit and clear, on the
// board state alone.
#include <benchmark/benchmark.h>

#include <optional>

#include "bench/Level39Board.h"
#include "game/board/BoardGeometry.h"
#include "game/board/ChainClear.h"
#include "game/board/ChainRules.h"

namespace {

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
