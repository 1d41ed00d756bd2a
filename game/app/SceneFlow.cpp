// SceneFlow: opening a level's play scene (after its scrambled background) or the menu side.
#include "game/app/SceneFlow.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "game/platform/MyClass.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"

using namespace engine;

void openLevelThroughLoading(int level, SceneChange change) {
    StoredKeys::setCurrentLevel(level);
    // The play background is stored scrambled: cache it before the scene asks for it.
    addImageAsyncJiaMi("gamebk.jpg", [change](Texture2D*) {
        Director* director = Director::getInstance();
        Scene* scene = GameScene::createScene();
        if (change == SceneChange::Push)
            director->pushScene(scene);
        else if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
    });
}

void openMenuThroughLoading() {
    log("SceneFlow: no menu screen yet; opening level 1");
    openLevelThroughLoading(1);
}
