// Obstacles hit by clearing cells: ice steps, link ice, lines, mud, monsters, land and hidden
// pictures.
#include "engine/nodes/Sprite.h"
#include "game/play/ClearTestBoard.h"

using namespace engine;

namespace {
using Cells = std::vector<BoardCell>;
}  // namespace

// Places obstacles at a given strength, clears cells with commit and lets the board settle before
// reading strengths, maps and sounds. Here ice of strength 2 is hit in three ways: three
// neighbours cleared in one turn still cost it one step (2 to 1), a clear across a line costs
// nothing, and one from below costs one step.
TEST_F(ClearBoard, IceTakesOneHitPerTurnFromItsNeighboursAndNoneAcrossALine) {
    struct Case {
        Cells chain;
        bool lineOnLeft;  // a line between (3, 1) and the ice
        int index;
    };
    for (const Case& c : {Case{{{3, 1}, {4, 2}, {5, 1}}, false, 1}, Case{{{3, 1}}, true, 2},
                          Case{{{4, 0}}, false, 1}}) {
        FruitMode* under = place(4, 1, Fruit1);
        FruitBlock* ice = addBlock(4, 1, Ice, 2);
        // Keeps the ice alive for the checks even if a clear were to take it off the board.
        RefPtr<FruitBlock> hold(ice);
        if (c.lineOnLeft) addLine(4, 1, true, 99);
        commit(c.chain);
        settle();
        EXPECT_EQ(ice->GetIndex(), c.index) << c.chain.size() << " pieces";
        EXPECT_EQ(g->boardModel.blockMap[4][1], ice);
        // While the ice stands, the cell's code is 101 rather than the type of the piece
        // underneath, which stays in fruitMap.
        EXPECT_EQ(g->boardModel.typeMap[4][1], 101);
        EXPECT_EQ(g->boardModel.fruitMap[4][1], under);
        // Take the ice away for the next case.
        if (ice->getParent()) ice->removeFromParent();
        // Removing a node from its parent leaves the maps untouched, so they are reset by hand;
        // otherwise the next case would start with this ice and line still recorded. In shuMap, -1
        // means no line.
        g->boardModel.blockMap[4][1] = nullptr;
        if (FruitLine* line = g->boardModel.shuLineMap[4][1]) line->removeFromParent();
        g->boardModel.shuLineMap[4][1] = nullptr;
        g->boardModel.shuMap[4][1] = -1;
    }
}

TEST_F(ClearBoard, IceBrokenAtItsSecondHitFreesThePieceUnderIt) {
    FruitMode* under = place(4, 1, Fruit1);
    FruitBlock* ice = addBlock(4, 1, Ice, 2);
    // The ice's parent is read after the break has removed it, so a reference must be held.
    RefPtr<FruitBlock> hold(ice);
    commit({{3, 1}});
    settle();
    EXPECT_EQ(ice->GetIndex(), 1);
    commit({{5, 1}});
    // The break runs 0.48 s before the cell is free again.
    advance(0.3);
    // At 0.3 s the break is still running: the ice is already hidden but keeps its place in
    // blockMap, so the cell is not yet free.
    EXPECT_EQ(g->boardModel.blockMap[4][1], ice);
    EXPECT_FALSE(ice->isVisible());
    settle();
    EXPECT_EQ(g->boardModel.blockMap[4][1], nullptr);
    EXPECT_EQ(ice->getParent(), nullptr);
    EXPECT_EQ(g->boardModel.fruitMap[4][1], under);
    EXPECT_EQ(g->boardModel.typeMap[4][1], under->GetType());
    // The crack and the final break play the same sound, hence two.
    EXPECT_EQ(played("sound/bingclear.ogg"), 2);
}

