// Render submission: the engine drawing 500 sprites and 300 particles through the SDL backend,
// against raw SDL_RenderGeometry loops over the very same quads, on the same renderer.
#ifdef QUENLAR_HAVE_SDL

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/backend/sdl/SdlRunner.h"
#include "engine/base/Value.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrame.h"

using namespace engine;

namespace {

constexpr int kSprites = 500, kParticles = 300;

Texture2D* checkerTexture(int size, std::uint8_t tint) {
    std::vector<std::uint8_t> px(std::size_t(size) * size * 4);
    for (int i = 0; i < size * size; ++i) {
        const bool on = ((i % size) / 8 + (i / size) / 8) % 2 == 0;
        px[i * 4] = on ? 255 : tint;
        px[i * 4 + 1] = tint;
        px[i * 4 + 2] = on ? tint : 255;
        px[i * 4 + 3] = 255;
    }
    return Texture2D::create(size, size, std::move(px));
}

ValueMap particleDescription() {
    ValueMap d;
    auto set = [&d](const char* key, double v) { d[key] = Value(v); };
    set("maxParticles", kParticles);
    set("particleLifespan", 2);
    set("duration", -1);
    set("angleVariance", 180);
    set("speed", 60);
    set("speedVariance", 40);
    set("sourcePositionVariancex", 200);
    set("sourcePositionVariancey", 300);
    set("startParticleSize", 24);
    set("startParticleSizeVariance", 8);
    set("finishParticleSize", -1);
    for (const char* c :
         {"startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha", "finishColorRed",
          "finishColorGreen", "finishColorBlue", "finishColorAlpha"})
        set(c, 0.8);
    set("blendFuncSource", 770);
    set("blendFuncDestination", 1);  // additive
    return d;
}

// 500 sprites showing frames of one 256 x 256 sheet (moved, turned, scaled, faded, tinted),
// then one additive particle system holding 300 live particles.
class BenchApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Scene* scene = Scene::create();
        Texture2D* sheet = checkerTexture(256, 90);
        for (int i = 0; i < kSprites; ++i) {
            const float fx = float(i % 8) * 32, fy = float(i / 8 % 8) * 32;
            Sprite* s =
                Sprite::createWithSpriteFrame(SpriteFrame::create(sheet, Rect(fx, fy, 32, 32)));
            s->setPosition(float(i * 37 % 460 + 10), float(i * 53 % 780 + 10));
            s->setRotation(float(i % 360));
            s->setScale(0.8f + float(i % 5) * 0.1f);
            s->setOpacity(std::uint8_t(155 + i % 100));
            scene->addChild(s, i % 3);
        }
        ParticleSystem* particles = ParticleSystem::createWithDictionary(particleDescription());
        if (!particles) return false;
        particles->setTexture(checkerTexture(32, 200));
        particles->setPosition(240, 400);
        scene->addChild(particles, 10);
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Records the engine's triangles in window pixels (the window is the 480 x 800 design size).
class CaptureRenderer : public Renderer {
public:
    struct Run {
        const Texture2D* texture;
        BlendMode blend;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    struct Call {
        const Texture2D* texture;
        BlendMode blend;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        bool quads;  // made through drawQuads
    };
    void drawQuads(const Texture2D* texture, const Vertex* corners, int quadCount,
                   BlendMode blend) override {
        Renderer::drawQuads(texture, corners, quadCount, blend);
        calls.back().quads = true;
    }
    void drawTriangles(const Texture2D* texture, const Vertex* v, int count, const int* idx,
                       int indexCount, BlendMode blend) override {
        calls.push_back({texture, blend, {v, v + count}, {idx, idx + indexCount}, false});
        for (int q = 0; q + 3 < count; q += 4) {
            Run run{texture, blend, {}, {0, 1, 2, 0, 2, 3}};
            for (int i = 0; i < 4; ++i) {
                const Vertex& p = v[q + i];
                run.vertices.push_back({{p.position.x, 800 - p.position.y},
                                        {p.color.r, p.color.g, p.color.b, p.color.a},
                                        {p.u, p.v}});
            }
            quads.push_back(std::move(run));
        }
    }
    std::vector<Run> quads;
    std::vector<Call> calls;  // as the engine made them, in design points
};

struct Fixture {
    std::unique_ptr<SdlRunner> runner;
    BenchApp app;
    CaptureRenderer capture;
    bool ok = false;

