// Engine core benchmarks: the frame step with many running actions, touch dispatch, the log.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Scene.h"

using namespace engine;

// 2,000 nodes with one action each, stopped one by one outside the frame step (a scene torn
// down, a board cleared): the cost of one stop must not grow with the number of running nodes.
static void BM_StopActions2000Nodes(benchmark::State& state) {
    HeadlessRunner runner;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    std::vector<Node*> nodes;
    for (int i = 0; i < 2000; ++i) {
        nodes.push_back(Node::create());
        scene->addChild(nodes.back());
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (Node* n : nodes) n->runAction(RepeatForever::create(RotateBy::create(1.0f, 10)));
        state.ResumeTiming();
        for (Node* n : nodes) n->stopAllActions();
    }
    scene->removeAllChildren();
}
BENCHMARK(BM_StopActions2000Nodes)->Unit(benchmark::kMicrosecond);

// 2,000 nodes each running 5 endless actions (10,000 in all); one frame step per iteration.
static void BM_FrameStep10kActions(benchmark::State& state) {
    HeadlessRunner runner;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    for (int i = 0; i < 2000; ++i) {
        Node* n = Node::create();
        scene->addChild(n, i % 7);
        n->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(1, 0))));
        n->runAction(RepeatForever::create(ScaleBy::create(0.5f, 1.01f)));
        n->runAction(RepeatForever::create(RotateBy::create(0.7f, 10)));
        n->runAction(RepeatForever::create(FadeTo::create(0.9f, 100)));
        n->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(0.3f), MoveBy::create(0.2f, Vec2(0, 1)))));
    }
    Director* director = Director::getInstance();
    for (auto _ : state) director->mainLoop(1.0f / 60);
    state.counters["action_updates_per_s"] =
        benchmark::Counter(10000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameStep10kActions)->Unit(benchmark::kMicrosecond);

// One touch (began, moved, ended) through 1,000 scene-graph listeners, none claiming it.
static void BM_TouchDispatch1000Listeners(benchmark::State& state) {
    HeadlessRunner runner;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    long began = 0;
    for (int i = 0; i < 1000; ++i) {
        Node* n = Node::create();
        scene->addChild(n, i % 13);
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&began](Touch*, Event*) {
            ++began;
            return false;
        };
        dispatcher->addEventListenerWithSceneGraphPriority(l, n);
    }
    for (auto _ : state) {
        dispatcher->dispatchTouch(TouchPhase::Began, {10, 10});
        dispatcher->dispatchTouch(TouchPhase::Moved, {12, 10});
        dispatcher->dispatchTouch(TouchPhase::Ended, {12, 10});
    }
    benchmark::DoNotOptimize(began);
    state.counters["touches"] = double(state.iterations());
}
BENCHMARK(BM_TouchDispatch1000Listeners)->Unit(benchmark::kMicrosecond);

// The same touch while a drag changes the scene graph before each event (a link segment added
// to its layer, the previous one removed), with the topmost listener claiming the touch.
static void BM_TouchDispatch1000ListenersGraphChanged(benchmark::State& state) {
    HeadlessRunner runner;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    Node* lines = Node::create();
    scene->addChild(lines, 20);
    long calls = 0;
    for (int i = 0; i < 1000; ++i) {
        Node* n = Node::create();
        scene->addChild(n, i % 13);
        auto* l = EventListenerTouchOneByOne::create();
        const bool claims = i == 999;
        l->onTouchBegan = [&calls, claims](Touch*, Event*) {
            ++calls;
            return claims;
        };
        l->onTouchMoved = [&calls](Touch*, Event*) { ++calls; };
        l->onTouchEnded = [&calls](Touch*, Event*) { ++calls; };
        dispatcher->addEventListenerWithSceneGraphPriority(l, n);
    }
    Node* segment = nullptr;
    auto dragStep = [&] {
        if (segment) lines->removeChild(segment, true);
        segment = Node::create();
        lines->addChild(segment);
    };
    for (auto _ : state) {
        dragStep();
        dispatcher->dispatchTouch(TouchPhase::Began, {10, 10});
        dragStep();
        dispatcher->dispatchTouch(TouchPhase::Moved, {12, 10});
        dragStep();
        dispatcher->dispatchTouch(TouchPhase::Ended, {12, 10});
        AutoreleasePool::instance().drain();
    }
    benchmark::DoNotOptimize(calls);
    state.counters["touches"] = double(state.iterations());
}
BENCHMARK(BM_TouchDispatch1000ListenersGraphChanged)->Unit(benchmark::kMicrosecond);

// A log line of the kind the play scene writes per clear, with logging off and no sink (a
// playtest, a player's game): it must cost next to nothing. Argument 1: a sink listens.
static void BM_LogLineNobodyReads(benchmark::State& state) {
    const bool sink = state.range(0) != 0;
    if (sink) setLogSink([](const std::string& line) { benchmark::DoNotOptimize(line.data()); });
    int n = 0;
    for (auto _ : state) {
        ++n;
        log("clear: %d pieces at (%d, %d), combo %g", n, n % 9, n % 11, 1.5);
    }
    setLogSink({});
}
BENCHMARK(BM_LogLineNobodyReads)->Arg(0)->Arg(1);
