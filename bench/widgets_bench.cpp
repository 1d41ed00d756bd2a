// Widget benchmarks: a full particle system stepped and drawn, and node files built and played.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/actions/ActionTimeline.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/nodes/NodeReader.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Scene.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

using namespace engine;

namespace {

// The lifespan is 1.0 give or take 0.3, so a particle lives at most about 1.3 seconds, a bound the
// warm-up of the particle benchmark relies on. The dictionary names no texture; the caller sets
// one.
ValueMap burst(int maxParticles) {
    ValueMap d;
    d["maxParticles"] = Value(maxParticles);
    d["particleLifespan"] = Value(1.0);
    d["particleLifespanVariance"] = Value(0.3);
    d["angle"] = Value(90.0);
    d["angleVariance"] = Value(180.0);
    d["speed"] = Value(120.0);
    d["speedVariance"] = Value(40.0);
    d["gravityy"] = Value(-200.0);
    d["radialAcceleration"] = Value(10.0);
    d["tangentialAcceleration"] = Value(20.0);
    d["startParticleSize"] = Value(12.0);
    d["finishParticleSize"] = Value(2.0);
    d["startColorAlpha"] = Value(1.0);
    d["rotationEnd"] = Value(360.0);
    d["duration"] = Value(-1.0);
    return d;
}

// A node file of 60 sprites under 10 groups and a timeline moving each group.
std::string writeNodeFile();

// The node file in a folder of the temporary folder, removed when the benchmark ends.
struct BenchNodeFile {
    // Constructing the struct writes the file, through this initializer. The folder name is fixed,
    // so two of these alive at once would share one folder and the first destroyed would delete it
    // for both.
    const std::string dir = writeNodeFile();
    ~BenchNodeFile() {
        // The error_code overload reports failure without throwing a filesystem_error, which would
        // end the program if it left a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

std::string writeNodeFile() {
    const std::string dir = std::filesystem::temp_directory_path() / "quenlar-widgets-bench";
    std::filesystem::create_directories(dir);
    std::string json = R"({"format":"quenlar-node","version":1,"root":{"type":"Node","children":[)";
    // The tracks are gathered in the same loop as the groups but kept apart, because the timeline
    // follows the whole node tree in the file.
    std::string tracks;
    for (int g = 0; g < 10; ++g) {
        // Appended piece by piece: gcc 12 warns (-Wrestrict) about a literal plus a temporary.
        if (g) json += ',';
        json += R"({"type":"Node","name":"g)";
        json += std::to_string(g);
        json += R"(","actionTag":)";
        // Tags run from 1 to 10 and must match the actionTag of the group's track below, which is
        // how a track names its node.
        json += std::to_string(g + 1);
        json += R"(,"children":[)";
        for (int s = 0; s < 6; ++s) {
            if (s) json += ',';
            json += R"({"type":"Sprite","name":"s","position":[)";
            json += std::to_string(s * 10);
            json += R"(,0],"layout":{"percentPosition":[0.1,0.2]}})";
        }
        json += "]}";
        if (g) tracks += ',';
        tracks += R"({"actionTag":)";
        tracks += std::to_string(g + 1);
        tracks +=
            R"(,"property":"position","keys":[{"frame":0,"value":[0,0]},{"frame":60,"value":[100,50]}]})";
    }
    // The opening brackets close the root's children and the root: 1 root, 10 groups and 60
    // sprites make 71 nodes. At 60 fps a loop from frame 0 to 60 lasts one second.
    json += R"(]},"timeline":{"fps":60,"duration":60,"tracks":[)" + tracks +
            R"(],"events":[{"frame":30,"value":1}]}})";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before any caller reads it.
    std::ofstream(dir + "/bench.csb") << json;
    return dir;
}

}  // namespace

