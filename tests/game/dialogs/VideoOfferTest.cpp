// The video offer: the ten-second countdown into the loss, the video request and its reward.
#include "DialogTestWorld.h"
#include "engine/nodes/ProgressTimer.h"
#include "game/dialogs/GameOverLayer.h"
#include "game/dialogs/PlayVideoLayer.h"
#include "game/platform/JavaCallbacks.h"

using namespace engine;

namespace {

// Follows the offer made when a level has run out: a countdown that ends in the loss dialog unless
// the player asks for a video. offer() puts the scene into its ended state and opens the dialog;
// the tests then move the virtual clock, tap a button, or call videoOK() as the report of a
// finished video. PlayVideoLayer::getInstance() tells whether an offer is still open, and it is
// null once the offer has ended. The outcome is read from moveCount, blPause and the GameOver
// dialogs on the scene.
class VideoOffer : public DialogTest {
protected:
    // The level has run out, as the end of a turn or the timer leaves it.
    PlayVideoLayer* offer(GameScene* game) {
        // Starting from zero makes moveCount equal the reward afterwards. Timed levels use the
        // same field for their seconds.
        game->moveCount = 0;
        GameScene::blPause = true;
        game->openVideoOfferDialog();
        return PlayVideoLayer::getInstance();
    }
    // The finished-video report from the Java side, on the main thread.
    static void videoOK() { JavaCallbacks::videoOK(); }
};

TEST_F(VideoOffer, CountdownRunsOutIntoOneLoss) {
    GameScene* game = openLevel(5);
    ASSERT_NE(game, nullptr);
    PlayVideoLayer* dialog = offer(game);
    ASSERT_NE(dialog, nullptr);
    world.runner().advance(PlayVideoLayer::kEntranceSeconds + 5);
    // Five of the ten seconds are gone, so the bar stands at half.
    EXPECT_NEAR(dialog->progressTimer->getPercentage(), 50, 1);
    world.runner().advance(4.9);
    EXPECT_TRUE(dialogsOn<GameOver>(game).empty());
    EXPECT_EQ(PlayVideoLayer::getInstance(), dialog);
    // Takes the countdown from 9.9 s to 10.05 s, just past its end.
    world.runner().advance(0.15);
    EXPECT_EQ(dialogsOn<GameOver>(game).size(), 1u);
    EXPECT_EQ(PlayVideoLayer::getInstance(), nullptr);
    EXPECT_TRUE(dialogsOn<PlayVideoLayer>(game).empty());
    // Longer than a whole countdown, so a timer that was still running would add a second loss
    // dialog.
    world.runner().advance(12);
    EXPECT_EQ(dialogsOn<GameOver>(game).size(), 1u);
}

TEST_F(VideoOffer, AWatchedVideoGivesFiveMovesOrTenSeconds) {
    struct Case {
        int level;
        int extra;
        const char* icon;
    };
    for (const Case c : {Case{5, 5, "spmovesicon"}, Case{105, 10, "sptimeicon"}}) {
        RecordingAds* ads = installAds();
        GameScene* game = openLevel(c.level);
        ASSERT_NE(game, nullptr);
        StoredKeys::setDlgCount(2);
        PlayVideoLayer* dialog = offer(game);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->root->getChildByName(c.icon)->isVisible()) << c.level;
        world.runner().advance(PlayVideoLayer::kEntranceSeconds + 2);
        // Pressed twice: one request, one step of the counter.
        ASSERT_TRUE(tap(dialog->root, "btPlayVideo"));
        ASSERT_TRUE(tap(dialog->root, "btPlayVideo"));
        EXPECT_EQ(ads->count("playVideo"), 1);
        EXPECT_EQ(StoredKeys::getDlgCount(), 1);
        // The bar stops; the offer waits for the report however long it takes.
        const float stopped = dialog->progressTimer->getPercentage();
        world.runner().advance(20);
        EXPECT_FLOAT_EQ(dialog->progressTimer->getPercentage(), stopped);
        EXPECT_TRUE(dialogsOn<GameOver>(game).empty());
        videoOK();
        EXPECT_EQ(game->moveCount, c.extra) << c.level;
        EXPECT_FALSE(GameScene::blPause);
        EXPECT_EQ(PlayVideoLayer::getInstance(), nullptr);
        EXPECT_TRUE(dialogsOn<PlayVideoLayer>(game).empty());
        EXPECT_TRUE(dialogsOn<GameOver>(game).empty());
    }
}

