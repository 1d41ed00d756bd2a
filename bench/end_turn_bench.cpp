// End-of-turn rule benchmarks on level 39's state (seed 5, after its target dialog): the whole end
// of a turn as the scene asks it, a won turn's frenzy flights, and the dead-board test with its
// reshuffle, on the board and turn state alone.
#include <benchmark/benchmark.h>

#include "bench/Level39Board.h"
#include "game/board/EndTurnRules.h"

namespace {

// A played turn's end: the spread, the loss test, the dead-board test, the movers, the scroll.
void BM_EndOfTurn(benchmark::State& state) {
    const Level39State& level = state39();
    std::size_t events = 0;
    for (auto _ : state) {
        TurnResult r = endOfTurn(level.board, level.turn, false, {});
        events = r.events.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["events"] = double(events);
}
BENCHMARK(BM_EndOfTurn);

// A won turn with every move left to fly: five props and their targets.
void BM_EndOfTurnFrenzyFlights(benchmark::State& state) {
    const Level39State& level = state39();
    TurnState won = level.turn;
    won.won = true;
    std::size_t events = 0;
    for (auto _ : state) {
        TurnResult r = endOfTurn(level.board, won, false, {});
        events = r.events.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["events"] = double(events);
}
BENCHMARK(BM_EndOfTurnFrenzyFlights);

// The dead-board test on a board of one colour short of a chain everywhere: every cell shuffled.
void BM_DeadBoardReshuffle(benchmark::State& state) {
    const Level39State& level = state39();
    BoardState dead = level.board;
    for (int x = dead.minCol; x <= dead.maxCol; ++x)
        for (int y = dead.viewBottom; y <= dead.viewTop; ++y)
            if (dead.codes[x][y] >= Fruit1 && dead.codes[x][y] <= Fruit10) {
                // A colour per cell of a 3 x 3 tiling: no two neighbours share one.
                const int colour = 1 + (x % 3) * 3 + y % 3;
                dead.codes[x][y] = colour;
                dead.pieces[x][y].kind = FruitType(colour);
            }
    std::size_t pairs = 0;
    for (auto _ : state) {
        DeadBoardResult r = testDeadBoard(dead, level.turn);
        pairs = r.result.events.size() > 1 ? r.result.events[1].pairs.size() : 0;
        benchmark::DoNotOptimize(r);
    }
    state.counters["pairs"] = double(pairs);
}
BENCHMARK(BM_DeadBoardReshuffle);

}  // namespace
