// A whole turn on level 39's state (seed 5, after its target dialog) through the turn driver: the
// chain of six committed, its clear, the fill, the end of turn; no scene and no clock.
#include <benchmark/benchmark.h>

#include "bench/Level39Board.h"
#include "game/board/TurnDriver.h"

namespace {

void BM_TurnDriverWholeTurn(benchmark::State& state) {
    const Level39State& level = state39();
    const ChainCells chain = firstChain(level.board, 6);
    const PlayLevel rules{{Fruit1, Fruit2, Fruit3, Fruit4, Fruit5}, 5, 0, 3000};
    std::size_t events = 0;
    for (auto _ : state) {
        PlayState play{level.board, level.turn, 0, {}, 0, std::nullopt};
        const TurnRecord turn = playTurn(play, rules, chain);
        events = turn.events.size() + turn.fills.front().events.size() +
                 turn.clears.front().events.size();
        benchmark::DoNotOptimize(play.board.codes[0][0]);
    }
    state.counters["events"] = double(events);
}
BENCHMARK(BM_TurnDriverWholeTurn);

}  // namespace
