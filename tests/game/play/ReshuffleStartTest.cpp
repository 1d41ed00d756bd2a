// A board that is dead when play starts is reshuffled and tested again until it has a chain or
// the level is lost; it never stands still with no move to make.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "game/board/ChainRules.h"
#include "game/board/RandomSource.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"
#include "game/replay/ReplaySession.h"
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
    EXPECT_EQ(g->boardModel.downCount, 0);
    // Either a shuffle gave a chain (the count of failures is reset) or the fourth failure
    // ended the level; a count of 1 to 3 would mean a shuffle was never tested again.
    EXPECT_TRUE(g->noLinkCount == 0 || g->noLinkCount == 4) << "noLinkCount " << g->noLinkCount;
    GameScene::blPause = false;
}

// Openings that used to hold no chain (the level was lost before its first move) draw again
// until they do; the target dialog closes on a board with a move and no shuffle.
TEST(ReshuffleAtStart, OpeningBoardsHoldAChainBeforeTheFirstMove) {
    struct Opening {
        int level;
        unsigned seed;
    };
    for (const Opening o : {Opening{34, 638}, Opening{19, 164}, Opening{38, 209}, Opening{40, 160},
                            Opening{93, 1797}}) {
        GameWorld world;
        prepareDeterministicPlay(o.seed);
        openPlayDirectly(o.level, o.seed);
        GameScene* g = nullptr;
        for (Node* child : Director::getInstance()->getRunningScene()->getChildren())
            if (auto* layer = dynamic_cast<GameScene*>(child)) g = layer;
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(findChainOfThree(g->boardState())) << "level " << o.level;
        world.runner().advance(1.9 + 3.0);
        EXPECT_EQ(g->noLinkCount, 0) << "level " << o.level;
        GameScene::blPause = false;
    }
}
