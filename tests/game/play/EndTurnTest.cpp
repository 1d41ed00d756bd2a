// The end of a turn: the loss through the video offer or the game-over, the after-win frenzy,
// the movers' order and the tall map's scroll.
#include <memory>

#include "engine/base/Log.h"
#include "game/platform/VornAdSDK.h"
#include "game/play/FillTestBoard.h"

using namespace engine;

namespace {

// Answers 1 to canPlayVideo and 0 to every other query, so installing it is all a case needs to
// have a video ready.
class VideoReady : public VornAdSDKBackend {
public:
    void call(const std::string&) override {}
    void callFloats(const std::string&, float, float, float) override {}
    void callInt(const std::string&, int) override {}
    int query(const std::string& method) override { return method == "canPlayVideo" ? 1 : 0; }
    int queryInts(const std::string&, int, int) override { return 0; }
};

class EndTurn : public FillTestBoard {};

// The offer needs both a ready video and enough earlier losses: two are enough, one is not, and
// two without a video lead straight to the game-over, which adds one loss.
TEST_F(EndTurn, MovesRunningOutEndTheLevelThroughTheVideoOfferOrTheLoss) {
    struct Case {
        bool videoReady;
        int lossesBefore;
        bool offered;
    };
    for (Case c : {Case{true, 2, true}, Case{true, 1, false}, Case{false, 2, false}}) {
        if (c.videoReady) VornAdSDK::setBackend(std::make_unique<VideoReady>());
        // blVideo is static and the first case leaves it true, so without this line the second
        // case would see the old offer.
        GameScene::blVideo = false;
        open();
        layout({"111", "234"});
        StoredKeys::setOverCountVideo(c.lossesBefore);
        g->moveCount = 0;
        g->scoreState.score = 250;
        g->TianKongHang();  // nothing to fill: straight to the end of the turn
        EXPECT_TRUE(GameScene::blPause);
        EXPECT_EQ(StoredKeys::getScore(g->level), 250);
        EXPECT_EQ(GameScene::blVideo, c.offered);
        // The game-over counts the loss; the offer waits for the player's answer.
        if (!c.offered) {
            EXPECT_EQ(StoredKeys::getOverCountVideo(), c.lossesBefore + 1);
        }
        VornAdSDK::setBackend(nullptr);
        GameScene::blPause = false;
        Director::getInstance()->reset();
    }
}

// A batch takes up to five moves: 3 leaves 0 and 7 leaves 2. With blMoveMode off it takes 25 from
// the count, so 27 leaves 2. Just the first batch has been taken when RunAllDownActionOver
// returns.
TEST_F(EndTurn, AWonLevelTurnsTheRemainingMovesIntoPropsFiveAtATime) {
    struct Case {
        bool moveMode;
        int left;
        int afterFirstBatch;
    };
    for (Case c : {Case{true, 3, 0}, Case{true, 7, 2}, Case{false, 27, 2}}) {
        open();
        layout({"111", "234", "123"});
        g->blMoveMode = c.moveMode;
        g->scoreState.score = g->scoreState.targetScore;
        g->moveCount = c.left;
        g->RunAllDownActionOver();
        EXPECT_TRUE(g->scoreState.blWin);
        EXPECT_EQ(g->moveCount, c.afterFirstBatch) << c.left;
        Director::getInstance()->reset();
    }
}

TEST_F(EndTurn, TheFrenzyEndsInTheWinDialog) {
    open();
    layout({"1111", "2342", "1231"});
    g->scoreState.score = g->scoreState.targetScore;
    g->scoreState.starCount = 2;
    g->moveCount = 3;
    g->RunAllDownActionOver();
    // The frenzy waits 0.5 s with nothing counted, so run until the dialog stops play.
    for (double t = 0; t < 30 && !GameScene::blPause; t += 0.1) world.runner().advance(0.1);
    EXPECT_EQ(g->moveCount, 0);
    EXPECT_TRUE(GameScene::blPause);
    // Compared with the scene's final values, since score and stars may still change while the
    // frenzy runs.
    EXPECT_EQ(StoredKeys::getXing(g->level, XingReader::StarDisplay), g->scoreState.starCount);
    EXPECT_EQ(StoredKeys::getScore(g->level), g->scoreState.score);
}

// The order is read from the log, where "----->" marks the walk of a number piece and "oldValue" a
// step along a path. One number piece gives one walk, and the path of two cells gives two steps.
TEST_F(EndTurn, NumberPiecesWalkFirstThenPathsMoveOncePerTurn) {
    open();
    layout({"1111",  //
            "2323",  //
            "3232"});
    g->blNumberLink = true;
    FruitMode* number = g->boardModel.fruitMap[0][0];
    number->SetMaxCount(4);
    g->boardModel.numberFruits.push_back(number);
    g->boardModel.paths = {{{3, 0}, {3, 1}}};
    // Has to exist before TianKongHang runs, or the first lines of the turn would be missed.
    LogCapture log;
    g->TianKongHang();
    settle();
    int walk = -1, path = -1, walks = 0, steps = 0;
    for (int i = 0; i < int(log.lines().size()); ++i) {
        const std::string& line = log.lines()[i];
        if (line.find("----->") != std::string::npos) {
            ++walks;
            if (walk < 0) walk = i;
        }
        if (line.find("oldValue") != std::string::npos) {
            ++steps;
            if (path < 0) path = i;
        }
    }
    EXPECT_EQ(walks, 1);
    EXPECT_EQ(steps, 2);
    // Both hold the index of the first line of their kind; the counts above rule out the -1 that
    // would make this comparison empty.
    EXPECT_LT(walk, path);
    EXPECT_TRUE(g->blNumberMove);
    EXPECT_TRUE(g->blPathMove);
}

// The 18 rows are seen through a window of nine. A scroll takes it from rows 9..17 to 0..8 and
// raises the board by 540, which is 60 a row; otherwise window and board stay where they are.
TEST_F(EndTurn, ATallLevelScrollsOnlyWhenNoTargetObstacleIsLeftInTheWindow) {
    struct Case {
        const char* name;
        FruitType block;  // FruitNone: the window holds no obstacle
        bool scrolls;
    };
    const Case cases[] = {
        {"an ice target left", Ice, false},
        {"only a land tile, not a target here", Land, true},
        {"nothing left", FruitNone, true},
    };
    for (const Case& c : cases) {
        open(3);  // ice is the target
        ASSERT_EQ(g->boardModel.muBiaoList.size(), 1u);
        std::vector<std::string> rows(18, "111");
        layout(rows);
        g->boardModel.viewBottom = 9;
        g->boardModel.viewTop = 17;
        if (c.block != FruitNone) addBlock(1, 12, c.block, c.block == Ice);
        const float y = g->boardModel.boardNode->getPositionY();
        g->MapMoveUp();
        // Long enough for the scroll to finish, as the position is then checked to 0.01.
        world.runner().advance(1.21);
        EXPECT_EQ(g->boardModel.viewBottom, c.scrolls ? 0 : 9) << c.name;
        EXPECT_EQ(g->boardModel.viewTop, c.scrolls ? 8 : 17) << c.name;
        EXPECT_NEAR(g->boardModel.boardNode->getPositionY(), y + (c.scrolls ? 540 : 0), 0.01)
            << c.name;
        Director::getInstance()->reset();
    }
}

TEST_F(EndTurn, ADropItemFallsDueAfterTenChainsOnMoveLevelsOnly) {
    struct Case {
        bool moveMode;
        int chains;
        bool due;
    };
    open();
    layout({"111", "234"});
    for (Case c : {Case{true, 10, true}, Case{true, 9, false}, Case{false, 10, false}}) {
        g->blMoveMode = c.moveMode;
        g->catTurns = c.chains;
        // One scene serves all three cases, so the flag set by the first must be cleared before
        // the next.
        g->blCatDue = false;
        g->RunAllDownActionOver();
        EXPECT_EQ(g->blCatDue, c.due) << c.moveMode << " " << c.chains;
    }
}

// One move is spent (10 - 9 = 1), so the step at index 0 is over and gets emptied, while index 1
// keeps its cells as the step to show.
TEST_F(EndTurn, ASpentMoveShowsTheNextHelpStep) {
    open();
    layout({"111", "234"});
    g->boardModel.helpPaths = {{{0, 1}, {1, 1}, {2, 1}}, {{0, 0}, {1, 0}}, {{2, 0}}};
    g->moveStart = 10;
    g->moveCount = 9;
    g->RunAllDownActionOver();
    EXPECT_TRUE(g->boardModel.helpPaths[0].empty());
    EXPECT_FALSE(g->boardModel.helpPaths[1].empty());
}

}  // namespace
