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

TEST(SceneFlow, ALevelOpensThroughALoadingSceneInTheRunningScenesPlace) {
    GameWorld world;
    cacheLoadingImages();
    Director::getInstance()->runWithScene(Scene::create());
    openLevelThroughLoading(8);
    world.runner().step();
    LoadScene* loading = runningLayer<LoadScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->blToGame, 1);
    EXPECT_EQ(StoredKeys::getCurrentLevel(CurrentLevelReader::PlayScene), 8);
    world.runner().advance(1.5);
    GameScene* game = runningLayer<GameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->level, 8);
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
    GameScene::blPause = false;
}

// Only levels with a button on the map are played: any other opens the map, whether asked for
// directly or found stored when a loading scene ends.
TEST(SceneFlow, ALevelOffTheMapOpensTheMap) {
    for (int level : {0, LevelScene::kLevelCount + 1, LevelScene::kLevelCount + 2}) {
        GameWorld world;
        cacheLoadingImages();
        Director::getInstance()->runWithScene(Scene::create());
        openLevelThroughLoading(level);
        world.runner().step();
        EXPECT_NE(runningLayer<LevelScene>(), nullptr) << level;

        StoredKeys::setCurrentLevel(level);
        Director::getInstance()->replaceScene(LoadScene::createScene(1));
        world.runner().advance(1.5);
        EXPECT_NE(runningLayer<LevelScene>(), nullptr) << level;
        EXPECT_EQ(runningLayer<GameScene>(), nullptr) << level;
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
