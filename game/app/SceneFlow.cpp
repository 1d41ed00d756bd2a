// SceneFlow: a level through a new loading scene, or home to the level map.
#include "game/app/SceneFlow.h"

#include "engine/core/Director.h"
#include "game/app/LevelScene.h"
#include "game/app/LoadScene.h"
#include "game/platform/StoredKeys.h"

using namespace engine;

void openLevelThroughLoading(int level, SceneChange change) {
    StoredKeys::setCurrentLevel(level);
    Director* director = Director::getInstance();
    Scene* loading = LoadScene::createScene(1);
    if (change == SceneChange::Push)
        director->pushScene(loading);
    else
        director->replaceScene(loading);
}

void openMenuThroughLoading() {
    Director::getInstance()->replaceScene(LevelScene::createScene());
}
