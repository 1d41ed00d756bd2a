// Turn benchmark: one whole turn of a level on the headless engine (drag, clear, fall, refill,
// end of turn), drawn into the counting renderer or with drawing off as the tools run it. The
// counter game_x is the game time the turns covered over the real time they took.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ChainFinder.h"
#include "MemorySettings.h"
#include "PlayRun.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ParticleTemplate.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PlistReader.h"
#include "engine/resources/UserDefault.h"
#include "game/board/RandomSource.h"
#include "game/pieces/FruitMode.h"
#include "game/platform/MyClass.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

constexpr int kLevel = 12;

void loadResources() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    FileUtils::getInstance()->addSearchPath(QUENLAR_RES_DIR);
    for (const char* sheet : {"menu", "Sprite", "effect", "dlg", "csb_Quenlar_effect"})
        MyClass::of_add_cache(sheet);
}

// A play of one level past its target dialog, with moves enough never to run out.
class TurnBench {
public:
    explicit TurnBench(bool drawing) {
        loadResources();
        runner_ = std::make_unique<HeadlessRunner>();
        runner_->setDrawing(drawing);
        UserDefault::getInstance()->setStorage(std::make_unique<MemorySettings>());
        StoredKeys::setCurrentLevel(kLevel);
        setSeedOverride(seed_++);
        GameScene::blPause = false;
        Scene* scene = GameScene::createScene();
        Director::getInstance()->runWithScene(scene);
        game = GameScene::playOf(scene);
        runner_->advance(1.9);
        game->moveCount = 1 << 20;
        game->moveStart = 1 << 20;  // no scripted help step
        game->boardModel.helpPaths.clear();
    }
    ~TurnBench() { GameScene::blPause = false; }

    // False when the level has no chain left or has ended.
    bool playable() {
        chain_ = findLongestChain(*game);
        return chain_.size() >= 3 && !game->scoreState.blWin && !GameScene::blPause;
    }
    // Drags the chain and runs the clock until the board rests; the game time it took.
    double turn() {
        const double start = runner_->now();
        auto at = [&](FruitMode* p) {
            return game->boardModel.boardNode->convertToWorldSpace(p->getPosition());
        };
        runner_->touchBegan(at(chain_.front()));
        for (std::size_t i = 1; i < chain_.size(); ++i) runner_->touchMoved(at(chain_[i]));
        runner_->touchEnded(at(chain_.back()));
        do runner_->advance(0.1);
        while (!game->boardModel.boardAtRest() && runner_->now() - start < 30);
        return runner_->now() - start;
    }

    GameScene* game = nullptr;

private:
    static inline int seed_ = 1;
    std::unique_ptr<HeadlessRunner> runner_;
    std::vector<FruitMode*> chain_;
};

void BM_Turn(benchmark::State& state) {
    const bool drawing = state.range(0) != 0;
    auto bench = std::make_unique<TurnBench>(drawing);
    double gameSeconds = 0;
    int turns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!bench->playable()) {
            bench.reset();
            bench = std::make_unique<TurnBench>(drawing);
            bench->playable();
        }
        state.ResumeTiming();
        gameSeconds += bench->turn();
        ++turns;
    }
    state.counters["game_s_per_turn"] = gameSeconds / std::max(1, turns);
    // Game seconds per real second, from the timed part of each iteration.
    state.counters["game_x"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Turn)->ArgName("drawing")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A selection sparkle made from its dictionary (read each time) or from a template read once.
void BM_ParticleSystem(benchmark::State& state) {
    loadResources();
    HeadlessRunner runner;
    const std::string path =
        FileUtils::getInstance()->fullPathForFilename("play_particle_xuanze_star.plist");
    const ValueMap dictionary = PlistReader::readMapFile(path);
    const ParticleTemplate read(dictionary);
    for (auto _ : state) {
        ParticleSystem* p = state.range(0) ? ParticleSystem::create(read)
                                           : ParticleSystem::createWithDictionary(dictionary);
        benchmark::DoNotOptimize(p);
        AutoreleasePool::instance().drain();
    }
}
BENCHMARK(BM_ParticleSystem)->ArgName("template")->Arg(0)->Arg(1);

// The process's resident size now, in kB (0 when /proc cannot say).
double residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
    return 0;
}

// A playtest worker's memory over N target-bot plays of level 59 (drawing off, as the tool runs
// them): rss_mb after the plays, and growth_kb_per_play from the first play on (the first plays
// still fill caches; over 400 it must stay near 0: a sound record that kept every call once grew
// a worker by about 103 kB a play).
void BM_PlaytestWorkerMemory(benchmark::State& state) {
    loadResources();
    const int plays = int(state.range(0));
    double first = 0, last = 0;
    for (auto _ : state) {
        for (int seed = 1; seed <= plays; ++seed) {
            benchmark::DoNotOptimize(playLevel(59, seed, BotKind::Target, PlayLimits{}));
            if (seed == 1) first = residentKb();
        }
        last = residentKb();
    }
    state.counters["rss_mb"] = last / 1024;
    state.counters["growth_kb_per_play"] = (last - first) / std::max(1, plays - 1);
}
BENCHMARK(BM_PlaytestWorkerMemory)
    ->ArgName("plays")
    ->Arg(10)
    ->Arg(400)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
