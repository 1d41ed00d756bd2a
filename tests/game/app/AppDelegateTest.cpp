// The application entry: the design resolution rule and the pause on returning to play.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "game/app/AppDelegate.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"
#include "game/support/GameWorld.h"

using namespace engine;

TEST(AppDelegate, DesignResolutionKeepsTheWholeDesignAreaAndFillsTheScreen) {
    struct Case {
        Size frame, design;
    };
    const Case cases[] = {
        {{480, 800}, {480, 800}},   // the design shape
        {{960, 1600}, {480, 800}},  // same shape, larger
        {{720, 1600}, {480, 1066.6667f}},  // taller: 480 wide
        {{1200, 1600}, {600, 800}},        // wider: 800 high
    };
    for (const Case& c : cases) {
        Size d = AppDelegate::designSizeForFrame(c.frame);
        EXPECT_NEAR(d.width, c.design.width, 0.01) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(d.height, c.design.height, 0.01) << c.frame.width << "x" << c.frame.height;
    }
}

TEST(AppDelegate, ReturningToAPlayingLevelPausesIt) {
    GameWorld world;
    AppDelegate app;
    StoredKeys::setCurrentLevel(5);
    Director::getInstance()->runWithScene(GameScene::createScene());
    world.runner().launch(app);  // launching again only reloads resources and keeps level 5
    world.runner().advance(2.5);  // the target dialog is over: playing
    GameScene::blPause = false;
    world.runner().enterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    world.runner().enterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_TRUE(GameScene::blPause);
    EXPECT_EQ(StoredKeys::getPauseYaZhan(), 1);
    GameScene::blPause = false;
}
