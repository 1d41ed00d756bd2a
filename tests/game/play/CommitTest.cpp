// Chain commit: short or off-help chains are dropped for free; others spend a move and go on.
#include <gtest/gtest.h>

#include "game/play/LinkTestSupport.h"

using namespace engine;

namespace {

// The release comes one piece short of the three that a commit takes, so all that the drag set up
// must be undone: the chain list, the link sprites, and each piece's actions, scale and selected
// look.
TEST_F(LinkScene, AChainOfTwoIsDroppedWithoutSpendingAMove) {
    open();
    fill(Fruit1);
    const int moves = g->moveCount;
    drag({{2, 0}, {3, 0}});
    world.runner().touchEnded(at(3, 0));
    EXPECT_EQ(g->moveCount, moves);
    EXPECT_TRUE(g->boardModel.selFruits.empty());
    EXPECT_TRUE(g->boardModel.linkSprites.empty());
    for (int x : {2, 3}) {
        EXPECT_EQ(g->boardModel.fruitMap[x][0]->getNumberOfRunningActions(), 0u);
        EXPECT_FLOAT_EQ(g->boardModel.fruitMap[x][0]->getScale(), 1.0f);
        EXPECT_EQ(g->boardModel.fruitMap[x][0]->getSelectedLook(), nullptr);
    }
    // The next touch may start at once.
    world.runner().touchBegan(at(4, 0));
    EXPECT_EQ(g->boardModel.selFruits.size(), 1u);
    world.runner().touchEnded(at(4, 0));
}

// The board is Fruit2 so that a change to Fruit1 shows. Of the five cells round the ZhouWeiBian
// piece at (3, 0), (2, 0) is in the chain and was Fruit1 already; the other four must be Fruit2
// again after the release.
TEST_F(LinkScene, ADroppedChainTurnsARecolouringPropsNeighboursBack) {
    open();
    fill(Fruit2);
    place(2, 0, Fruit1);
    place(3, 0, Fruit1, ZhouWeiBian);
    drag({{2, 0}, {3, 0}});
    ASSERT_EQ(g->boardModel.selFruits.size(), 2u);
    // Checked before the release, since the final loop would also pass if no neighbour had ever
    // changed.
    EXPECT_EQ(g->boardModel.fruitMap[4][1]->GetType(), Fruit1);  // recoloured while held
    world.runner().touchEnded(at(3, 0));
    for (auto [x, y] : std::vector<std::pair<int, int>>{{4, 0}, {4, 1}, {3, 1}, {2, 1}})
        EXPECT_EQ(g->boardModel.fruitMap[x][y]->GetType(), Fruit2) << x << "," << y;
}

// The expected count follows blMoveMode: one less where it is set, unchanged where it is not.
// catTurns goes up by one either way.
TEST_F(LinkScene, AChainOfThreeSpendsAMoveOnlyOnAMoveLevel) {
    for (int level : {1, 105}) {
        open(level);
        // The first three pieces side by side in the window, made one colour.
        int x0 = -1, y0 = -1;
        // Searches upwards from the bottom row for three neighbours that all have a piece and no
        // block. The x0 < 0 tests end both loops at the first hit, and x + 2 <= maxCol keeps the
        // third cell inside the columns.
        for (int y = g->boardModel.viewBottom; y <= g->boardModel.viewTop && x0 < 0; ++y)
            for (int x = g->boardModel.minCol; x + 2 <= g->boardModel.maxCol && x0 < 0; ++x)
                if (g->boardModel.fruitMap[x][y] && g->boardModel.fruitMap[x + 1][y] &&
                    g->boardModel.fruitMap[x + 2][y] && !g->boardModel.blockMap[x][y] &&
                    !g->boardModel.blockMap[x + 1][y] && !g->boardModel.blockMap[x + 2][y]) {
                    x0 = x;
                    y0 = y;
                }
        ASSERT_GE(x0, 0) << level;
        for (int x = x0; x < x0 + 3; ++x) place(x, y0, Fruit1);
        const int moves = g->moveCount;
        const int turns = g->catTurns;
        drag({{x0, y0}, {x0 + 1, y0}, {x0 + 2, y0}});
        std::vector<FruitMode*> chain = g->boardModel.selFruits;
        ASSERT_EQ(chain.size(), 3u) << level;
        // 7 is just a value other than 0, so the check after the release shows that the commit
        // itself wrote the 0.
        for (FruitMode* piece : chain) piece->setTag(7);
        world.runner().touchEnded(at(x0 + 2, y0));
        EXPECT_EQ(g->moveCount, g->blMoveMode ? moves - 1 : moves) << level;
        EXPECT_EQ(g->catTurns, turns + 1) << level;
        // The chain stays for the clear, its pieces tagged 0 for the scoring.
        EXPECT_EQ(g->boardModel.selFruits, chain) << level;
        for (FruitMode* piece : chain) EXPECT_EQ(piece->getTag(), 0) << level;
        Director::getInstance()->reset();
        g = nullptr;
    }
}

// With blWin set, a chain of one is neither dropped as too short nor charged: moveCount and
// catTurns stay, the piece remains in selFruits, and its tag keeps the 7 instead of going to 0 as
// in an ordinary commit.
TEST_F(LinkScene, AfterTheWinAOnePropChainIsCommittedForFree) {
    open();
    fill(Fruit1);
    FruitMode* prop = place(4, 2, Fruit1, Heng);
    prop->setTag(7);
    g->scoreState.blWin = true;
    const int moves = g->moveCount;
    const int turns = g->catTurns;
    g->boardModel.selFruits = {prop};
    g->RemoveSelFruits();
    EXPECT_EQ(g->moveCount, moves);
    EXPECT_EQ(g->catTurns, turns);
    EXPECT_EQ(prop->getTag(), 7);
    EXPECT_EQ(g->boardModel.selFruits.size(), 1u);
}

// Two pieces would otherwise be dropped for free, but with moveCount at 0 the release ends the
// level: play pauses, the score 1234 is stored and the loss count goes up by one.
TEST_F(LinkScene, ARunOutClockEndsTheLevelAtTheReleaseOnce) {
    open();
    fill(Fruit1);
    g->moveCount = 0;
    g->scoreState.score = 1234;
    const int losses = StoredKeys::getOverCountVideo();
    drag({{2, 0}, {3, 0}});
    world.runner().touchEnded(at(3, 0));
    EXPECT_TRUE(GameScene::blPause);
    EXPECT_EQ(StoredKeys::getScore(g->level), 1234);
    EXPECT_EQ(StoredKeys::getOverCountVideo(), losses + 1);
    // A second call after the end must leave the loss count alone, or one lost level would count
    // twice.
    g->RemoveSelFruits();
    EXPECT_EQ(StoredKeys::getOverCountVideo(), losses + 1);
}

TEST_F(LinkScene, AHelpMoveCountsOnlyWithTheWholeHelpChain) {
    open(1, true);
    ASSERT_GE(g->boardModel.helpPaths.size(), 2u);
    // The second help move: its chain has four cells.
    g->moveCount = g->moveStart - 1;
    g->handSprite->stopAllActions();
    g->handSprite->setPosition(-100, -100);
    g->AddZheYan();
    // The index is the number of moves already spent: moveStart - moveCount = 1 picks
    // helpPaths[1].
    const std::vector<BoardCell> help = g->boardModel.helpPaths[1];
    ASSERT_EQ(help.size(), 4u);
    const std::size_t tiles = g->boardModel.zheYanSprites.size();
    ASSERT_GT(tiles, 0u);
    drag({{help[0].x, help[0].y}, {help[1].x, help[1].y}, {help[2].x, help[2].y}});
    ASSERT_EQ(g->boardModel.selFruits.size(), 3u);
    world.runner().touchEnded(at(help[2].x, help[2].y));
    EXPECT_TRUE(g->boardModel.selFruits.empty());
    EXPECT_EQ(g->moveCount, g->moveStart - 1);
    EXPECT_EQ(g->boardModel.zheYanSprites.size(), tiles);
    // The hand was parked at x = -100, so an x above -10 means the failed try brought it back.
    EXPECT_GT(g->handSprite->getPositionX(), -10);
    ASSERT_NE(g->boardModel.helpSprites[1], nullptr);

    drag({{help[0].x, help[0].y},
          {help[1].x, help[1].y},
          {help[2].x, help[2].y},
          {help[3].x, help[3].y}});
    ASSERT_EQ(g->boardModel.selFruits.size(), 4u);
    world.runner().touchEnded(at(help[3].x, help[3].y));
    EXPECT_EQ(g->moveCount, g->moveStart - 2);
    EXPECT_TRUE(g->boardModel.zheYanSprites.empty());
    EXPECT_EQ(g->handSprite->getPosition(), Vec2(-100, -100));
    EXPECT_EQ(g->handSprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(g->boardModel.helpSprites[1], nullptr);
}

TEST_F(LinkScene, ARingOfChainPiecesEnclosesTheCellInside) {
    open();
    fill(Fruit1);
    auto chainOf = [&](std::initializer_list<std::pair<int, int>> cells) {
        g->boardModel.selFruits.clear();
        for (auto [x, y] : cells) g->boardModel.selFruits.push_back(g->boardModel.fruitMap[x][y]);
    };
    // Round (4, 2), ending on (5, 1): every side of (4, 2) has a piece before the last.
    chainOf({{4, 1}, {3, 1}, {3, 2}, {3, 3}, {4, 3}, {5, 3}, {5, 2}, {5, 1}});
    g->boardModel.quanFruits.clear();
    g->GetFruitInQuan();
    // The four sides of (4, 2) are at places 0, 2, 4 and 6 of the chain, all before the last place
    // 7, so the cell counts as enclosed.
    EXPECT_EQ(g->boardModel.quanFruits, std::vector<FruitMode*>{g->boardModel.fruitMap[4][2]});
    // The same ring ending below (4, 2): that side is only the chain's last element.
    chainOf({{3, 1}, {3, 2}, {3, 3}, {4, 3}, {5, 3}, {5, 2}, {5, 1}, {4, 1}});
    g->boardModel.quanFruits.clear();
    g->GetFruitInQuan();
    // These are the same eight cells, but (4, 1) is now at place 7, the last, so the lower side
    // does not count and (4, 2) stays out.
    EXPECT_TRUE(g->boardModel.quanFruits.empty());
    g->boardModel.selFruits.clear();
}

}  // namespace