// 1,000 live particles: one update and one draw per iteration.
static void BM_Particles1000StepAndDraw(benchmark::State& state) {
    HeadlessRunner runner;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    ParticleSystem* p = ParticleSystem::createWithDictionary(burst(1000));
    p->setTexture(Texture2D::create(8, 8));
    scene->addChild(p);
    // Two seconds outlast the longest lifespan, so timing starts on a population that is already
    // being replaced, not on one still filling up.
    runner.advance(2.0);
    CountingRenderer renderer;
    for (auto _ : state) {
        // Stepping and drawing the system directly keeps the Director's loop and the scene's
        // traversal out of the timing.
        p->update(1.0f / 60);
        p->draw(renderer, AffineTransform::identity(), 255, Color3B::white());
    }
    state.counters["particles"] = p->getParticleCount();
}
BENCHMARK(BM_Particles1000StepAndDraw)->Unit(benchmark::kMicrosecond);

// Building a 71-node tree from an already-parsed file, then its layout.
static void BM_NodeFileCreate71Nodes(benchmark::State& state) {
    HeadlessRunner runner;
    // A copy, since plain auto drops any reference; it stays intact when the paths are replaced
    // below.
    const auto saved = FileUtils::getInstance()->getSearchPaths();
    const BenchNodeFile file;
    FileUtils::getInstance()->setSearchPaths({file.dir});
    for (auto _ : state) {
        Node* node = NodeReader::createNode("bench.csb");
        node->setContentSize(Size(480, 800));
        NodeReader::doLayout(node);
        benchmark::DoNotOptimize(node);
        // Draining inside the loop frees each tree before the next is built, so memory stays level
        // and the teardown is part of the measured time.
        AutoreleasePool::instance().drain();
    }
    // Drops the parsed bench.csb, so a later run that writes the file again also parses it again.
    NodeReader::purgeCache();
    FileUtils::getInstance()->setSearchPaths(saved);
}
BENCHMARK(BM_NodeFileCreate71Nodes)->Unit(benchmark::kMicrosecond);

// The same with the file read and parsed every time.
static void BM_NodeFileReadAndCreate71Nodes(benchmark::State& state) {
    HeadlessRunner runner;
    const auto saved = FileUtils::getInstance()->getSearchPaths();
    const BenchNodeFile file;
    FileUtils::getInstance()->setSearchPaths({file.dir});
    for (auto _ : state) {
        NodeReader::purgeCache();
        benchmark::DoNotOptimize(NodeReader::createNode("bench.csb"));
        AutoreleasePool::instance().drain();
    }
    NodeReader::purgeCache();
    FileUtils::getInstance()->setSearchPaths(saved);
}
BENCHMARK(BM_NodeFileReadAndCreate71Nodes)->Unit(benchmark::kMicrosecond);

// 100 looping timelines of 10 tracks each: one frame step per iteration.
static void BM_Timelines100Step(benchmark::State& state) {
    HeadlessRunner runner;
    const auto saved = FileUtils::getInstance()->getSearchPaths();
    const BenchNodeFile file;
    FileUtils::getInstance()->setSearchPaths({file.dir});
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    for (int i = 0; i < 100; ++i) {
        Node* node = NodeReader::createNode("bench.csb");
        scene->addChild(node);
        ActionTimeline* timeline = NodeReader::createTimeline("bench.csb");
        // A timeline plays nothing until this call, and looping keeps it from ever being done, so
        // all 100 are still running however many iterations follow.
        timeline->gotoFrameAndPlay(0, true);
        node->runAction(timeline);
    }
    Director* director = Director::getInstance();
    // At 60 fps each step moves a timeline by one frame, so 60 iterations cover a full loop,
    // including its event and the jump back to frame 0.
    for (auto _ : state) director->mainLoop(1.0f / 60);
    // The timelines still running hold their data by shared_ptr, so emptying the cache does not
    // pull it from under them.
    NodeReader::purgeCache();
    FileUtils::getInstance()->setSearchPaths(saved);
}
BENCHMARK(BM_Timelines100Step)->Unit(benchmark::kMicrosecond);
