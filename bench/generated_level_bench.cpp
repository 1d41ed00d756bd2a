// Making a generated level when the player opens it: the draw from the table's row, and the
// level read whole from its strings and map text as the play scene reads it.
#include <benchmark/benchmark.h>

#include "game/board/GeneratedLevels.h"
#include "game/board/LevelBoard.h"

namespace {

void BM_GeneratedLevelDraw(benchmark::State& state) {
    int number = kFirstGeneratedNumber;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tabledGeneratedLevel(generatedLevelId(number)));
        number = number == kLastMapNumber ? kFirstGeneratedNumber : number + 1;
    }
}
BENCHMARK(BM_GeneratedLevelDraw)->Unit(benchmark::kMicrosecond);

void BM_GeneratedLevelLoad(benchmark::State& state) {
    int number = kFirstGeneratedNumber;
    for (auto _ : state) {
        benchmark::DoNotOptimize(loadLevelBoard(generatedLevelId(number)));
        number = number == kLastMapNumber ? kFirstGeneratedNumber : number + 1;
    }
}
BENCHMARK(BM_GeneratedLevelLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