    Fixture() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        runner = std::make_unique<SdlRunner>(LaunchOptions{});
        std::string error;
        if (!runner->open(error) || !runner->launch(app)) return;
        // Three seconds fill the system (150 a second, each living 2 s); then the scene keeps
        // still while measuring.
        for (int i = 0; i < 180; ++i) runner->step(1.0 / 60);
        Director::getInstance()->pause();
        Director::getInstance()->drawScene(capture);
        runner->render();  // uploads every texture once
        SDL_RenderFlush(runner->renderer()->sdl());
        ok = true;
    }
    ~Fixture() { Director::getInstance()->resume(); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The fixture, or null with the row marked skipped when SDL cannot open.
Fixture* openedFixture(benchmark::State& state) {
    Fixture& f = fixture();
    if (f.ok) return &f;
    state.SkipWithError("cannot open an SDL window and renderer");
    return nullptr;
}

// Times only the submission; SDL's queued drawing runs after, outside the measurement.
template <class Submit>
void measure(benchmark::State& state, Submit submit) {
    Fixture* opened = openedFixture(state);
    if (!opened) return;
    Fixture& f = *opened;
    SDL_Renderer* r = f.runner->renderer()->sdl();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        submit(f, r);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        SDL_RenderFlush(r);
    }
    state.counters["quads"] = double(f.capture.quads.size());
    state.counters["engine_batches"] = double(f.runner->renderer()->batchCount());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    state.SetLabel(info.name);
}

void setBlend(SDL_Texture* t, BlendMode mode) {
    SDL_SetTextureBlendMode(t,
                            mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

// Clear, then one SDL_RenderGeometry call per quad from vertices computed beforehand.
void submitRawPerQuad(Fixture& f, SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const auto& q : f.capture.quads) {
        SDL_Texture* t = f.runner->renderer()->uploadedTexture(q.texture);
        setBlend(t, q.blend);
        SDL_RenderGeometry(r, t, q.vertices.data(), 4, q.indices.data(), 6);
    }
}

}  // namespace

// The engine frame and the raw per-quad loop taken in turns within each iteration, so both see
// the same machine load; engine_vs_raw is the ratio of their summed times, raw_us the raw loop's
// mean, and engine_vs_raw_pairs the median of each iteration's own ratio (on a loaded machine a
// turn that loses the processor weighs less there than in the sums). Argument copies (software
// renderer only): 1 lets the engine draw upright one-coloured quads as rectangle copies, as the
// game does; 0 keeps it to SDL_RenderGeometry like the loop.
static void BM_RenderEngineVsRawPerQuad(benchmark::State& state) {
    Fixture* opened = openedFixture(state);
    if (!opened) return;
    Fixture& f = *opened;
    f.runner->renderer()->setSoftwareCopies(state.range(0) != 0);
    SDL_Renderer* r = f.runner->renderer()->sdl();
    auto timed = [r](auto&& submit) {
        const auto start = std::chrono::steady_clock::now();
        submit();
        const auto end = std::chrono::steady_clock::now();
        SDL_RenderFlush(r);
        return std::chrono::duration<double>(end - start).count();
    };
    double engine = 0, raw = 0;
    std::vector<double> pairs;
    pairs.reserve(std::size_t(state.max_iterations));
    bool engineFirst = true;
    for (auto _ : state) {
        // Which goes first alternates: the first submission after SDL's drawing runs slower.
        double e = 0, w = 0;
        if (engineFirst) e = timed([&f] { f.runner->render(); });
        w = timed([&f, r] { submitRawPerQuad(f, r); });
        if (!engineFirst) e = timed([&f] { f.runner->render(); });
        engineFirst = !engineFirst;
        engine += e;
        raw += w;
        if (w > 0) pairs.push_back(e / w);
        state.SetIterationTime(e);
    }
    state.counters["engine_vs_raw"] = raw > 0 ? engine / raw : 0;
    if (!pairs.empty()) {
        std::nth_element(pairs.begin(), pairs.begin() + std::ptrdiff_t(pairs.size() / 2),
                         pairs.end());
        state.counters["engine_vs_raw_pairs"] = pairs[pairs.size() / 2];
    }
    state.counters["raw_us"] =
        double(state.iterations()) > 0 ? raw * 1e6 / double(state.iterations()) : 0;
    f.runner->renderer()->setSoftwareCopies(true);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    state.SetLabel(info.name);
}
// Fixed iterations: SDL's drawing after each submission takes far longer than the submission.
BENCHMARK(BM_RenderEngineVsRawPerQuad)
    ->ArgName("copies")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// The engine: clear, walk the scene, batch and submit.
static void BM_RenderEngineFrame(benchmark::State& state) {
    measure(state, [](Fixture& f, SDL_Renderer*) { f.runner->render(); });
}
BENCHMARK(BM_RenderEngineFrame)->UseManualTime()->MinTime(0.05)->Unit(benchmark::kMicrosecond);

// The scene walk alone (transforms, cascades, quads) into a renderer that only counts: the part
// of the engine frame that is not SDL submission.
static void BM_RenderSceneWalkOnly(benchmark::State& state) {
    measure(state, [](Fixture&, SDL_Renderer*) {
        CountingRenderer counter;
        Director::getInstance()->drawScene(counter);
        benchmark::DoNotOptimize(counter.vertices);
    });
}
BENCHMARK(BM_RenderSceneWalkOnly)->UseManualTime()->MinTime(0.05)->Unit(benchmark::kMicrosecond);

// The same walk as inside a frame: right after SDL drew the previous one, which leaves the nodes
// out of the cache.
static void BM_RenderSceneWalkAfterDrawing(benchmark::State& state) {
    Fixture* opened = openedFixture(state);
    if (!opened) return;
    Fixture& f = *opened;
    SDL_Renderer* r = f.runner->renderer()->sdl();
    for (auto _ : state) {
        f.runner->render();
        SDL_RenderFlush(r);
        const auto start = std::chrono::steady_clock::now();
        CountingRenderer counter;
        Director::getInstance()->drawScene(counter);
        benchmark::DoNotOptimize(counter.vertices);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
// Fixed iterations: each also draws a whole frame, untimed.
BENCHMARK(BM_RenderSceneWalkAfterDrawing)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// The backend's half alone: the engine's recorded draw calls replayed into SdlRenderer (mapping,
// batching, submission) without walking the scene.
static void BM_RenderBackendOnly(benchmark::State& state) {
    measure(state, [](Fixture& f, SDL_Renderer*) {
        SdlRenderer& r = *f.runner->renderer();
        r.beginFrame(*Director::getInstance()->getView(), 1);
        for (const auto& c : f.capture.calls) {
            if (c.quads)
                r.drawQuads(c.texture, c.vertices.data(), int(c.vertices.size() / 4), c.blend);
            else
                r.drawTriangles(c.texture, c.vertices.data(), int(c.vertices.size()),
                                c.indices.data(), int(c.indices.size()), c.blend);
        }
        r.flush();
    });
}
BENCHMARK(BM_RenderBackendOnly)->UseManualTime()->MinTime(0.05)->Unit(benchmark::kMicrosecond);

// Raw: clear, then one SDL_RenderGeometry call per quad from vertices computed beforehand.
static void BM_RenderRawPerQuad(benchmark::State& state) {
    measure(state, submitRawPerQuad);
}
BENCHMARK(BM_RenderRawPerQuad)->UseManualTime()->MinTime(0.05)->Unit(benchmark::kMicrosecond);

// Raw, pre-batched: the same quads merged per texture run beforehand, one call per run.
static void BM_RenderRawBatched(benchmark::State& state) {
    struct Batch {
        SDL_Texture* texture;
        BlendMode blend;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches;
    Fixture& f = fixture();
    for (const auto& q : f.capture.quads) {
        SDL_Texture* t = f.ok ? f.runner->renderer()->uploadedTexture(q.texture) : nullptr;
        if (batches.empty() || batches.back().texture != t || batches.back().blend != q.blend)
            batches.push_back({t, q.blend, {}, {}});
        Batch& b = batches.back();
        const int base = int(b.vertices.size());
        b.vertices.insert(b.vertices.end(), q.vertices.begin(), q.vertices.end());
        for (int i : q.indices) b.indices.push_back(base + i);
    }
    measure(state, [&batches](Fixture&, SDL_Renderer* r) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Batch& b : batches) {
            setBlend(b.texture, b.blend);
            SDL_RenderGeometry(r, b.texture, b.vertices.data(), int(b.vertices.size()),
                               b.indices.data(), int(b.indices.size()));
        }
    });
    state.counters["batches"] = double(batches.size());
}
BENCHMARK(BM_RenderRawBatched)->UseManualTime()->MinTime(0.05)->Unit(benchmark::kMicrosecond);

#endif  // QUENLAR_HAVE_SDL