TEST_F(ClearBoard, LinkIceBreaksOnlyFromThePieceUnderIt) {
    FruitMode* under = place(4, 1, Fruit1);
    FruitBlock* linkIce = addBlock(4, 1, LinkIce, 1);
    // Clears all four neighbours at once; strength 1 would not survive a single side hit.
    commit({{3, 1}, {5, 1}, {4, 2}, {4, 0}});
    settle();
    EXPECT_EQ(linkIce->GetIndex(), 1);
    // Now the iced cell itself is part of the chain. That clear is spent on the ice, so the piece
    // is not removed with the others.
    commit({{3, 1}, {4, 1}});
    settle();
    EXPECT_EQ(g->boardModel.blockMap[4][1], nullptr);
    EXPECT_EQ(g->boardModel.fruitMap[4][1], under);  // the piece under it stays and can be linked
    EXPECT_EQ(g->boardModel.typeMap[4][1], Fruit1);
}

TEST_F(ClearBoard, AnIcedPieceInARowBlastStaysWhileItsIceAndLineTakeAHit) {
    FruitMode* under = place(6, 0, Fruit1);
    addBlock(6, 0, Ice, 1);
    addLine(6, 0, false, 1);  // on its top edge
    // The chain ends at x = 4, so the marker's row blast is what reaches the iced piece at x = 6.
    addMarker(4, 0, Heng);
    commit({{2, 0}, {3, 0}, {4, 0}});
    settle();
    EXPECT_EQ(g->boardModel.fruitMap[6][0], under);
    EXPECT_EQ(g->boardModel.blockMap[6][0], nullptr);
    EXPECT_EQ(g->boardModel.typeMap[6][0], Fruit1);
    EXPECT_EQ(g->boardModel.hengLineMap[6][0], nullptr);
    EXPECT_EQ(g->boardModel.hengMap[6][0], -1);
    // The ice is hit once, even though its neighbour (5, 0) lies in the blasted row too.
    EXPECT_EQ(played("sound/bingclear.ogg"), 1);
}

TEST_F(ClearBoard, LinesAroundAClearedCellTakeOneHitEach) {
    // A line is stored with the cell whose top or left edge it lies on. The bottom edge of (4, 2)
    // is therefore the top of (4, 1), and its right edge is the left of (5, 2).
    FruitLine* top = addLine(4, 2, false, 2);
    addLine(4, 1, false, 1);  // the cell's bottom edge
    FruitLine* left = addLine(4, 2, true, 99);
    addLine(5, 2, true, 1);  // its right edge
    commit({{4, 2}});
    settle();
    EXPECT_EQ(g->boardModel.hengLineMap[4][2], top);
    // A hit takes one from the strength: 2 becomes 1, and a line at 1 disappears from both its
    // maps. The line at 99 keeps its value.
    EXPECT_EQ(top->GetIndex(), 1);
    EXPECT_EQ(g->boardModel.hengLineMap[4][1], nullptr);
    EXPECT_EQ(g->boardModel.hengMap[4][1], -1);
    EXPECT_EQ(g->boardModel.shuLineMap[4][2], left);
    EXPECT_EQ(left->GetIndex(), 99);
    EXPECT_EQ(g->boardModel.shuLineMap[5][2], nullptr);
    EXPECT_EQ(g->boardModel.shuMap[5][2], -1);
}

TEST_F(ClearBoard, MudCracksThenClearsToAnEmptyCellThatIsFilled) {
    FruitBlock* mud = addBlock(4, 1, NiKuai, 2);
    commit({{3, 1}});
    settle();
    EXPECT_EQ(mud->GetIndex(), 1);
    // Cracked mud still blocks its cell, as the code 101 shows.
    EXPECT_EQ(g->boardModel.typeMap[4][1], 101);
    commit({{5, 1}});
    settle();
    EXPECT_EQ(g->boardModel.blockMap[4][1], nullptr);
    // With the mud gone the cell is refilled, and its code must match the new piece. The mud
    // pointer is not used after this clear, since no reference is held.
    ASSERT_NE(g->boardModel.fruitMap[4][1], nullptr);
    EXPECT_EQ(g->boardModel.typeMap[4][1], g->boardModel.fruitMap[4][1]->GetType());
    EXPECT_EQ(played("sound/nikuaiclear.ogg"), 2);
}

