// One finger's chain at a time: other fingers never change it or stop a fall, and a chain held
// when play pauses is dropped so the board takes touches again afterwards.
#include <gtest/gtest.h>

#include "game/dialogs/PauseLayer.h"
#include "game/play/LinkTestSupport.h"

using namespace engine;

namespace {

class TouchOwnership : public LinkScene {
protected:
    void settle() {
        for (int i = 0; i < 400 && !g->boardModel.boardAtRest(); ++i) world.runner().advance(0.05);
    }
    // The board takes a new chain, and the pause button opens its dialog.
    void expectPlayable() {
        settle();
        EXPECT_EQ(g->boardModel.actionCount, 0);
        EXPECT_EQ(g->boardModel.downCount, 0);
        EXPECT_TRUE(g->boardModel.selFruits.empty());
        world.runner().touchBegan(at(2, 0), 5);
        EXPECT_EQ(g->boardModel.selFruits.size(), 1u);
        world.runner().touchEnded(at(2, 0), 5);
        EXPECT_TRUE(g->boardModel.selFruits.empty());
        g->onPause(nullptr);
        EXPECT_TRUE(GameScene::blPause);
        EXPECT_NE(pauseDialog(), nullptr);
    }
    PauseLayer* pauseDialog() {
        for (Node* child : g->getChildren())
            if (auto* dialog = dynamic_cast<PauseLayer*>(child)) return dialog;
        return nullptr;
    }
    // A point on the board below its pieces, where no piece may start a chain.
    Vec2 offThePieces() { return at(4, -3); }
};

TEST_F(TouchOwnership, ASecondFingerSlidingOntoAFallingPieceLeavesTheFallAlone) {
    open();
    fill(Fruit1);
    for (int x = 2; x <= 6; ++x) place(x, 1, Fruit2);  // row 1 falls into the cleared row 0
    world.runner().touchBegan(offThePieces(), 1);      // the second finger rests off the pieces
    drag({{2, 0}, {3, 0}, {4, 0}});
    world.runner().touchEnded(at(4, 0));
    ASSERT_GT(g->boardModel.actionCount, 0);
    // The second finger slides onto a piece as soon as it falls, and lifts.
    for (int i = 0; i < 100 && g->boardModel.downCount == 0; ++i) world.runner().advance(0.01);
    ASSERT_GT(g->boardModel.downCount, 0);
    FruitMode* falling = nullptr;
    for (int x = 2; x <= 4 && !falling; ++x)
        for (int y = 0; y <= 4 && !falling; ++y)
            if (FruitMode* p = g->boardModel.fruitMap[x][y];
                p && p->getNumberOfRunningActions() > 0)
                falling = p;
    ASSERT_NE(falling, nullptr);
    world.runner().touchMoved(g->boardModel.boardNode->convertToWorldSpace(falling->getPosition()),
                              1);
    EXPECT_TRUE(g->boardModel.selFruits.empty());
    world.runner().touchEnded(g->boardModel.boardNode->convertToWorldSpace(falling->getPosition()),
                              1);
    expectPlayable();
    // Every piece reached its cell.
    for (int x = 2; x <= 6; ++x)
        for (int y = 0; y <= 4; ++y) {
            FruitMode* p = g->boardModel.fruitMap[x][y];
            ASSERT_NE(p, nullptr) << x << "," << y;
            EXPECT_EQ(p->getPosition(), g->boardModel.getPostionByVec2(x, y)) << x << "," << y;
        }
}

TEST_F(TouchOwnership, AnotherFingerNeitherExtendsNorReleasesTheChain) {
    open();
    fill(Fruit1);
    const int moves = g->moveCount;
    drag({{2, 0}, {3, 0}});
    world.runner().touchBegan(at(5, 4), 1);  // refused: a chain exists
    world.runner().touchMoved(at(4, 0), 1);
    world.runner().touchEnded(at(4, 0), 1);
    EXPECT_EQ(g->boardModel.selFruits.size(), 2u);
    // A finger resting off the pieces before the chain began is not its finger either.
    LinkScene::TearDown();
    open();
    fill(Fruit1);
    world.runner().touchBegan(offThePieces(), 1);
    drag({{2, 0}, {3, 0}});
    world.runner().touchMoved(at(4, 0), 1);
    world.runner().touchEnded(at(4, 0), 1);
    EXPECT_EQ(g->boardModel.selFruits.size(), 2u);
    world.runner().touchMoved(at(4, 0));
    world.runner().touchEnded(at(4, 0));
    EXPECT_EQ(g->moveCount, moves - 1);
    settle();
}

TEST_F(TouchOwnership, AChainHeldWhenPlayPausesIsDropped) {
    // As the app does on returning to the foreground: the finger's end comes after the pause.
    open();
    fill(Fruit1);
    const int moves = g->moveCount;
    drag({{2, 0}, {3, 0}, {4, 0}});
    ASSERT_EQ(g->boardModel.selFruits.size(), 3u);
    GameScene::blPause = true;
    g->openPauseDialog();
    EXPECT_TRUE(g->boardModel.selFruits.empty());
    EXPECT_TRUE(g->boardModel.linkSprites.empty());
    for (int x : {2, 3, 4}) EXPECT_EQ(g->boardModel.fruitMap[x][0]->getSelectedLook(), nullptr);
    world.runner().touchEnded(at(4, 0));
    ASSERT_NE(pauseDialog(), nullptr);
    pauseDialog()->removeFromParent();
    g->onTouchResume();
    EXPECT_EQ(g->moveCount, moves);
    expectPlayable();
}

}  // namespace
