// The loss dialog: the two loss counters, the best score and the interstitial shared with wins.
#include "DialogTestWorld.h"
#include "engine/nodes/LabelAtlas.h"
#include "game/dialogs/GameOverLayer.h"
#include "game/dialogs/WinLayer.h"

using namespace engine;

namespace {

class GameOverDialog : public DialogTest {
protected:
    // The loss as the play scene reports it: the score stored, then onShowGameOver(0).
    GameOver* lose(GameScene* game, int score) {
        StoredKeys::setScore(game->level, score);
        GameScene::blPause = true;
        game->onShowGameOver(0);
        auto found = dialogsOn<GameOver>(game);
        return found.empty() ? nullptr : found.back();
    }
};

TEST_F(GameOverDialog, EachLossCountsUnderBothKeysAndRaisesTheBest) {
    GameScene* game = openLevel(7);
    ASSERT_NE(game, nullptr);
    StoredKeys::setBestScore(7, 400);
    const int scores[] = {300, 650};
    for (int i = 0; i < 2; ++i) {
        GameOver* dialog = lose(game, scores[i]);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(StoredKeys::get("QuenlarScoreOverCount007", 0), i + 1);
        EXPECT_EQ(StoredKeys::get("QuenlarOverCount7", 0), i + 1);
        const std::string best = i == 0 ? "400" : "650";
        EXPECT_EQ(StoredKeys::get("QuenlarBestScore007", 0), std::stoi(best));
        EXPECT_EQ(dialog->root->getChildByName<LabelAtlas>("lbScore")->getString(),
                  std::to_string(scores[i]));
        EXPECT_EQ(dialog->root->getChildByName<LabelAtlas>("lbHighScore")->getString(), best);
        dialog->removeFromParent();
    }
}

TEST_F(GameOverDialog, EverySecondWinOrLossShowsTheInterstitialAndOneLeaveAd) {
    RecordingAds* ads = installAds();
    GameScene* game = openLevel(7);
    ASSERT_NE(game, nullptr);
    StoredKeys::setDlgCount(0);
    // A win first: counted, no ad.
    StoredKeys::setCurrentLevel(7);
    WinLayer* won = WinLayer::create();
    ASSERT_NE(won, nullptr);
    game->addChild(won, 100);
    EXPECT_EQ(StoredKeys::getDlgCount(), 1);
    EXPECT_EQ(ads->count("onShowGameAd0"), 0);
    won->removeFromParent();
    // Then a loss: the interstitial, and the leave ad once the replay button is in.
    GameOver* dialog = lose(game, 10);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(StoredKeys::getDlgCount(), 0);
    EXPECT_EQ(ads->count("onShowGameAd0"), 1);
    EXPECT_EQ(ads->count("SetUmengWin 7 0"), 1);
    world.runner().advance(0.6);
    EXPECT_EQ(ads->count("onShowGameAd1"), 0);
    world.runner().advance(0.2);
    EXPECT_EQ(ads->count("onShowGameAd1"), 1);
    // Leaving does not ask again; play resumes under it before the scene changes.
    ASSERT_TRUE(tap(dialog->root, "btClose"));
    EXPECT_EQ(ads->count("onShowGameAd1"), 1);
    EXPECT_EQ(ads->count("onHideNativeAd"), 1);
    EXPECT_TRUE(dialogsOn<GameOver>(game).empty());
    world.runner().advance(0.1);
    EXPECT_EQ(runningGame(), nullptr);  // home: the level map
}

}  // namespace
