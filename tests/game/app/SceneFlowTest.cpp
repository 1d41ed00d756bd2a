// Leaving play from the dialogs: a level through a loading scene, home to the level map.
#include <gtest/gtest.h>

#include "AppScreens.h"
#include "game/app/LevelScene.h"
#include "game/app/LoadScene.h"
#include "game/app/SceneFlow.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"
#include "game/support/GameWorld.h"

using namespace engine;

TEST(SceneFlow, ALevelOpensThroughALoadingSceneReplacingOrOnTop) {
    for (SceneChange change : {SceneChange::Replace, SceneChange::Push}) {
        GameWorld world;
        cacheLoadingImages();
        Director::getInstance()->runWithScene(Scene::create());
        openLevelThroughLoading(8, change);
        world.runner().step();
        LoadScene* loading = runningLayer<LoadScene>();
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->blToGame, 1);
        EXPECT_EQ(StoredKeys::getCurrentLevel(CurrentLevelReader::PlayScene), 8);
        world.runner().advance(1.5);
        GameScene* game = runningLayer<GameScene>();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->level, 8);
        EXPECT_EQ(Director::getInstance()->getSceneCount(), change == SceneChange::Push ? 2u : 1u);
        GameScene::blPause = false;
    }
}

TEST(SceneFlow, HomeOpensTheLevelMap) {
    GameWorld world;
    cacheLoadingImages();
    Director::getInstance()->runWithScene(Scene::create());
    openMenuThroughLoading();
    world.runner().step();
    EXPECT_NE(runningLayer<LevelScene>(), nullptr);
}
