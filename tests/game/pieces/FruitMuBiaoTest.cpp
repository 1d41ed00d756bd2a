// FruitMuBiao and the score state: counting down, the tick, the bump, the win test.
#include <algorithm>
#include <vector>

#include "BoardAssets.h"
#include "engine/nodes/LabelAtlas.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/play/ScoreState.h"

namespace {

// Exercises the target widgets that count down the pieces a level asks for, and the score rules
// that decide a win or light the stars. Most tests build widgets on the fixture's board through
// widget(), feed them with SetAddFen or the list functions updateMuBiao and CountBrokenBlock, then
// read back the label, the tick and the icon. ScoreState::TestWin reads the same kind of widget
// list. The bump is an animation, so the test that checks it must move the runner's clock forward
// between steps.
class FruitMuBiaoTest : public BoardAssetsTest {
protected:
    FruitMuBiao* widget(FruitType type, int count, int style = 0, int place = 0) {
        return onBoard(FruitMuBiao::create(type, count, style, place));
    }
};

TEST_F(FruitMuBiaoTest, CountsDownToATickAndNeverBelowZero) {
    FruitMuBiao* w = widget(Fruit2, 2);
    EXPECT_EQ(w->getLeftLabel()->getString(), "2");
    EXPECT_FALSE(w->getGouSprite()->isVisible());

    w->SetAddFen();
    EXPECT_EQ(w->getLeftLabel()->getString(), "1");
    EXPECT_FALSE(w->IsWin());
    w->SetAddFen();
    EXPECT_TRUE(w->IsWin());
    EXPECT_TRUE(w->getGouSprite()->isVisible());
    EXPECT_FALSE(w->getLeftLabel()->isVisible());

    // A third item on a target of 2 leaves the remaining count at 0, while GetCount still gives
    // the 2 the widget was created with.
    w->SetAddFen();
    EXPECT_EQ(w->GetLeftCount(), 0);
    EXPECT_EQ(w->GetCount(), 2);
}

TEST_F(FruitMuBiaoTest, CountZeroIsMetAtOnceButTicksOnlyAtTheNextItem) {
    FruitMuBiao* w = widget(Ice, 0);
    EXPECT_TRUE(w->IsWin());
    EXPECT_FALSE(w->getGouSprite()->isVisible());
    // IsWin already holds with nothing left to collect, but the tick is switched on inside
    // SetAddFen, so a target created with 0 shows none until an item arrives.
    w->SetAddFen();
    EXPECT_TRUE(w->getGouSprite()->isVisible());
    EXPECT_EQ(w->GetLeftCount(), 0);
}

TEST_F(FruitMuBiaoTest, AddFenReopensAMetTargetAndKeepsTheTick) {
    FruitMuBiao* w = widget(GuaiWu, 1);
    w->SetAddFen();
    ASSERT_TRUE(w->IsWin());
    // The remaining count goes 1, 0, then back to 1. AddFen rewrites the label's text but leaves
    // visibility alone, so the new "1" sits in a label that is still hidden behind the tick.
    w->AddFen();
    EXPECT_FALSE(w->IsWin());
    EXPECT_EQ(w->getLeftLabel()->getString(), "1");
    EXPECT_TRUE(w->getGouSprite()->isVisible());
    EXPECT_FALSE(w->getLeftLabel()->isVisible());
}

TEST_F(FruitMuBiaoTest, BumpNeverOverlapsAndNeverRunsForDropItems) {
    FruitMuBiao* w = widget(Fruit3, 5);
    w->SetAddFen();
    EXPECT_TRUE(w->IsScaling());
    // The bump peaks at 1.6 times the resting scale after 0.2 s and is back at rest 0.2 s later.
    // Had the second SetAddFen restarted it at the peak, IsScaling would still hold at 0.4 s.
    runner.advance(0.2);
    EXPECT_NEAR(w->getIconSprite()->getScale(), kHudIconScale * 1.6f, 1e-4);
    w->SetAddFen();  // counted, but no second bump on top of the first
    EXPECT_EQ(w->GetLeftCount(), 3);
    runner.advance(0.2);
    EXPECT_FALSE(w->IsScaling());
    EXPECT_NEAR(w->getIconSprite()->getScale(), kHudIconScale, 1e-4);

    FruitMuBiao* drops = widget(DjMao, 2);
    drops->SetAddFen();
    EXPECT_FALSE(drops->IsScaling());
    EXPECT_EQ(drops->GetLeftCount(), 1);
}

TEST_F(FruitMuBiaoTest, LooksByStyleAndPlace) {
    // The HUD look: icon on the left, the count on its right, apart; once met the tick takes the
    // count's place and leaves the icon in view. The dialog's: the count and the tick below.
    for (int style : {0, 1}) {
        FruitMuBiao* w = widget(Fruit1, 1, style, 0);
        ASSERT_TRUE(Shows(w->getIconSprite(), "fruit1.png"));
        // Both boxes are copied before SetAddFen, because that call meets the target of 1, hides
        // the label and can start the bump. The tick is therefore compared with the icon at its
        // resting size.
        const engine::Rect icon = w->getIconSprite()->getBoundingBox();
        const engine::Rect count = w->getLeftLabel()->getBoundingBox();
        EXPECT_FALSE(icon.intersectsRect(count)) << style;
        w->SetAddFen();
        ASSERT_TRUE(w->getGouSprite()->isVisible());
        const engine::Rect tick = w->getGouSprite()->getBoundingBox();
        EXPECT_FALSE(icon.intersectsRect(tick)) << style;
        if (style == 0) {
            EXPECT_LE(icon.getMaxX(), count.getMinX());
            EXPECT_NEAR(icon.getMidY(), count.getMidY(), 3);
        } else {
            EXPECT_LE(count.getMaxY(), icon.getMinY());
        }
    }

    FruitMuBiao* onIcon = widget(ClearMacNumber, 4, 0, 1);
    EXPECT_EQ(onIcon->getLeftLabel()->getPosition(), engine::Vec2(0, 0));

    FruitMuBiao* dialog = widget(HideImg, 2, 1, 0);
    // The label's offset comes from the icon's content height, not its scaled height: a frame 100
    // high puts the label at -80, although the icon is drawn at 0.8.
    const float iconHeight = dialog->getIconSprite()->getContentSize().height;
    EXPECT_TRUE(Shows(dialog->getIconSprite(), "hideimg.png"));
    EXPECT_FLOAT_EQ(dialog->getIconSprite()->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(dialog->getLeftLabel()->getScale(), 0.6f);
    EXPECT_FLOAT_EQ(dialog->getLeftLabel()->getPositionY(), -iconHeight * 0.8f);

    // A kind of FruitNone yields no widget at all, so callers of create must be ready for null.
    EXPECT_EQ(FruitMuBiao::create(FruitNone, 3, 0, 0), nullptr);
}

// A hidden-picture target shows the level's picture in the box its generic icon took.
TEST_F(FruitMuBiaoTest, PictureTakesTheIconsBox) {
    for (int style : {0, 1}) {
        FruitMuBiao* w = widget(HideImg, 1, style, 0);
        const engine::Rect before = w->getIconSprite()->getBoundingBox();
        w->showPicture("hide_kite.png");
        ASSERT_TRUE(Shows(w->getIconSprite(), "hide_kite.png"));
        const engine::Rect after = w->getIconSprite()->getBoundingBox();
        // Only the longer sides are compared, since a picture may have other proportions than the
        // icon: a 60x40 icon replaced by a picture drawn at 30x60 passes, as both longer sides are
        // 60.
        EXPECT_NEAR(std::max(after.size.width, after.size.height),
                    std::max(before.size.width, before.size.height), 0.5f)
            << style;
        EXPECT_NEAR(after.getMidX(), before.getMidX(), 0.5f) << style;
    }
}

TEST_F(FruitMuBiaoTest, EveryTargetKindHasAnIcon) {
    // The kinds are listed by hand and have gaps, such as 11 and 13, so a new target kind is
    // checked only once its number is added here.
    for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 15, 17, 18, 19, 21, 23, 24, 25}) {
        const std::string icon = FruitMuBiao::getIconName(FruitType(kind));
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame(icon))
            << "kind " << kind << ": " << icon;
    }
}