TEST_F(ClearBoard, AMonsterDestroyedCountsItsTargetAndNoMonsterSpreadsThatTurn) {
    FruitMuBiao* target = addTarget(GuaiWu, 2);
    addBlock(4, 1, GuaiWu, 1);
    // This second monster is out of reach of the clear, so it could still spread and shows whether
    // the turn lets it.
    addBlock(2, 4, GuaiWu, 2);
    commit({{3, 1}});
    advance(0.02);
    EXPECT_EQ(g->boardModel.blockMap[4][1], nullptr);  // gone at once, no break animation
    // Destroying a monster sets this flag in the turn, before the board has settled.
    EXPECT_TRUE(g->blGuaiWuDone);
    settle();
    EXPECT_EQ(target->GetLeftCount(), 1);
    int monsters = 0;
    for (int x = 2; x <= 6; ++x)
        for (int y = 0; y <= 4; ++y)
            monsters +=
                g->boardModel.blockMap[x][y] && g->boardModel.blockMap[x][y]->GetType() == GuaiWu;
    // One destroyed and one untouched leaves 1; a spread would make it 2.
    EXPECT_EQ(monsters, 1);
    EXPECT_EQ(played("sound/guaiwuclear.ogg"), 1);
}

TEST_F(ClearBoard, LandUnderAClearedPieceLosesALayerPerClear) {
    // Land lies in floorMap under the piece, so it is hit by clearing its own cell. The board
    // settles in between so that the cell has a piece to clear again.
    FruitBlock* land = addBlock(3, 0, Land, 2);
    commit({{3, 0}});
    settle();
    EXPECT_EQ(g->boardModel.floorMap[3][0], land);
    EXPECT_EQ(land->GetIndex(), 1);
    commit({{3, 0}});
    advance(0.02);
    // The map entry goes as soon as the last layer is hit, without waiting for the animation.
    EXPECT_EQ(g->boardModel.floorMap[3][0], nullptr);
    settle();
    EXPECT_EQ(played("sound/dibanclear.ogg"), 2);
}

TEST_F(ClearBoard, AHiddenPictureFliesOnlyOnceAllItsCoversAreGone) {
    FruitMuBiao* target = addTarget(HideImg, 1);
    Sprite* picture = Sprite::create();
    picture->setAnchorPoint({0, 0});
    g->boardModel.boardNode->addChild(picture, 13);
    RefPtr<Sprite> hold(picture);
    g->boardModel.hideImgSprites.push_back(picture);
    // Goes in alongside the sprite, listing the cells whose covers must be gone before the picture
    // is released.
    g->boardModel.hideImgCells.push_back({{3, 3}, {4, 3}});
    addBlock(3, 3, HideImg, 1);
    addBlock(4, 3, HideImg, 1);
    commit({{3, 3}});
    settle();
    // Cell (4, 3) is still covered, so the picture stays and the target is not met.
    EXPECT_EQ(g->boardModel.hideImgSprites.size(), 1u);
    EXPECT_FALSE(target->IsWin());
    commit({{4, 3}});
    settle();
    EXPECT_TRUE(g->boardModel.hideImgSprites.empty());
    EXPECT_EQ(picture->getParent(), nullptr);
    EXPECT_TRUE(target->IsWin());
    // Each cover is thrown off as land is, with its sound.
    EXPECT_EQ(played("sound/dibanclear.ogg"), 2);
}

TEST_F(ClearBoard, ARowBlastReachesMudInAnEmptyCellThroughAHiddenStandIn) {
    addBlock(5, 0, NiKuai, 1);
    addMarker(4, 0, Heng);
    commit({{2, 0}, {3, 0}, {4, 0}});
    settle();
    EXPECT_EQ(g->boardModel.blockMap[5][0], nullptr);
    ASSERT_NE(g->boardModel.fruitMap[5][0], nullptr);  // the cell was filled
    int standIns = 0;
    for (Node* child : g->boardModel.boardNode->getChildren())
        if (auto* piece = dynamic_cast<FruitMode*>(child))
            standIns += piece->GetType() == FromModeHere;
    EXPECT_EQ(standIns, 0);
}
