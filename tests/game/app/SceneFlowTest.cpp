// Leaving play from the dialogs: a level through a loading scene, home to the level map.
#include <gtest/gtest.h>

#include "AppScreens.h"
#include "game/app/LevelScene.h"
#include "game/app/LoadScene.h"
#include "game/app/SceneFlow.h"
#include "game/board/GeneratedLevels.h"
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

// The map runs from the designed levels into the generated ones by their ids; the tables'
// bonus level 121 is on neither side.
TEST(SceneFlow, TheMapRunsOnFromTheDesignedLevelsIntoTheGeneratedOnes) {
    const struct {
        int level, next;
        bool onMap;
    } cases[] = {{1, 2, true},    {120, 1121, true}, {121, 0, false}, {1121, 1122, true},
                 {1320, 0, true}, {1321, 0, false},  {0, 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(isMapLevel(c.level), c.onMap) << c.level;
        EXPECT_EQ(nextMapLevel(c.level), c.next) << c.level;
    }
    EXPECT_EQ(levelAtMapPosition(121), generatedLevelId(121));
    EXPECT_EQ(levelAtMapPosition(LevelScene::kMapLevelCount + 1), 0);
}
