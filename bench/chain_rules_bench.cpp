// Chain rule benchmarks on level 39's board: the step and join test from every piece in the
// window to each of its neighbours, and the dead-board search, on the board state alone.
#include <benchmark/benchmark.h>

#include "bench/Level39Board.h"
#include "game/board/BoardGeometry.h"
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

}  // namespace