// The offer stands on the full dialog panel of the pause and win dialogs, everything inside it.
TEST_F(VideoOffer, StandsOnTheFullDialogPanelWithEverythingInside) {
    GameScene* game = openLevel(5);
    ASSERT_NE(game, nullptr);
    PlayVideoLayer* dialog = offer(game);
    ASSERT_NE(dialog, nullptr);
    const Node* panel = dialog->root->getChildByName("panel");
    ASSERT_NE(panel, nullptr);
    const Rect box = panel->getBoundingBox();
    EXPECT_GE(box.size.width, 400);
    EXPECT_GE(box.size.height, 460);
    for (const char* name : {"spmovesicon", "sptimeicon", "progressbk", "btPlayVideo"}) {
        const Node* part = dialog->root->getChildByName(name);
        ASSERT_NE(part, nullptr) << name;
        const Rect r = part->getBoundingBox();
        EXPECT_GE(r.getMinX(), box.getMinX()) << name;
        EXPECT_LE(r.getMaxX(), box.getMaxX()) << name;
        EXPECT_GE(r.getMinY(), box.getMinY()) << name;
        EXPECT_LE(r.getMaxY(), box.getMaxY()) << name;
    }
}

// Play pressed while the offer slides in, and pressed once the countdown runs: both wait.
TEST_F(VideoOffer, PlayPressedAtAnyMomentStopsTheCountdown) {
    // The first press comes before the countdown has begun, so it must also keep the countdown
    // from starting later. The cast gives both list entries the type double, which the braced list
    // needs.
    for (double pressAt : {0.35, double(PlayVideoLayer::kEntranceSeconds) + 2}) {
        GameScene* game = openLevel(5);
        ASSERT_NE(game, nullptr);
        PlayVideoLayer* dialog = offer(game);
        ASSERT_NE(dialog, nullptr);
        world.runner().advance(pressAt);
        ASSERT_TRUE(tap(dialog->root, "btPlayVideo"));
        world.runner().advance(PlayVideoLayer::kEntranceSeconds +
                               PlayVideoLayer::kCountdownSeconds + 5);
        EXPECT_EQ(PlayVideoLayer::getInstance(), dialog) << pressAt;
        EXPECT_TRUE(dialogsOn<GameOver>(game).empty()) << pressAt;
        videoOK();
        EXPECT_EQ(game->moveCount, 5) << pressAt;
        EXPECT_FALSE(GameScene::blPause) << pressAt;
    }
}

TEST_F(VideoOffer, AReportAfterTheCloseChangesNothing) {
    GameScene* game = openLevel(5);
    ASSERT_NE(game, nullptr);
    StoredKeys::setDlgCount(0);
    PlayVideoLayer* dialog = offer(game);
    ASSERT_NE(dialog, nullptr);
    // Touches on the board are the dialog's.
    world.runner().tap(
        game->boardModel.boardNode->convertToWorldSpace(game->boardModel.getPostionByVec2(4, 2)));
    EXPECT_TRUE(game->boardModel.selFruits.empty());
    world.runner().advance(PlayVideoLayer::kEntranceSeconds + 1);
    ASSERT_TRUE(tap(dialog->root, "btPlayVideo"));
    EXPECT_EQ(StoredKeys::getDlgCount(), 0);
    ASSERT_TRUE(tap(dialog->root, "btClose"));
    EXPECT_EQ(dialogsOn<GameOver>(game).size(), 1u);
    videoOK();
    EXPECT_EQ(game->moveCount, 0);
    EXPECT_TRUE(GameScene::blPause);
}

}  // namespace
