// Chain preview benchmarks: the preview of a 40-piece chain carrying 10 props built from nothing,
// and the same chain growing by its last piece, on level 39's play scene.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/UserDefault.h"
#include "game/pieces/FruitMode.h"
#include "game/platform/MyClass.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

// Level 39's play scene, past its target dialog, with a 40-piece snake of one colour on the
// board: 4 row props, 3 column props, 2 area props and 1 same-colour prop along it.
class PreviewBench {
public:
    PreviewBench() {
        char dir[] = QUENLAR_BENCH_SCRATCH "/preview-XXXXXX";
        if (::mkdtemp(dir)) dataDir_ = dir;
        ::setenv("QUENLAR_DATA_DIR", dataDir_.c_str(), 1);
        UserDefault::resetForTests();
        FileUtils::getInstance()->addSearchPath(QUENLAR_RES_DIR);
        for (const char* sheet : {"menu", "Sprite", "effect", "dlg", "csb_Quenlar_effect"})
            MyClass::of_add_cache(sheet);
        StoredKeys::setCurrentLevel(39);
        Scene* scene = GameScene::createScene();
        Director::getInstance()->runWithScene(scene);
        game = GameScene::playOf(scene);
        runner.advance(1.9);
        layChain();
    }
    ~PreviewBench() {
        GameScene::blPause = false;
        if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_);
    }

    // The preview of the first n pieces of the chain, drawn from an empty one.
    void drawFromEmpty(std::size_t n) {
        game->boardModel.selFruits.clear();
        game->DrawSelFruits();
        AutoreleasePool::instance().drain();
        game->boardModel.selFruits.assign(chain.begin(), chain.begin() + std::ptrdiff_t(n));
        game->DrawSelFruits();
    }

    HeadlessRunner runner;
    GameScene* game = nullptr;
    std::vector<FruitMode*> chain;

private:
    void layChain() {
        const FruitDJ props[40] = {Heng,   DjNone, DjNone, Shu,    DjNone, DjNone,  ZhouWei, DjNone,
                                   DjNone, Heng,   DjNone, DjNone, Shu,    DjNone,  DjNone,  TongSe,
                                   DjNone, DjNone, Heng,   DjNone, DjNone, ZhouWei, DjNone,  DjNone,
                                   Shu,    DjNone, DjNone, DjNone, Heng,   DjNone};
        // Row by row across the board's columns, turning at each side.
        const int width = game->boardModel.maxCol - game->boardModel.minCol + 1;
        for (int k = 0; k < 40; ++k) {
            const int row = k / width, i = k % width;
            const int x = row % 2 ? game->boardModel.maxCol - i : game->boardModel.minCol + i;
            const int y = game->boardModel.viewBottom + row;
            if (FruitMode* old = game->boardModel.fruitMap[x][y]) old->removeFromParent();
            FruitMode* piece = FruitMode::create(Fruit1);
            piece->SetXY(x, y);
            piece->setPosition(game->boardModel.getPostionByVec2(x, y));
            game->boardModel.boardNode->addChild(piece, 15);
            if (props[k] != DjNone) piece->SetDaoJu(props[k], true, nullptr);
            game->boardModel.fruitMap[x][y] = piece;
            game->boardModel.typeMap[x][y] = Fruit1;
            chain.push_back(piece);
        }
        runner.advance(0.5);
    }
    std::string dataDir_;
};

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The whole preview of the 40-piece chain built where there was none (a chain taken back up).
void BM_PreviewRebuild40(benchmark::State& state) {
    PreviewBench bench;
    for (auto _ : state) {
        bench.game->boardModel.selFruits.clear();
        bench.game->DrawSelFruits();
        AutoreleasePool::instance().drain();
        bench.game->boardModel.selFruits = bench.chain;
        const auto start = std::chrono::steady_clock::now();
        bench.game->DrawSelFruits();
        state.SetIterationTime(seconds(start));
    }
    state.counters["segments"] = double(bench.game->boardModel.linkSprites.size());
}
BENCHMARK(BM_PreviewRebuild40)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The 39-piece chain's preview taking its 40th piece (one drag step).
void BM_PreviewExtendTo40(benchmark::State& state) {
    PreviewBench bench;
    for (auto _ : state) {
        bench.drawFromEmpty(39);
        AutoreleasePool::instance().drain();
        bench.game->boardModel.selFruits.push_back(bench.chain.back());
        const auto start = std::chrono::steady_clock::now();
        bench.game->DrawSelFruits();
        state.SetIterationTime(seconds(start));
    }
    state.counters["segments"] = double(bench.game->boardModel.linkSprites.size());
}
BENCHMARK(BM_PreviewExtendTo40)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
