// Falling benchmarks: a refill of the lower four rows of a level's board run to rest, and the
// dead-board search over a live board.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/UserDefault.h"
#include "game/pieces/FruitMode.h"
#include "game/platform/MyClass.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

// The play scene of level 5, past its target dialog.
class PlayBench {
public:
    PlayBench() {
        // The bench's store lives in the build folder, never in the shared temporary folder.
        const std::string dir = std::string(QUENLAR_BENCH_SCRATCH) + "/bench-data/falling";
        std::filesystem::create_directories(dir);
        ::setenv("QUENLAR_DATA_DIR", dir.c_str(), 1);
        UserDefault::resetForTests();
        FileUtils::getInstance()->addSearchPath(QUENLAR_RES_DIR);
        for (const char* sheet : {"menu", "Sprite", "effect", "dlg", "csb_Quenlar_effect"})
            MyClass::of_add_cache(sheet);
        StoredKeys::setCurrentLevel(5);
        Scene* scene = GameScene::createScene();
        Director::getInstance()->runWithScene(scene);
        game = GameScene::playOf(scene);
        runner.advance(1.9);
        game->moveCount = 1 << 20;
    }
    ~PlayBench() { GameScene::blPause = false; }

    HeadlessRunner runner;
    GameScene* game = nullptr;
};

void BM_RefillLowerHalf(benchmark::State& state) {
    PlayBench bench;
    GameScene* g = bench.game;
    g->boardModel.boardRandom.seed(1);
    for (auto _ : state) {
        // Clear the lower half of the window the way a clear leaves it.
        for (int x = g->boardModel.minCol; x <= g->boardModel.maxCol; ++x)
            for (int y = g->boardModel.viewBottom; y < g->boardModel.viewBottom + 4; ++y) {
                if (FruitMode* piece = g->boardModel.fruitMap[x][y]) {
                    if (g->boardModel.typeMap[x][y] < 1 || g->boardModel.typeMap[x][y] > 10)
                        continue;
                    piece->removeFromParent();
                    g->boardModel.fruitMap[x][y] = nullptr;
                    g->boardModel.typeMap[x][y] = kCellEmpty;
                }
            }
        g->TianKongHang();
        for (int i = 0; i < 400 && !g->boardModel.boardAtRest(); ++i)
            bench.runner.advance(1.0 / 60);
        bench.runner.advance(0.3);
    }
}
BENCHMARK(BM_RefillLowerHalf)->Unit(benchmark::kMillisecond);

void BM_TestHaveLink(benchmark::State& state) {
    PlayBench bench;
    GameScene* g = bench.game;
    for (auto _ : state) benchmark::DoNotOptimize(g->TestHaveLink());
}
BENCHMARK(BM_TestHaveLink);

}  // namespace
