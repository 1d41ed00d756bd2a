// Monsters spreading, drop items collected at the bottom, number pieces counting down and the
// chain-count sub-targets.
#include <cstdlib>

#include "engine/nodes/LabelAtlas.h"
#include "game/play/ClearTestBoard.h"

using namespace engine;

namespace {

// Scans the entire board, not just the visible window. The null test comes first, so an empty cell
// adds 0 and GetType is never called on it.
int countMonsters(GameScene* g) {
    int n = 0;
    for (int x = 0; x < kBoardCols; ++x)
        for (int y = 0; y < kBoardRows; ++y)
            n += g->boardModel.blockMap[x][y] && g->boardModel.blockMap[x][y]->GetType() == GuaiWu;
    return n;
}

}  // namespace

TEST_F(ClearBoard, AMonsterSpreadsIntoOneFreeNeighbourRemovingItsPieceWithoutScore) {
    // The target starts at 1 and ends at 2 below: a spread adds a monster the player must still
    // clear, so the count left goes up.
    FruitMuBiao* target = addTarget(GuaiWu, 1);
    addBlock(4, 2, GuaiWu, 1);
    Snapshot s = snapshot();
    // The fixed seed makes the pick of neighbour repeatable. The checks still don't name the cell;
    // they read it from the one piece that left the board, so any of the four neighbours passes.
    g->boardModel.boardRandom.seed(5);
    g->GuaiWuChi();
    EXPECT_EQ(countMonsters(g), 2);
    const auto gone = removed(s);
    ASSERT_EQ(gone.size(), 1u);
    const BoardCell n = gone[0];
    // Column and row distance sum to 1, so a diagonal cell such as (5, 3), with sum 2, would fail.
    EXPECT_EQ(std::abs(n.x - 4) + std::abs(n.y - 2), 1);
    EXPECT_EQ(g->boardModel.blockMap[n.x][n.y]->GetType(), GuaiWu);
    EXPECT_EQ(g->boardModel.blockMap[n.x][n.y]->GetIndex(), 1);
    EXPECT_EQ(g->boardModel.fruitMap[n.x][n.y], nullptr);
    EXPECT_EQ(g->boardModel.typeMap[n.x][n.y], 101);
    EXPECT_EQ(g->scoreState.score, 0);
    EXPECT_EQ(target->GetLeftCount(), 2);
    EXPECT_EQ(played("sound/createguaiwu.ogg"), 1);
}

TEST_F(ClearBoard, AMonsterBoxedInByTheWindowALineAndABlockerNeverSpreads) {
    // (2, 4) is the window's top-left corner: left and up are outside; right is behind a line.
    for (int blocker : {0, 1}) {
        if (blocker == 0) place(2, 3, Fruit1)->SetMaxCount(3);  // a number piece with a count
        if (blocker == 1) addBlock(2, 3, NiKuai, 1);
        addBlock(2, 4, GuaiWu, 1);
        addLine(3, 4, true, 99);
        // The count is taken afresh in each round, so the checks compare against it rather than a
        // fixed number.
        const int before = countMonsters(g);
        g->GuaiWuChi();
        EXPECT_EQ(countMonsters(g), before) << "blocker " << blocker;
        // Without the blocker below, the only way out is down.
        if (FruitBlock* b = g->boardModel.blockMap[2][3]) b->removeFromParent();
        // Detaching the node leaves the map's pointer behind, so the entry is cleared by hand. The
        // plain piece placed next has no count and no block over it, which opens the way down.
        g->boardModel.blockMap[2][3] = nullptr;
        place(2, 3, Fruit2);
        g->GuaiWuChi();
        EXPECT_EQ(countMonsters(g), before + 1);
        ASSERT_NE(g->boardModel.blockMap[2][3], nullptr);
        EXPECT_EQ(g->boardModel.blockMap[2][3]->GetType(), GuaiWu);
        // Both monster cells go back to plain pieces, so the second round starts without monsters
        // from the first.
        for (BoardCell c : {BoardCell{2, 3}, BoardCell{2, 4}}) {
            g->boardModel.blockMap[c.x][c.y]->removeFromParent();
            g->boardModel.blockMap[c.x][c.y] = nullptr;
            place(c.x, c.y, Fruit3);
        }
    }
}

TEST_F(ClearBoard, MonstersSpreadOnceAtTheEndOfATurn) {
    addBlock(2, 4, GuaiWu, 2);
    // The chain lies in the far corner, none of its cells beside (2, 4), so it cannot hit the
    // monster.
    commit({{6, 0}, {6, 1}, {5, 0}});
    settle();
    EXPECT_EQ(countMonsters(g), 2);
    // Time passing without another move must not cause a second spread.
    advance(1.0);
    EXPECT_EQ(countMonsters(g), 2);
}

