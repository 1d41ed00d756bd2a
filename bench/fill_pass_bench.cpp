// The fill pass on level 39's board after a chain: the whole pass to rest, events and all, on
// the board state alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Level39Board.h"
#include "game/board/BoardGeometry.h"
#include "game/board/ChainRules.h"
#include "game/board/FillPass.h"

namespace {

// The first chain of `length` pieces the chain rules allow, searched from the bottom left.
bool extend(const BoardState& board, ChainCells& chain, std::size_t length) {
    if (chain.size() == length) return true;
    for (const BoardCell n : neighboursOf(chain.back())) {
        if (std::find(chain.begin(), chain.end(), n) != chain.end()) continue;
        if (!mayStepTo(board, chain.back(), n) || !mayTakePiece(board, chain, n)) continue;
        chain.push_back(n);
        if (extend(board, chain, length)) return true;
        chain.pop_back();
    }
    return false;
}

ChainCells firstChain(const BoardState& board, std::size_t length) {
    for (int x = board.minCol; x <= board.maxCol; ++x)
        for (int y = board.viewBottom; y <= board.viewTop; ++y) {
            ChainCells chain{{x, y}};
            if (mayStartChain(board, {x, y}) && extend(board, chain, length)) return chain;
        }
    return {};
}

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
