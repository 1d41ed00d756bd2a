// How a level ends: a won timed level always reaches the win dialog, whenever its one-second
// tick fires, a second that falls during a turn counts and its time-out waits for the board, and
// an after-win frenzy whose props find no piece still ends in that dialog.
#include <gtest/gtest.h>

#include "game/dialogs/GameOverLayer.h"
#include "game/dialogs/PlayVideoLayer.h"
#include "game/dialogs/WinLayer.h"
#include "game/play/ClearTestBoard.h"
#include "game/play/LinkTestSupport.h"

using namespace engine;

namespace {

template <class T>
bool showing(Node* parent) {
    for (Node* child : parent->getChildren())
        if (dynamic_cast<T*>(child)) return true;
    return false;
}

class TimedWin : public LinkScene {
protected:
    // Level 105 counts seconds; with no target left any committed chain wins it.
    void openWon(int seconds) {
        open(105);
        g->boardModel.muBiaoList.clear();
        g->scoreState.targetScore = 0;
        g->moveCount = seconds;
        for (int x = 1; x <= 3; ++x) place(x, 0, Fruit1);
    }
    void expectWonDialog() {
        EXPECT_TRUE(g->scoreState.blWin);
        EXPECT_TRUE(showing<WinLayer>(g));
        EXPECT_FALSE(showing<GameOver>(g));
        EXPECT_FALSE(showing<PlayVideoLayer>(g));
        EXPECT_EQ(g->moveCount, 0);
        EXPECT_EQ(StoredKeys::getXing(105, XingReader::UnlockTest), g->scoreState.starCount);
        EXPECT_EQ(StoredKeys::getScore(105), g->scoreState.score);
    }
};

TEST_F(TimedWin, TheWinDialogEndsTheLevelWhereverTheTickFalls) {
    struct Case {
        const char* name;
        int seconds;
        bool tickDuringRefill;  // an extra tick the moment the winning chain's refill falls
    };
    for (const Case& c : {Case{"the clock runs out during the refill", 1, true},
                          Case{"the frenzy spends 27 seconds while the clock ticks", 27, false},
                          Case{"a few seconds, ticks anywhere", 4, true}}) {
        openWon(c.seconds);
        drag({{1, 0}, {2, 0}, {3, 0}});
        world.runner().touchEnded(at(3, 0));
        bool ticked = false;
        for (int i = 0; i < 3000 && !GameScene::blPause; ++i) {
            world.runner().advance(0.02);
            if (c.tickDuringRefill && !ticked && g->boardModel.downCount > 0) {
                g->update(1.0f);
                ticked = true;
            }
        }
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ticked, c.tickDuringRefill);
        expectWonDialog();
        LinkScene::TearDown();
    }
}

TEST_F(TimedWin, SecondsCountWhileATurnRunsAndATimeOutWaitsForTheBoardToRest) {
    struct Case {
        const char* name;
        int seconds;
        bool lost;
    };
    for (const Case& c : {Case{"a second during the refill counts", 10, false},
                          Case{"the last second during the refill", 1, true}}) {
        SCOPED_TRACE(c.name);
        open(105);  // its targets stay: one short chain does not win
        g->moveCount = c.seconds;
        for (int x = 1; x <= 3; ++x) place(x, 0, Fruit1);
        drag({{1, 0}, {2, 0}, {3, 0}});
        world.runner().touchEnded(at(3, 0));
        g->unschedule(&GameScene::update);  // the test ticks the clock itself
        for (int i = 0; i < 100 && g->boardModel.downCount == 0; ++i) world.runner().advance(0.02);
        ASSERT_GT(g->boardModel.downCount, 0);
        g->update(1.0f);
        EXPECT_EQ(g->moveCount, c.seconds - 1);
        EXPECT_FALSE(showing<GameOver>(g)) << "the turn still runs";
        for (int i = 0; i < 500 && !g->boardModel.boardAtRest(); ++i) world.runner().advance(0.02);
        EXPECT_FALSE(g->scoreState.blWin);
        EXPECT_EQ(g->moveCount, c.seconds - 1);
        EXPECT_EQ(showing<GameOver>(g), c.lost);
        EXPECT_EQ(GameScene::blPause, c.lost);
        LinkScene::TearDown();
    }
}

// Every piece iced: no frenzy prop finds a piece to land on.
TEST_F(ClearBoard, AFrenzyWhosePropsFindNoPieceStillOpensTheWinDialog) {
    for (int x = 2; x <= 6; ++x)
        for (int y = 0; y <= 4; ++y) addBlock(x, y, Ice, 1);
    g->scoreState.blWin = true;
    g->moveCount = 7;
    g->RunAllDownActionOver();
    for (int i = 0; i < 100 && !GameScene::blPause; ++i) advance(0.05);
    EXPECT_TRUE(showing<WinLayer>(g));
    EXPECT_EQ(g->moveCount, 0);
    EXPECT_EQ(g->boardModel.actionCount, 0);
}

// The last release's hit list names a piece on the board now, as a recycled address would: the
// frenzy's blast must still take it.
TEST_F(ClearBoard, TheFrenzysBlastsTakePiecesTheLastHitListNamed) {
    FruitMode* prop = g->boardModel.fruitMap[3][0];
    prop->SetDaoJu(Heng, true, nullptr);
    Snapshot s = snapshot();
    g->boardModel.djClearFruits = {g->boardModel.fruitMap[5][0], g->boardModel.fruitMap[6][0]};
    g->scoreState.blWin = true;
    g->moveCount = 0;
    g->RunAllDownActionOver();
    for (int i = 0; i < 200 && !GameScene::blPause; ++i) advance(0.05);
    EXPECT_EQ(removed(s), (std::vector<BoardCell>{{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
    EXPECT_TRUE(showing<WinLayer>(g));
}

}  // namespace