TEST_F(FruitMuBiaoTest, CollectingReachesOnlyWidgetsOfThatKind) {
    std::vector<FruitMuBiao*> list = {widget(Fruit1, 3), widget(Ice, 2), widget(Fruit1, 1)};
    // One collected piece counts on both matching widgets, 3 to 2 and 1 to 0, and the Ice widget
    // between them stays at 2.
    updateMuBiao(list, 0, Fruit1);
    EXPECT_EQ(list[0]->GetLeftCount(), 2);
    EXPECT_EQ(list[1]->GetLeftCount(), 2);
    EXPECT_EQ(list[2]->GetLeftCount(), 0);

    // A score-target level counts no pieces.
    updateMuBiao(list, 500, Ice);
    EXPECT_EQ(list[1]->GetLeftCount(), 2);
}

TEST_F(FruitMuBiaoTest, BrokenCoverIsNotCountedButOtherBlocksAre) {
    std::vector<FruitMuBiao*> list = {widget(HideImg, 2), widget(Ice, 2)};
    FruitBlock* cover = onBoard(FruitBlock::create(HideImg, 1));
    FruitBlock* ice = onBoard(FruitBlock::create(Ice, 1));
    CountBrokenBlock(cover, list, 0);
    CountBrokenBlock(ice, list, 0);
    EXPECT_EQ(list[0]->GetLeftCount(), 2);
    EXPECT_EQ(list[1]->GetLeftCount(), 1);
}

TEST_F(FruitMuBiaoTest, WinNeedsEveryWidgetAndTheTargetScore) {
    std::vector<FruitMuBiao*> list = {widget(Fruit1, 1), widget(Fruit2, 1)};
    ScoreState state;
    EXPECT_FALSE(state.TestWin(list));
    list[0]->SetAddFen();
    EXPECT_FALSE(state.TestWin(list));
    list[1]->SetAddFen();
    EXPECT_TRUE(state.TestWin(list));
    EXPECT_TRUE(state.blWin);

    // With an empty widget list the score alone decides, and the mark itself is enough: 999 of
    // 1000 fails and 1000 wins.
    ScoreState scoreLevel;
    scoreLevel.targetScore = 1000;
    scoreLevel.score = 999;
    EXPECT_FALSE(scoreLevel.TestWin({}));
    scoreLevel.score = 1000;
    EXPECT_TRUE(scoreLevel.TestWin({}));
}

TEST(ScoreStateTest, StarsLightStrictlyAboveTheirMarks) {
    // The rows pin the marks at 48, 59 and 88 percent, each missed when exactly reached: 480 of
    // 1000 lights nothing and 481 lights one star. A score far past the full bar stays at three,
    // and a star score of 0 gives no stars.
    struct Case {
        int score, starScore, stars;
    } cases[] = {{0, 1000, 0},   {480, 1000, 0}, {481, 1000, 1},  {590, 1000, 1}, {591, 1000, 2},
                 {880, 1000, 2}, {881, 1000, 3}, {5000, 1000, 3}, {10, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(StarsAtPercent(StarBarPercent(c.score, c.starScore)), c.stars)
            << c.score << "/" << c.starScore;
}

}  // namespace
