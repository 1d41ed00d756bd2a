// A board that is dead when play starts is reshuffled and tested again until it has a chain or
// the level is lost; it never stands still with no move to make.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "game/board/RandomSource.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"
#include "game/support/GameWorld.h"

using namespace engine;

TEST(ReshuffleAtStart, DeadStartingBoardIsTestedAgainAfterItsShuffle) {
    // Level 38 starts with few linkable pieces; with seed 1 its first board has no chain.
    GameWorld world;
    setSeedOverride(1);
    StoredKeys::setCurrentLevel(38);
    Scene* scene = GameScene::createScene();
    Director::getInstance()->runWithScene(scene);
    GameScene* g = GameScene::playOf(scene);
    ASSERT_NE(g, nullptr);
    world.runner().advance(1.9 + 8.0);  // the dialog, then every shuffle and its re-test
    clearSeedOverride();
    EXPECT_EQ(g->downCount, 0);
    // Either a shuffle gave a chain (the count of failures is reset) or the fourth failure
    // ended the level; a count of 1 to 3 would mean a shuffle was never tested again.
    EXPECT_TRUE(g->noLinkCount == 0 || g->noLinkCount == 4) << "noLinkCount " << g->noLinkCount;
    GameScene::blPause = false;
}
