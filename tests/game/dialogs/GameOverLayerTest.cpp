// The loss dialog: the two loss counters, the best score, the interstitial shared with wins, why
// the level ended and the targets it left.
#include "DialogTestWorld.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/UserDefault.h"
#include "game/dialogs/GameOverLayer.h"
#include "game/dialogs/WinLayer.h"
#include "game/pieces/FruitMuBiao.h"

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

// Moves run out, seconds run out, or the fourth dead board in a row: the dialog says which.
TEST_F(GameOverDialog, SaysWhyTheLevelEnded) {
    struct Case {
        int level;
        GameScene::LevelEnd end;
        const char* caption;
    };
    const Case cases[] = {
        {5, GameScene::LevelEnd::OutOfMoves, "ui_reason_moves.png"},
        {105, GameScene::LevelEnd::OutOfTime, "ui_reason_time.png"},
        {5, GameScene::LevelEnd::DeadBoard, "ui_reason_nomatch.png"},
    };
    for (const Case& c : cases) {
        GameScene* game = openLevel(c.level);
        ASSERT_NE(game, nullptr);
        game->endLevel(c.end);
        world.runner().advance(2);  // the dead board's notice comes first
        auto found = dialogsOn<GameOver>(game);
        ASSERT_EQ(found.size(), 1u) << c.caption;
        auto* reason = found[0]->root->getChildByName<Sprite>("spReason");
        ASSERT_NE(reason, nullptr);
        EXPECT_EQ(reason->getSpriteFrame(),
                  SpriteFrameCache::getInstance()->getSpriteFrameByName(c.caption))
            << c.caption;
    }
}

// The open targets in the HUD's order with what is left; met ones are not shown, and a score
// target shows the points still missing.
TEST_F(GameOverDialog, ShowsTheTargetsLeft) {
    GameScene* game = openLevel(5);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->boardModel.muBiaoList.size(), 3u);
    FruitMuBiao* met = game->boardModel.muBiaoList[1];
    for (int i = met->GetLeftCount(); i > 0; --i) met->SetAddFen();
    game->boardModel.muBiaoList[2]->SetAddFen();
    GameOver* dialog = lose(game, 100);
    ASSERT_NE(dialog, nullptr);
    const auto shown = dialog->root->getChildByName("targetsLeft")->getChildren();
    ASSERT_EQ(shown.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const FruitMuBiao* hud = game->boardModel.muBiaoList[i == 0 ? 0 : 2];
        auto* target = dynamic_cast<FruitMuBiao*>(shown[i]);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->getType(), hud->getType());
        EXPECT_EQ(target->GetLeftCount(), hud->GetLeftCount());
    }
    EXPECT_EQ(game->boardModel.muBiaoList[2]->GetLeftCount(),
              game->boardModel.muBiaoList[2]->GetCount() - 1);

    game->scoreState.targetScore = 4000;
    const std::vector<TargetLeft> left = game->targetsLeft();
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].kind, FruitNone);
    EXPECT_EQ(left[0].left, 4000 - game->scoreState.score);
}

// A hidden-picture target left open shows the level's picture, as the HUD does, not the
// generic picture icon.
TEST_F(GameOverDialog, AnOpenHiddenPictureShowsTheLevelsPicture) {
    GameScene* game = openLevel(96);
    ASSERT_NE(game, nullptr);
    const FruitMuBiao* hud = nullptr;
    for (const FruitMuBiao* t : game->boardModel.muBiaoList)
        if (t->getType() == HideImg) hud = t;
    ASSERT_NE(hud, nullptr);
    GameOver* dialog = lose(game, 100);
    ASSERT_NE(dialog, nullptr);
    bool found = false;
    for (Node* shown : dialog->root->getChildByName("targetsLeft")->getChildren()) {
        auto* target = dynamic_cast<FruitMuBiao*>(shown);
        if (!target || target->getType() != HideImg) continue;
        found = true;
        EXPECT_EQ(target->getIconSprite()->getSpriteFrame(), hud->getIconSprite()->getSpriteFrame());
        EXPECT_NE(target->getIconSprite()->getSpriteFrame(),
                  FruitMuBiao::create(HideImg, 1, 0, 0)->getIconSprite()->getSpriteFrame());
    }
    EXPECT_TRUE(found);
}

// Both end dialogs: the panel at the screen's centre, the close button on the panel and clear of
// the HUD's pause button.
TEST_F(GameOverDialog, PanelsAreCentredWithTheirCloseButtonOnThem) {
    GameScene* game = openLevel(5);
    ASSERT_NE(game, nullptr);
    auto box = [](Node* n) {
        const Size s = n->getContentSize();
        const Vec2 a = n->convertToWorldSpace({0, 0}),
                   b = n->convertToWorldSpace({s.width, s.height});
        return Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    };
    StoredKeys::setXing(5, 2);
    GameOver* loss = lose(game, 100);
    ASSERT_NE(loss, nullptr);
    WinLayer* win = WinLayer::create();
    ASSERT_NE(win, nullptr);
    game->addChild(win, 100);
    world.runner().advance(1.5);  // both entrances over
    const Rect pause = box(game->btPause);
    const Vec2 centre(game->visibleSize.width / 2, game->visibleSize.height / 2);
    for (Node* root : {loss->root, win->root}) {
        const Rect panel = box(root->getChildByName("panel"));
        EXPECT_NEAR(panel.getMidX(), centre.x, 1);
        EXPECT_NEAR(panel.getMidY(), centre.y, 1);
        const Rect close = box(root->getChildByName("btClose"));
        EXPECT_TRUE(panel.containsPoint({close.getMidX(), close.getMidY()}));
        EXPECT_FALSE(close.intersectsRect(pause));
    }
}

TEST_F(GameOverDialog, EachLossCountsUnderBothKeysAndRaisesTheBest) {
    GameScene* game = openLevel(7);
    ASSERT_NE(game, nullptr);
    StoredKeys::setBestScore(7, 400);
    const int scores[] = {300, 650};
    for (int i = 0; i < 2; ++i) {
        GameOver* dialog = lose(game, scores[i]);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(
            engine::UserDefault::getInstance()->getIntegerForKey("QuenlarScoreOverCount007", 0),
            i + 1);
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("QuenlarOverCount7", 0),
                  i + 1);
        const std::string best = i == 0 ? "400" : "650";
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("QuenlarBestScore007", 0),
                  std::stoi(best));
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
