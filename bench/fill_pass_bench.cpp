// The fill pass on level 39's board after a chain: the whole pass to rest, events and all, on
// the board state alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Level39Board.h"
#include "game/board/BoardGeometry.h"
#include "game/board/ChainRules.h"
#include "game/board/FillPass.h"

namespace {

// Level 39 with a chain of six cleared the way a clear leaves its cells.
BoardState afterAChain() {
    BoardState board = board39();
    for (const BoardCell c : firstChain(board, 6)) {
        board.codes[c.x][c.y] = kCellEmpty;
        board.pieces[c.x][c.y] = {};
    }
    return board;
}

void BM_FillPassAfterAChain(benchmark::State& state) {
    const BoardState board = afterAChain();
    long events = 0;
    for (auto _ : state) {
        int next = 0;
        const FillResult r = runFillPass(board, [&next](BoardCell) { return 1 + next++ % 4; });
        events += long(r.events.size());
        benchmark::DoNotOptimize(r.board.codes[0][0]);
    }
    state.counters["events"] = double(events) / double(state.iterations());
}
BENCHMARK(BM_FillPassAfterAChain);

}  // namespace
