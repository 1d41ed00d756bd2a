// The idle hint: ten quiet seconds bring the help hand over a long chain; a touch takes it away.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "game/play/LinkTestSupport.h"

using namespace engine;

namespace {

class IdleHint : public LinkScene {
protected:
    bool handOnBoard() const {
        return g->handSprite->getPositionX() > -10 && g->handSprite->getPositionY() > -10;
    }
    // A touch off the board: it starts nothing, but it is a touch.
    void tapOffBoard() {
        world.runner().tap(g->boardModel.boardNode->convertToWorldSpace({-200, -200}));
    }
    // Colours no two neighbours share, diagonals included: no chain anywhere.
    void fillWithoutChains() {
        const FruitType colours[4] = {Fruit1, Fruit2, Fruit3, Fruit4};
        for (int x = 2; x <= 6; ++x)
            for (int y = 0; y <= 4; ++y) place(x, y, colours[x % 2 + 2 * (y % 2)]);
    }
    // Every cell follows its predecessor as a finger could drag it, and none repeats.
    void expectDraggable(const std::vector<BoardCell>& chain) {
        for (std::size_t i = 1; i < chain.size(); ++i) {
            EXPECT_LE(std::abs(chain[i].x - chain[i - 1].x), 1);
            EXPECT_LE(std::abs(chain[i].y - chain[i - 1].y), 1);
            EXPECT_EQ(g->boardModel.typeMap[chain[i].x][chain[i].y],
                      g->boardModel.typeMap[chain[0].x][chain[0].y]);
            for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(chain[i] == chain[j]);
        }
    }
};

TEST_F(IdleHint, TenQuietSecondsShowTheHandUntilATouch) {
    open();
    fill(Fruit1);
    tapOffBoard();
    world.runner().advance(GameScene::kIdleHintSeconds - 0.1);
    EXPECT_FALSE(handOnBoard());
    world.runner().advance(0.2);
    ASSERT_TRUE(handOnBoard());
    EXPECT_TRUE(g->handSprite->isVisible());
    ASSERT_EQ(g->idleHintCells.size(), std::size_t(GameScene::kIdleHintMaxCells));
    expectDraggable(g->idleHintCells);
    // Each piece of the chain is lit, not only the hand shown.
    ASSERT_EQ(g->idleHintGlows.size(), g->idleHintCells.size());
    for (std::size_t i = 0; i < g->idleHintCells.size(); ++i) {
        const BoardCell c = g->idleHintCells[i];
        EXPECT_TRUE(
            g->idleHintGlows[i]->getPosition().equals(g->boardModel.getPostionByVec2(c.x, c.y)));
        EXPECT_EQ(g->idleHintGlows[i]->getParent(), g->boardModel.boardNode);
    }
    // The hand starts where the help pointer of the chain's first cell would.
    const BoardCell first = g->idleHintCells.front();
    world.runner().advance(0.01);
    EXPECT_NEAR(
        g->handSprite->getPositionX(),
        first.x * g->boardModel.cellWidth + g->boardModel.originX + g->boardModel.cellWidth / 2, 2);
    world.runner().advance(GameScene::kIdleGlowPulse * 3);
    EXPECT_GT(g->idleHintGlows.front()->getOpacity(), 0);

    tapOffBoard();
    EXPECT_FALSE(handOnBoard());
    EXPECT_TRUE(g->idleHintCells.empty());
    EXPECT_TRUE(g->idleHintGlows.empty());
    // The quiet spell starts again with the touch.
    world.runner().advance(GameScene::kIdleHintSeconds - 0.1);
    EXPECT_FALSE(handOnBoard());
    world.runner().advance(0.2);
    EXPECT_TRUE(handOnBoard());
}

// What keeps the hint away however long the board rests.
TEST_F(IdleHint, NoHintWhileSwitchedOffPausedHeldOrAfterTheWin) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"switched off", [] { StoredKeys::setIdleHint(0); }},
        {"a dialog stands", [] { GameScene::blPause = true; }},
        {"the after-win frenzy", [this] { g->scoreState.blWin = true; }},
        {"a finger rests on the board",
         [this] {
             world.runner().touchBegan(g->boardModel.boardNode->convertToWorldSpace({-200, -200}));
         }},
        {"a help step runs",
         [this] {
             g->boardModel.helpPaths.push_back({{2, 0}, {3, 0}, {4, 0}});
         }},
    };
    for (const Case& c : cases) {
        open();
        fill(Fruit1);
        StoredKeys::setIdleHint(1);
        c.arrange();
        world.runner().advance(3 * GameScene::kIdleHintSeconds);
        EXPECT_TRUE(g->idleHintCells.empty()) << c.what;
        if (g->boardModel.helpPaths.empty()) {
            EXPECT_FALSE(handOnBoard()) << c.what;
        }
        GameScene::blPause = false;
    }
}

// The chain found keeps to the dead-board test's rules: one colour, no wall crossed.
TEST_F(IdleHint, TheHintIsTheLongestChainTheWallsAllow) {
    open();
    fillWithoutChains();
    EXPECT_TRUE(g->findHintChain().empty());
    // A snake of five, straight and diagonal steps.
    const BoardCell snake[] = {{2, 0}, {3, 1}, {4, 2}, {5, 2}, {6, 3}};
    for (BoardCell c : snake) place(c.x, c.y, Fruit5);
    std::vector<BoardCell> found = g->findHintChain();
    ASSERT_EQ(found.size(), 5u);
    expectDraggable(found);
    // A wall on the left edge of (5, 2) cuts the snake to three and two.
    g->boardModel.shuMap[5][2] = 1;
    found = g->findHintChain();
    ASSERT_EQ(found.size(), 3u);
    expectDraggable(found);
    for (BoardCell c : found) EXPECT_LT(c.x, 5);
    // Under ice the three are no chain either.
    addBlock(3, 1, Ice);
    g->boardModel.typeMap[3][1] = 101;
    EXPECT_TRUE(g->findHintChain().empty());
}

// The hint begins where a finger may begin: a snake whose first cell in the search order holds a
// prop no chain starts on is traced from its other end.
TEST_F(IdleHint, TheHintStartsOnAPieceAFingerMayStartOn) {
    struct Case {
        FruitDJ firstProp;
        BoardCell start;
    };
    const Case cases[] = {{DjNone, {2, 0}},
                          {Heng, {2, 0}},
                          {TongSe, {6, 3}},
                          {ZhouWeiBian, {6, 3}},
                          {LianJie, {6, 3}}};
    for (const Case& c : cases) {
        open();
        fillWithoutChains();
        const BoardCell snake[] = {{2, 0}, {3, 1}, {4, 2}, {5, 2}, {6, 3}};
        for (BoardCell cell : snake) place(cell.x, cell.y, Fruit5);
        place(2, 0, Fruit5, c.firstProp);
        const std::vector<BoardCell> found = g->findHintChain();
        ASSERT_EQ(found.size(), 5u) << c.firstProp;
        EXPECT_EQ(found.front(), c.start) << c.firstProp;
    }
}

}  // namespace
