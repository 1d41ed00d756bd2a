// Help mask: which pieces are dimmed while a chain is dragged, and the help pointer's loop.
#include <gtest/gtest.h>

#include "engine/resources/SpriteFrameCache.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/play/LinkTestSupport.h"

using namespace engine;

namespace {

class Mask : public LinkScene {
protected:
    bool dimmed(int x, int y) {
        for (Sprite* tile : g->boardModel.zheYanSprites)
            if (tile->getPosition() == g->boardModel.fruitMap[x][y]->getPosition()) return true;
        return false;
    }
    bool lifted(int x, int y) { return g->boardModel.fruitMap[x][y]->getLocalZOrder() == 25; }
};

TEST_F(Mask, AChainDimsEveryOtherColourButWildcardsAndIcedPieces) {
    open();
    fill(Fruit1);
    place(2, 0, Fruit2);
    place(6, 4, Fruit2);
    place(4, 4, Fruit3, TongSe);
    place(5, 4, Fruit3, LianJie);
    place(3, 3, Fruit3);
    addBlock(3, 3, Ice);
    world.runner().touchBegan(at(2, 0));
    EXPECT_TRUE(lifted(2, 0));
    EXPECT_TRUE(lifted(6, 4));
    EXPECT_TRUE(lifted(4, 4));
    EXPECT_TRUE(lifted(5, 4));
    EXPECT_FALSE(lifted(3, 3));
    EXPECT_FALSE(dimmed(3, 3));
    EXPECT_TRUE(dimmed(4, 2));
    EXPECT_EQ(g->boardModel.zheYanSprites.size(), 25u - 4u - 1u);
    for (Sprite* tile : g->boardModel.zheYanSprites) EXPECT_EQ(tile->getLocalZOrder(), 19);
    world.runner().touchEnded(at(2, 0));
    EXPECT_TRUE(g->boardModel.zheYanSprites.empty());
    EXPECT_FALSE(lifted(2, 0));
    EXPECT_EQ(g->boardModel.fruitMap[2][0]->getLocalZOrder(), 15);
}

TEST_F(Mask, ALinkPropLightsItsNeighboursUntilTheNextPieceJoins) {
    open();
    fill(Fruit1);
    place(2, 2, Fruit2);
    place(3, 2, Fruit2, LianJie);
    place(4, 3, Fruit4);
    drag({{2, 2}, {3, 2}});
    ASSERT_EQ(g->boardModel.selFruits.size(), 2u);
    // Every piece round the link prop is bright whatever its colour; farther ones are not.
    for (auto [x, y] :
         std::vector<std::pair<int, int>>{{2, 1}, {2, 3}, {3, 1}, {3, 3}, {4, 1}, {4, 2}, {4, 3}})
        EXPECT_FALSE(dimmed(x, y)) << x << "," << y;
    EXPECT_TRUE(dimmed(5, 2));
    // The segment drawn before the rebuild went under the tiles; the new one is over them.
    ASSERT_EQ(g->boardModel.linkSprites.size(), 1u);
    EXPECT_EQ(g->boardModel.linkSprites[0]->getLocalZOrder(), 24);
    world.runner().touchMoved(at(4, 3));
    ASSERT_EQ(g->boardModel.selFruits.size(), 3u);
    EXPECT_TRUE(lifted(4, 3));
    EXPECT_TRUE(dimmed(4, 2));
    EXPECT_TRUE(dimmed(2, 1));
    world.runner().touchEnded(at(4, 3));
}

TEST_F(Mask, TheHelpPointerTracesTheHelpChainAndStartsAgain) {
    open(1, true);
    const std::vector<BoardCell> help = g->boardModel.helpPaths[0];
    ASSERT_EQ(help.size(), 3u);
    g->handSprite->stopAllActions();
    g->handSprite->setPosition(-100, -100);
    addBlock(6, 4, Ice);
    g->AddZheYan();
    auto pointer = [&](BoardCell c) {
        return Vec2(c.x * 60 + g->boardModel.originX + 30, c.y * 60 + g->boardModel.originY - 40);
    };
    auto near = [&](Vec2 expected, const char* when) {
        EXPECT_NEAR(g->handSprite->getPositionX(), expected.x, 1.5) << when;
        EXPECT_NEAR(g->handSprite->getPositionY(), expected.y, 1.5) << when;
    };
    near(pointer(help[0]), "start");
    world.runner().advance(0.6);
    near(pointer(help[1]), "0.6 s");
    world.runner().advance(0.6);
    near(pointer(help[2]), "1.2 s");
    world.runner().advance(0.15);
    EXPECT_LT(g->handSprite->getOpacity(), 200);
    world.runner().advance(0.16);
    near(pointer(help[0]), "1.51 s");
    EXPECT_EQ(g->handSprite->getOpacity(), 255);
    // Outside the help chain every piece is dimmed, even under an obstacle; inside, lifted.
    for (int x = 2; x <= 6; ++x)
        for (int y = 0; y <= 4; ++y) {
            const bool inHelp = std::find(help.begin(), help.end(), BoardCell{x, y}) != help.end();
            EXPECT_EQ(dimmed(x, y), !inHelp) << x << "," << y;
        }
}

// The help card stands below the board, clear of every cell and of the HUD, inside the screen,
// and a card about the chain shows the chain's piece.
TEST_F(Mask, TheHelpCardHidesNeitherBoardNorHudAndShowsTheChainsPiece) {
    for (int level : {1, 2, 5, 86, 105}) {
        open(level, true);
        ASSERT_FALSE(g->boardModel.helpSprites.empty()) << level;
        Sprite* card = g->boardModel.helpSprites[0];
        const Size s = card->getContentSize();
        const Vec2 a = card->convertToWorldSpace({0, 0}),
                   b = card->convertToWorldSpace({s.width, s.height});
        const Rect box(a.x, a.y, b.x - a.x, b.y - a.y);
        EXPECT_GE(box.getMinX(), 0) << level;
        EXPECT_LE(box.getMaxX(), g->visibleSize.width) << level;
        EXPECT_GE(box.getMinY(), 0) << level;
        const float hudBottom = g->hudRoot->convertToWorldSpace({0, 0}).y;
        EXPECT_LE(box.getMaxY(), hudBottom) << level;
        for (int x = g->boardModel.minCol; x <= g->boardModel.maxCol; ++x)
            for (int y = g->boardModel.viewBottom; y <= g->boardModel.viewTop; ++y) {
                if (!g->boardModel.fruitMap[x][y]) continue;
                const Vec2 c = g->boardModel.boardNode->convertToWorldSpace(
                    g->boardModel.getPostionByVec2(x, y));
                const Rect cell(c.x - 30, c.y - 30, 60, 60);
                EXPECT_FALSE(box.intersectsRect(cell)) << level << ": cell " << x << "," << y;
            }
        // Only the cards about the chain itself (1: linking, 5: colours) get its piece; the
        // prop, picture and clock cards (2, 86, 105) show their own art.
        auto* icon = dynamic_cast<Sprite*>(card->getChildByName("icon"));
        if (level != 1 && level != 5) {
            EXPECT_EQ(icon, nullptr) << level;
            continue;
        }
        ASSERT_NE(icon, nullptr) << level;
        const BoardCell first = g->boardModel.helpPaths[0][0];
        EXPECT_EQ(icon->getSpriteFrame(),
                  SpriteFrameCache::getInstance()->getSpriteFrameByName(FruitMuBiao::getIconName(
                      g->boardModel.fruitMap[first.x][first.y]->GetType())))
            << level;
    }
}

// On a timed level the help move is a second: once it has passed, the pointer, its hint and
// the mask go, though the help chain was never drawn.
TEST_F(Mask, ATimedLevelsHelpLeavesWhenItsSecondIsOver) {
    open(105, true);
    ASSERT_EQ(g->boardModel.helpPaths.size(), 1u);
    const BoardCell first = g->boardModel.helpPaths[0][0];
    world.runner().advance(0.5);
    EXPECT_GT(g->handSprite->getPositionX(), -10);
    EXPECT_TRUE(g->boardModel.helpSprites[0]->isVisible());
    // A touch on the first help cell starts the clock; a chain of one is dropped.
    world.runner().tap(at(first.x, first.y));
    ASSERT_TRUE(g->isScheduled(&GameScene::update));
    world.runner().advance(0.9);
    EXPECT_GT(g->handSprite->getPositionX(), -10) << "the help second is still running";
    world.runner().advance(0.2);
    EXPECT_EQ(g->moveStart - g->moveCount, 1);
    EXPECT_EQ(g->handSprite->getPosition(), Vec2(-100, -100));
    EXPECT_EQ(g->boardModel.helpSprites[0], nullptr);
    EXPECT_TRUE(g->boardModel.zheYanSprites.empty());
    const Vec2 parked = g->handSprite->getPosition();
    world.runner().advance(3);
    EXPECT_EQ(g->handSprite->getPosition(), parked);
}

}  // namespace
