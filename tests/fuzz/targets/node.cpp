// Fuzz target: node files, built, laid out and their timelines played for half a second.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/actions/ActionTimeline.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/nodes/NodeReader.h"
#include "engine/nodes/Scene.h"

// Builds a node tree and its timeline from one scratch file and runs them in a live scene. The
// shared set-up must already have made the data directory.
QUENLAR_FUZZ_TARGET(node) {
    engine::HeadlessRunner runner;
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    const std::string path = fuzz::writeScratchFile("fuzz.csb", data, size);
    // Each input reuses the same path, so a cached earlier file could otherwise be read in its
    // place.
    engine::NodeReader::purgeCache();
    if (engine::Node* node = engine::NodeReader::createNode(path)) {
        node->setContentSize({480, 800});
        scene->addChild(node);
        engine::NodeReader::doLayout(node);
        if (engine::ActionTimeline* timeline = engine::NodeReader::createTimeline(path)) {
            timeline->gotoFrameAndPlay(0, true);
            node->runAction(timeline);
        }
        runner.advance(0.5);
        node->removeFromParent();
    }
    // Runs also when no node was built.
    runner.step();
}
