// A whole frame of level 39's play on SDL's software renderer (the dummy video driver): the
// scene walk, the submission and SDL's drawing, the part of the frame a player's machine feels.
#ifdef QUENLAR_HAVE_SDL

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/backend/sdl/SdlRunner.h"
#include "engine/core/Director.h"
#include "engine/core/LaunchOptions.h"
#include "engine/nodes/Scene.h"
#include "engine/resources/UserDefault.h"
#include "game/app/AppDelegate.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

bool playing() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return GameScene::playOf(scene) != nullptr;
}

// The game launched as `quenlar --level 39` on the dummy driver, run until its play has shown
// the target dialog and the first help step, then held still.
struct LevelFrame {
    std::unique_ptr<SdlRunner> runner;
    AppDelegate app;
    std::string dataDir;
    bool ok = false;

    LevelFrame() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        char dir[] = QUENLAR_BENCH_SCRATCH "/level-frame-XXXXXX";
        if (::mkdtemp(dir)) dataDir = dir;
        setenv("QUENLAR_DATA_DIR", dataDir.c_str(), 1);
        LaunchOptions options;
        options.extra = {"--level", "39"};
        options.seed = 1;
        setLaunchOptions(options);
        UserDefault::getInstance()->open();
        runner = std::make_unique<SdlRunner>(options);
        std::string error;
        if (!runner->open(error) || !runner->launch(app)) return;
        // The loading scene decodes on a worker thread: give it real time.
        for (int i = 0; i < 1200 && !playing(); ++i) {
            runner->step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (int i = 0; i < 240; ++i) runner->step(1.0 / 60);
        runner->render();  // uploads every texture once
        Director::getInstance()->pause();
        ok = playing();
    }
    ~LevelFrame() {
        Director::getInstance()->resume();
        runner.reset();
        setLaunchOptions(LaunchOptions{});
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
    }
};

}  // namespace

// Argument 1: upright one-coloured quads go out as rectangle copies (as the game draws); 0: all
// of them rasterised as triangles, for comparison.
static void BM_Level39FrameSoftware(benchmark::State& state) {
    LevelFrame f;
    if (!f.ok) {
        state.SkipWithError("cannot run level 39 on SDL's dummy driver");
        return;
    }
    f.runner->renderer()->setSoftwareCopies(state.range(0) != 0);
    for (auto _ : state) {
        f.runner->render();
        f.runner->present();
    }
    state.counters["engine_batches"] = double(f.runner->renderer()->batchCount());
    state.counters["copies"] = double(f.runner->renderer()->copyCount());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(f.runner->renderer()->sdl(), &info);
    state.SetLabel(info.name);
}
BENCHMARK(BM_Level39FrameSoftware)
    ->ArgName("copies")
    ->Arg(1)
    ->Arg(0)
    ->MinTime(0.5)
    ->Unit(benchmark::kMillisecond);

#endif  // QUENLAR_HAVE_SDL
