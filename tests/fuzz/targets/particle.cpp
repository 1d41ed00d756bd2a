// Fuzz target: particle descriptions, emitted and drawn for half a second.
#include "FuzzTarget.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Scene.h"
#include "engine/resources/PlistReader.h"
#include "engine/resources/TextureCache.h"

// Parses the input as a property list, builds a particle system from it and runs that in a live
// scene for half a second.
QUENLAR_FUZZ_TARGET(particle) {
    engine::HeadlessRunner runner;
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::ValueMap map = engine::PlistReader::parseMap(data, size);
    if (engine::ParticleSystem* p = engine::ParticleSystem::createWithDictionary(map)) {
        p->setPosition(240, 400);
        scene->addChild(p);
        runner.advance(0.5);
        p->removeFromParent();
    }
    // One more step runs after the system has left the scene.
    runner.step();
    // Keeps textures from piling up across inputs.
    engine::TextureCache::getInstance()->removeAllTextures();
}
