// The win dialog: best score, the next level's opening, stars, the Next button and its scene.
#include "DialogTestWorld.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/resources/UserDefault.h"
#include "game/app/AppScreens.h"
#include "game/app/LevelScene.h"
#include "game/board/GeneratedLevels.h"
#include "game/dialogs/WinLayer.h"

using namespace engine;

namespace {

class WinDialog : public DialogTest {
protected:
    // The play's result as the end of the turn stores it, then the dialog over the board.
    WinLayer* win(GameScene* game, int level, int score, int stars) {
        StoredKeys::setCurrentLevel(level);
        StoredKeys::setScore(level, score);
        StoredKeys::setXing(level, stars);
        GameScene::blPause = true;
        WinLayer* dialog = WinLayer::create();
        if (dialog) game->addChild(dialog, 100);
        return dialog;
    }
    static std::string label(WinLayer* d, const char* name) {
        return d->root->getChildByName<LabelAtlas>(name)->getString();
    }
};

TEST_F(WinDialog, BestScoreOnlyRisesAndTheNextLevelOpensWithoutStars) {
    GameScene* game = openLevel(5);
    ASSERT_NE(game, nullptr);
    struct Case {
        int score, bestBefore, nextBefore;
        const char* bestShown;
        int bestAfter, nextAfter;
    };
    const Case cases[] = {
        {1200, 0, -1, "1200", 1200, 0},    // first win
        {900, 1200, 0, "1200", 1200, 0},   // a lower replay
        {1500, 1200, 2, "1500", 1500, 2},  // stars already won on the next level stay
    };
    for (const Case& c : cases) {
        StoredKeys::setBestScore(5, c.bestBefore);
        StoredKeys::setXing(6, c.nextBefore);
        WinLayer* dialog = win(game, 5, c.score, 2);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("QuenlarBestScore005", -1),
                  c.bestAfter)
            << c.score;
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("QuenlarXing006Current", -9),
                  c.nextAfter)
            << c.score;
        EXPECT_EQ(StoredKeys::getXing(5, XingReader::UnlockTest), 2);
        EXPECT_EQ(label(dialog, "lbScore"), std::to_string(c.score));
        EXPECT_EQ(label(dialog, "lbHighScore"), c.bestShown);
        dialog->removeFromParent();
    }
}

TEST_F(WinDialog, TwoStarsSpinInOneAfterTheOther) {
    GameScene* game = openLevel(5);
    ASSERT_NE(game, nullptr);
    WinLayer* dialog = win(game, 5, 1000, 2);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->star1->isVisible());
    EXPECT_TRUE(dialog->star2->isVisible());
    EXPECT_FALSE(dialog->star3->isVisible());
    // Entrance 0.15 s, then star 1 over 0.25 s, star 2 0.3 s later.
    world.runner().advance(0.45);
    EXPECT_FLOAT_EQ(dialog->star1->getScale(), 0.9f);
    EXPECT_LT(dialog->star2->getScale(), 0.5f);
    world.runner().advance(0.3);
    EXPECT_FLOAT_EQ(dialog->star2->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(dialog->star3->getScale(), 0);
}

TEST_F(WinDialog, NextIsHiddenOnLevel170) {
    GameScene* game = openLevel(5);
    ASSERT_NE(game, nullptr);
    for (int level : {169, 170}) {
        WinLayer* dialog = win(game, level, 100, 1);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->root->getChildByName("btNext")->isVisible(), level != 170) << level;
        dialog->removeFromParent();
    }
}

TEST_F(WinDialog, AfterAnInterstitialTheLeaveAdWaitsForAButton) {
    RecordingAds* ads = installAds();
    GameScene* game = openLevel(5);
    ASSERT_NE(game, nullptr);
    StoredKeys::setDlgCount(1);
    WinLayer* dialog = win(game, 5, 1000, 1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(StoredKeys::getDlgCount(), 0);
    EXPECT_EQ(ads->count("onShowGameAd0"), 1);
    EXPECT_EQ(ads->count("SetUmengWin 5 1"), 1);
    EXPECT_EQ(ads->count("SetRankValue 5"), 1);
    world.runner().advance(1.5);  // every button has popped in
    EXPECT_EQ(ads->count("onShowGameAd1"), 0);
    ASSERT_TRUE(tap(dialog->root, "btReplay"));
    EXPECT_EQ(ads->count("onShowGameAd1"), 1);
    EXPECT_TRUE(dialogsOn<WinLayer>(game).empty());
    EXPECT_NE(waitForNewPlayScene(game), nullptr);  // the replay
}

// Next replaces the play scene: thirty of them leave the stack and the listeners as one does,
// and the running level alone hears a block's clear.
TEST_F(WinDialog, NextReplacesThePlaySceneHoweverOftenItIsPressed) {
    cacheLoadingImages();
    GameScene* game = openLevel(5);
    ASSERT_NE(game, nullptr);
    std::size_t listenersAfterOne = 0;
    for (int level = 5; level < 35; ++level) {
        WinLayer* dialog = win(game, level, 1000, 3);
        ASSERT_NE(dialog, nullptr);
        world.runner().advance(1.2);  // buttons popped in
        ASSERT_TRUE(tap(dialog->root, "btNext"));
        EXPECT_EQ(StoredKeys::getCurrentLevel(CurrentLevelReader::Dialog), level + 1);
        game = waitForNewPlayScene(game);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->level, level + 1);
        EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u) << level;
        world.runner().advance(1.9);  // past the target dialog
        if (level == 5)
            listenersAfterOne = Director::getInstance()->getEventDispatcher()->getListenerCount();
        EXPECT_EQ(Director::getInstance()->getEventDispatcher()->getListenerCount(),
                  listenersAfterOne)
            << level;
    }
}

// The last level of the map has a Next that goes home, and never to a level without a button.
TEST_F(WinDialog, NextAfterTheLastMapLevelOpensTheMap) {
    cacheLoadingImages();
    GameScene* game = openLevel(5);
    ASSERT_NE(game, nullptr);
    const int last = generatedLevelId(kLastMapNumber);
    WinLayer* dialog = win(game, last, 1000, 3);
    ASSERT_NE(dialog, nullptr);
    world.runner().advance(1.2);
    ASSERT_TRUE(tap(dialog->root, "btNext"));
    world.runner().step();
    EXPECT_NE(runningLayer<LevelScene>(), nullptr);
    EXPECT_EQ(StoredKeys::getCurrentLevel(CurrentLevelReader::Dialog), last);
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
}

// Level 120's Next opens the first generated level (its id, not the tables' bonus level 121)
// and the win opens it on the map under its own key.
TEST_F(WinDialog, NextAfterLevel120OpensTheFirstGeneratedLevel) {
    cacheLoadingImages();
    GameScene* game = openLevel(5);
    ASSERT_NE(game, nullptr);
    WinLayer* dialog = win(game, LevelScene::kLevelCount, 1000, 3);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(StoredKeys::getXing(generatedLevelId(121), XingReader::UnlockTest), 0);
    EXPECT_EQ(StoredKeys::getXing(121, XingReader::UnlockTest), -1);
    world.runner().advance(1.2);
    ASSERT_TRUE(tap(dialog->root, "btNext"));
    world.runner().advance(2.5);
    EXPECT_EQ(StoredKeys::getCurrentLevel(CurrentLevelReader::Dialog), generatedLevelId(121));
    GameScene* next = runningLayer<GameScene>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->level, generatedLevelId(121));
    EXPECT_EQ(next->moveCount, kGeneratedLimits[0].limit);
    GameScene::blPause = false;
}

}  // namespace