TEST_F(ClearBoard, DropItemsStackedFromRowZeroAreCollectedAndArriveTwelveHundredthsApart) {
    FruitMuBiao* target = addTarget(DjMao, 5);
    for (int y : {0, 1, 2}) place(4, y, DjMao);
    // Over an empty bottom cell an item stays.
    g->boardModel.fruitMap[5][0]->removeFromParent();
    // An empty cell is a null piece together with type -1, so both maps are changed.
    g->boardModel.fruitMap[5][0] = nullptr;
    g->boardModel.typeMap[5][0] = -1;
    place(5, 1, DjMao);
    g->TestMaoClear();
    // One count for each collected item; the one at (5, 1) adds none.
    EXPECT_EQ(g->boardModel.downCount, 3);
    for (int y : {0, 1, 2}) {
        // The cells empty at once, while the target changes later, as each item arrives.
        EXPECT_EQ(g->boardModel.fruitMap[4][y], nullptr);
        EXPECT_EQ(g->boardModel.typeMap[4][y], -1);
    }
    ASSERT_NE(g->boardModel.fruitMap[5][1], nullptr);
    EXPECT_EQ(g->boardModel.fruitMap[5][1]->GetType(), DjMao);
    // Checks fall at 0.49, 0.51, 0.63 and 0.75 s, giving 5, 4, 3 and 2 left. The flag turns true
    // with the last arrival, not before.
    advance(0.49);
    EXPECT_EQ(target->GetLeftCount(), 5);
    advance(0.02);
    EXPECT_EQ(target->GetLeftCount(), 4);
    advance(0.12);
    EXPECT_EQ(target->GetLeftCount(), 3);
    EXPECT_FALSE(g->blCatDue);
    advance(0.12);
    EXPECT_EQ(target->GetLeftCount(), 2);
    EXPECT_TRUE(g->blCatDue);
    EXPECT_EQ(played("sound/keydesory.ogg"), 3);
}

TEST_F(ClearBoard, ANumberPieceCountsDownByTheChainsLengthAndClearsAtZero) {
    struct Case {
        int count, chainLength, left;
    };
    const std::vector<BoardCell> row = {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {6, 2}, {5, 2}};
    // 5 - 3 leaves 2, 5 - 5 leaves 0, and 5 - 7 stops at 0 instead of going negative.
    for (Case c : {Case{5, 3, 2}, Case{5, 5, 0}, Case{5, 7, 0}}) {
        for (BoardCell cell : row) place(cell.x, cell.y, Fruit1);
        FruitMode* number = g->boardModel.fruitMap[3][1];
        number->SetMaxCount(c.count);
        g->boardModel.numberFruits = {number};
        FruitMuBiao* target = addTarget(ModeCount, 1);
        // Holds a reference so the piece can still be asked for its count and parent after the
        // clear removes it.
        RefPtr<FruitMode> hold(number);
        g->boardModel.selFruits.clear();
        for (int k = 0; k < c.chainLength; ++k)
            g->boardModel.selFruits.push_back(g->boardModel.fruitMap[row[k].x][row[k].y]);
        g->ProcessFruitCount(false);
        EXPECT_EQ(number->getCountLabel()->getString(), std::to_string(c.left));
        EXPECT_EQ(number->GetMaxCount(), c.count);  // only shown while dragging
        commit(std::vector<BoardCell>(row.begin(), row.begin() + c.chainLength));
        EXPECT_EQ(number->GetMaxCount(), c.left);
        settle();
        EXPECT_EQ(number->getParent() == nullptr, c.left == 0) << c.chainLength;
        EXPECT_EQ(g->boardModel.numberFruits.empty(), c.left == 0);
        EXPECT_EQ(target->IsWin(), c.left == 0);
        g->boardModel.muBiaoList.clear();
        target->removeFromParent();
    }
}

TEST_F(ClearBoard, OnlyTheFirstNumberPieceOfAChainCountsDown) {
    FruitMode* first = place(3, 1, Fruit1);
    FruitMode* second = place(5, 1, Fruit1);
    first->SetMaxCount(9);
    second->SetMaxCount(9);
    // Four pieces are linked, so the first goes from 9 to 5: the whole chain counts, including the
    // piece before it.
    g->boardModel.selFruits = {g->boardModel.fruitMap[2][1], first, g->boardModel.fruitMap[4][1],
                               second};
    g->ProcessFruitCount(true);
    EXPECT_EQ(first->GetMaxCount(), 5);
    EXPECT_EQ(second->GetMaxCount(), 9);
    g->boardModel.selFruits.clear();
}

TEST_F(ClearBoard, AChainMeetsTheLastSubTargetOfItsKindAndLength) {
    struct Case {
        FruitType kind;
        int count;
        bool met;
    };
    for (Case c : {Case{Fruit2, 6, true}, Case{Fruit2, 7, false}, Case{Fruit3, 6, false}}) {
        FruitMuBiao* target = addTarget(ClearMacNumber, 1);
        // This one has the chain's kind and a count of 1, yet it stays listed in all three cases,
        // which shows that the list's last entry is the one compared.
        FruitMuBiao* earlier = FruitMuBiao::create(Fruit2, 1, 0, 1);
        FruitMuBiao* last = FruitMuBiao::create(c.kind, c.count, 0, 1);
        for (FruitMuBiao* sub : {earlier, last}) {
            g->hudRoot->addChild(sub);
            g->boardModel.numberMuBiaoList.push_back(sub);
        }
        g->boardModel.selFruits.clear();
        for (int x = 2; x <= 6; ++x) g->boardModel.selFruits.push_back(place(x, 0, Fruit2));
        // The sixth piece. Six meets a count of 6 but not 7, and a Fruit3 entry fails on kind
        // despite the right length.
        g->boardModel.selFruits.push_back(place(6, 1, Fruit2));
        g->ProcessNumberPaddle();
        EXPECT_EQ(g->boardModel.numberMuBiaoList.size(), c.met ? 1u : 2u);
        EXPECT_EQ(g->boardModel.numberMuBiaoList.front(), earlier);
        EXPECT_EQ(target->IsWin(), c.met);
        for (FruitMuBiao* sub : g->boardModel.numberMuBiaoList) sub->removeFromParent();
        g->boardModel.numberMuBiaoList.clear();
        g->boardModel.muBiaoList.clear();
        target->removeFromParent();
        g->boardModel.selFruits.clear();
    }
}
