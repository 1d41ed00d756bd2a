// Chain preview: the prop a chain forecasts, its segments, the prop markers and what they hit.
#include <gtest/gtest.h>

#include "engine/nodes/LabelAtlas.h"
#include "engine/resources/SpriteFrameCache.h"
#include "game/board/LevelTables.h"
#include "game/pieces/DaoJu.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/play/LinkTestSupport.h"

using namespace engine;

namespace {

// These tests put pieces into boardModel.selFruits, or drag a finger over the board, and read back
// what the preview drew. Three calls do the drawing: DrawNewDaoJu fills djTipSprites,
// DrawSelFruits fills linkSprites, and DrawSelectDJ fills the lit pieces and their hints, while
// the prop markers land in daoJuList. Each call draws from the chain as it stands, so a test
// changes selFruits first and then calls. An empty chain takes the preview down again, and most
// tests end that way.
TEST_F(LinkScene, TheForecastFollowsTheChainsLength) {
    open();
    fill(Fruit1);
    // The pairs sit on the edges of each range: 6 still forecasts nothing and 7 is the first
    // length that does. Lengths 16 and 40 share one prop, so the last range is open upwards.
    const std::vector<std::pair<int, FruitDJ>> cases = {
        {1, DjNone},       {6, DjNone},   {7, LianJie}, {8, ZhouWei}, {9, Shu},
        {10, Heng},        {11, ZhouWei}, {12, Shu},    {13, Heng},   {14, ZhouWeiBian},
        {15, ZhouWeiBian}, {16, TongSe},  {40, TongSe},
    };
    for (auto [n, prop] : cases) {
        g->boardModel.selFruits.clear();
        // Pieces come row by row from the five columns starting at x = 2: i = 7 gives cell (4, 1).
        // From i = 25 the cells repeat, so the chain of 40 names some pieces twice; the
        // expectations below use just its length and its last piece.
        for (int i = 0; i < n; ++i)
            g->boardModel.selFruits.push_back(g->boardModel.fruitMap[2 + i % 5][(i / 5) % 5]);
        g->DrawNewDaoJu();
        if (prop == DjNone) {
            EXPECT_TRUE(g->boardModel.djTipSprites.empty()) << n;
            continue;
        }
        // From length 8 on, the length before has left a tip of its own, so a size of one also
        // shows that a call replaces the old forecast instead of adding to it.
        ASSERT_EQ(g->boardModel.djTipSprites.size(), 1u) << n;
        Sprite* tip = g->boardModel.djTipSprites[0];
        EXPECT_EQ(tip->getTag(), prop) << n;
        EXPECT_EQ(tip->getLocalZOrder(), 27);
        EXPECT_EQ(tip->getPosition(), g->boardModel.selFruits.back()->getPosition());
        EXPECT_EQ(tip->getSpriteFrame(),
                  SpriteFrameCache::getInstance()->getSpriteFrameByName(::strDaoJuTiShi[prop]))
            << n;
    }
    // The last case left a tip on the board; an empty chain must remove it.
    g->boardModel.selFruits.clear();
    g->DrawNewDaoJu();
    EXPECT_TRUE(g->boardModel.djTipSprites.empty());
}

TEST_F(LinkScene, SegmentsTurnToEachOfTheEightSteps) {
    open();
    fill(Fruit1);
    struct Step {
        const char* file;
        float rotation;
    };
    // Two chains that between them step in every direction once.
    const std::vector<std::vector<std::pair<int, int>>> chains = {
        {{2, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}},
        {{6, 4}, {5, 4}, {4, 3}, {4, 2}, {5, 1}},
    };
    // A positive rotation turns clockwise, so a step up is -90 and a step down is 90. For example
    // (3, 0) to (4, 1) goes right and up, which takes the diagonal segment at -45.
    const std::vector<std::vector<Step>> expected = {
        {{"effect_linxian.csb", 0},
         {"effect_xiexian.csb", -45},
         {"effect_linxian.csb", -90},
         {"effect_xiexian.csb", -135}},
        {{"effect_linxian.csb", 180},
         {"effect_xiexian.csb", 135},
         {"effect_linxian.csb", 90},
         {"effect_xiexian.csb", 45}},
    };
    for (std::size_t c = 0; c < chains.size(); ++c) {
        g->boardModel.selFruits.clear();
        // Drawing the empty chain lets go of the segments of the chain before, so the four counted
        // below belong to this one.
        g->DrawSelFruits();
        for (auto [x, y] : chains[c])
            g->boardModel.selFruits.push_back(g->boardModel.fruitMap[x][y]);
        g->DrawSelFruits();
        // Five pieces make four steps. Segment i lies on piece i and points at piece i + 1, which
        // is why the loop compares its position with selFruits[i].
        ASSERT_EQ(g->boardModel.linkSprites.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            Node* segment = g->boardModel.linkSprites[i];
            EXPECT_FLOAT_EQ(segment->getRotation(), expected[c][i].rotation) << c << "/" << i;
            EXPECT_EQ(segment->getLocalZOrder(), 24);
            EXPECT_EQ(segment->getPosition(), g->boardModel.selFruits[i]->getPosition());
            // The straight and the diagonal segment differ in their line's picture.
            const bool diagonal = std::string(expected[c][i].file) == "effect_xiexian.csb";
            auto* line = segment->getChildByName<Sprite>("line");
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->getSpriteFrame(), SpriteFrameCache::getInstance()->getSpriteFrameByName(
                                                  diagonal ? "fx_line_diag.png" : "fx_line.png"));
        }
    }
    g->boardModel.selFruits.clear();
    g->DrawSelFruits();
}

// A chain taken back and drawn again reuses its segments, each at its new step with one timeline
// looping; a segment the clear took off the board is not handed out again.
TEST_F(LinkScene, SegmentsLetGoAreTakenBackForTheNextChain) {
    open();
    fill(Fruit1);
    auto draw = [this](const std::vector<std::pair<int, int>>& cells) {
        g->boardModel.selFruits.clear();
        for (auto [x, y] : cells) g->boardModel.selFruits.push_back(g->boardModel.fruitMap[x][y]);
        g->DrawSelFruits();
    };
    // Two steps, right and then right and up, give one straight and one diagonal segment.
    draw({{2, 0}, {3, 0}, {4, 1}});
    const std::vector<Node*> first = g->boardModel.linkSprites;
    draw({});
    EXPECT_EQ(g->previewEffects.spareCount(), 2u);
    // These steps go up and then up and left, so the same two kinds are needed, now at -90 and
    // -135.
    draw({{4, 1}, {4, 2}, {3, 3}});
    ASSERT_EQ(g->boardModel.linkSprites.size(), 2u);
    // Straight then diagonal before; straight then diagonal again, each file's own node back.
    EXPECT_EQ(g->boardModel.linkSprites, first);
    const float rotations[] = {-90, -135};
    for (std::size_t i = 0; i < 2; ++i) {
        Node* segment = g->boardModel.linkSprites[i];
        EXPECT_EQ(segment->getParent(), g->boardModel.boardNode);
        EXPECT_EQ(segment->getPosition(), g->boardModel.selFruits[i]->getPosition());
        EXPECT_FLOAT_EQ(segment->getRotation(), rotations[i]);
        EXPECT_EQ(segment->getLocalZOrder(), 24);
        // A count of two would mean that the reused node kept its old timeline beside the new one.
        EXPECT_EQ(segment->getNumberOfRunningActions(), 1u);
    }
    // The straight segment is taken off both the board and the list by hand, so the empty draw
    // that follows has just the diagonal one to let go.
    Node* cleared = g->boardModel.linkSprites.front();
    cleared->removeFromParent();
    g->boardModel.linkSprites.erase(g->boardModel.linkSprites.begin());
    draw({});
    // Both steps are straight, the kind that was removed, so a stale spare of that kind would turn
    // up here.
    draw({{2, 0}, {3, 0}, {4, 0}});
    for (Node* segment : g->boardModel.linkSprites) EXPECT_NE(segment, cleared);
    draw({});
}

TEST_F(LinkScene, SteppingBackFromSevenDropsTheForecastAndTheLastSegmentOnly) {
    open();
    fill(Fruit1);
    // Seven cells is the shortest chain with a forecast, and it has six segments.
    drag({{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {6, 1}, {5, 1}});
    ASSERT_EQ(g->boardModel.linkSprites.size(), 6u);
    ASSERT_EQ(g->boardModel.djTipSprites.size(), 1u);
    EXPECT_EQ(g->boardModel.djTipSprites[0]->getTag(), LianJie);
    const std::vector<Node*> before(g->boardModel.linkSprites.begin(),
                                    g->boardModel.linkSprites.begin() + 5);
    // Cell (6, 1) is the last but one, so moving there takes (5, 1) off the chain. Six pieces
    // forecast nothing, and the first five segments must stay the very same nodes.
    world.runner().touchMoved(at(6, 1));
    EXPECT_TRUE(g->boardModel.djTipSprites.empty());
    EXPECT_EQ(g->boardModel.linkSprites, before);
    world.runner().touchEnded(at(6, 1));
}

// Lists the markers as type, column and row in the order of daoJuList. The tests compare by index,
// so that order is part of what they check.
std::vector<std::tuple<FruitDJ, int, int>> markers(GameScene* g) {
    std::vector<std::tuple<FruitDJ, int, int>> out;
    for (DaoJu* m : g->boardModel.daoJuList) out.emplace_back(m->GetType(), m->GetX(), m->GetY());
    return out;
}

TEST_F(LinkScene, LinePropsRideToTheHeadTwoToACell) {
    open();
    fill(Fruit1);
    // The row props stand on the first, third and fourth pieces of the chain, none of them on its
    // head at (6, 0).
    place(2, 0, Fruit1, Heng);
    place(4, 0, Fruit1, Heng);
    place(5, 0, Fruit1, Heng);
    for (int x = 2; x <= 6; ++x) g->boardModel.selFruits.push_back(g->boardModel.fruitMap[x][0]);
    g->DrawSelFruits();
    const auto got = markers(g);
    ASSERT_GE(got.size(), 3u);
    // The head takes two markers. The second would clear the same row again, so it becomes a
    // column prop; the third goes one cell back to (5, 0) and is a row prop again.
    EXPECT_EQ(got[0], std::make_tuple(Heng, 6, 0));
    EXPECT_EQ(got[1], std::make_tuple(Shu, 6, 0));
    EXPECT_EQ(got[2], std::make_tuple(Heng, 5, 0));
    for (DaoJu* m : g->boardModel.daoJuList) EXPECT_EQ(m->getLocalZOrder(), 26);
    // The chain's own props hide their overlays while their markers stand elsewhere.
    EXPECT_FALSE(g->boardModel.fruitMap[2][0]->getChildByTag(FruitMode::kOverlayTag)->isVisible());
    g->boardModel.selFruits.clear();
    g->DrawSelFruits();
    EXPECT_TRUE(g->boardModel.daoJuList.empty());
    // A marker's own cell shows its prop again when the preview goes.
    EXPECT_TRUE(g->boardModel.fruitMap[5][0]->getChildByTag(FruitMode::kOverlayTag)->isVisible());
}

TEST_F(LinkScene, ARowPropHitOnARowBeingClearedClearsItsColumn) {
    open();
    fill(Fruit1);
    place(6, 3, Fruit2, Heng);  // in row 3, hit by the chain's row prop
    place(2, 3, Fruit1, Heng);
    g->boardModel.selFruits = {g->boardModel.fruitMap[2][3]};
    g->DrawSelectDJ();
    const auto got = markers(g);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], std::make_tuple(Heng, 2, 3));
    EXPECT_EQ(got[1], std::make_tuple(Shu, 6, 3));
    // Its column is lit as well: the row less the chain, plus column 6 less the cell itself.
    EXPECT_EQ(g->boardModel.quanFruits.size(), 4u + 4u);
    // Each lit piece has one hint sprite, so the two lists have equal length.
    EXPECT_EQ(g->boardModel.djPreviewSprites.size(), g->boardModel.quanFruits.size());
    g->boardModel.selFruits.clear();
    g->DrawSelectDJ();
}

TEST_F(LinkScene, AnEmptyMudCellInARowPropsLineGetsAHiddenStandIn) {
    open();
    fill(Fruit1);
    // With its piece gone, the cell holds just the mud block, and the preview has no piece there
    // to light.
    empty(4, 2);
    FruitBlock* mud = addBlock(4, 2, NiKuai);
    place(2, 2, Fruit1, Heng);
    g->boardModel.selFruits = {g->boardModel.fruitMap[2][2]};
    g->DrawSelectDJ();
    FruitMode* standIn = nullptr;
    for (FruitMode* p : g->boardModel.quanFruits)
        if (p->GetType() == FromModeHere) standIn = p;
    ASSERT_NE(standIn, nullptr);
    EXPECT_FALSE(standIn->isVisible());
    EXPECT_EQ(standIn->getPosition(), mud->getPosition());
    EXPECT_EQ(standIn->GetX(), 4);
    bool hinted = false;
    for (Node* hint : g->boardModel.djPreviewSprites)
        hinted |= hint->getPosition() == mud->getPosition();
    EXPECT_TRUE(hinted);
    // The next preview takes the stand-in off the board again.
    g->boardModel.selFruits.clear();
    g->DrawSelectDJ();
    EXPECT_EQ(standIn->getParent(), nullptr);
}

TEST_F(LinkScene, ReleasingAChainTakesThePreviewsHiddenStandInsOffTheBoard) {
    // Committed or dropped, the chain leaves no hidden stand-in behind.
    auto standIns = [this] {
        int n = 0;
        for (Node* child : g->boardModel.boardNode->getChildren())
            if (auto* p = dynamic_cast<FruitMode*>(child)) n += p->GetType() == FromModeHere;
        return n;
    };
    for (bool commit : {true, false}) {
        open();
        fill(Fruit1);
        for (int x : {3, 5}) {
            empty(x, 2);
            addBlock(x, 2, NiKuai)->SetXY(x, 2);
            g->boardModel.typeMap[x][2] = 101;
        }
        // The row prop rides to the chain's head in row 2, where the two mud cells are.
        place(2, 1, Fruit1, Heng);
        if (commit)
            drag({{2, 0}, {2, 1}, {2, 2}});
        else
            drag({{2, 1}, {2, 2}});
        ASSERT_EQ(standIns(), 2);
        world.runner().touchEnded(at(2, 2));
        // Runs at most 400 steps of 0.05, which is 20 seconds of game time, and stops as soon as
        // the board is at rest.
        for (int i = 0; i < 400 && !g->boardModel.boardAtRest(); ++i) world.runner().advance(0.05);
        EXPECT_EQ(standIns(), 0) << (commit ? "committed" : "dropped");
        // blPause is shared by all GameScene objects, so a pause left by this round would carry
        // over into the next.
        GameScene::blPause = false;
    }
}

TEST_F(LinkScene, ALiveNumberPieceIsLitButNotTaken) {
    open();
    fill(Fruit1);
    FruitMode* number = place(5, 1, Fruit2);
    number->SetMaxCount(5);
    place(2, 1, Fruit1, Heng);
    g->boardModel.selFruits = {g->boardModel.fruitMap[2][1]};
    g->DrawSelectDJ();
    EXPECT_NE(std::find(g->boardModel.quanFruits.begin(), g->boardModel.quanFruits.end(), number),
              g->boardModel.quanFruits.end());
    // The blast itself passes it (and the chain, and what lies off the window).
    BoardGrid<bool> taken = g->blastTakenCells();
    std::vector<BoardCell> takes;
    for (const BlastCell& c : blastTakes(g->boardState(), Heng, {2, 1}, FruitNone, taken))
        takes.push_back(c.cell);
    auto takes_ = [&](BoardCell c) {
        return std::find(takes.begin(), takes.end(), c) != takes.end();
    };
    EXPECT_FALSE(takes_({5, 1}));
    // The cell beyond the number piece is still taken: the piece is passed over and does not stop
    // the line.
    EXPECT_TRUE(takes_({6, 1}));
    EXPECT_FALSE(takes_({2, 1}));  // in the chain
    EXPECT_FALSE(takes_({1, 1}));  // off the window
    g->boardModel.selFruits.clear();
    g->DrawSelectDJ();
}

TEST_F(LinkScene, ASameColourPropTakesTheColourTheChainBeganWith) {
    open();
    fill(Fruit3);
    // The four chain pieces have four different colours, so the lit pieces tell which one the prop
    // went by. A linking prop sits between the first colour and Fruit5, and must not make Fruit5
    // the answer.
    place(2, 0, Fruit2);
    place(3, 0, Fruit1, LianJie);
    place(4, 0, Fruit5);
    place(5, 0, Fruit4, TongSe);
    FruitMode* two = place(6, 4, Fruit2);
    FruitMode* five = place(5, 4, Fruit5);
    for (int x = 2; x <= 5; ++x) g->boardModel.selFruits.push_back(g->boardModel.fruitMap[x][0]);
    g->DrawSelectDJ();
    auto lit = [&](FruitMode* p) {
        return std::find(g->boardModel.quanFruits.begin(), g->boardModel.quanFruits.end(), p) !=
               g->boardModel.quanFruits.end();
    };
    EXPECT_TRUE(lit(two));
    EXPECT_FALSE(lit(five));
    // Just the piece at (6, 4) counts: the chain's own Fruit2 piece is left out and the Fruit3
    // filling stays unlit.
    EXPECT_EQ(g->boardModel.quanFruits.size(), 1u);
    g->boardModel.selFruits.clear();
    g->DrawSelectDJ();
}

TEST_F(LinkScene, AfterTheWinEachPropsMarkerStandsOnItsOwnPiece) {
    open();
    fill(Fruit1);
    place(2, 2, Fruit1, Heng);
    place(5, 2, Fruit2, Heng);
    place(3, 0, Fruit3, ZhouWei);
    g->scoreState.blWin = true;
    // The pieces are not neighbours, so the chain is set directly and not dragged. Its head is (3,
    // 0), where line props would gather before the win.
    g->boardModel.selFruits = {g->boardModel.fruitMap[2][2], g->boardModel.fruitMap[5][2],
                               g->boardModel.fruitMap[3][0]};
    g->DrawSelectDJ();
    const auto got = markers(g);
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[0], std::make_tuple(Heng, 2, 2));
    // The marker keeps its own cell, but row 2 is already cleared by the first prop, so this one
    // turns to the column.
    EXPECT_EQ(got[1], std::make_tuple(Shu, 5, 2));
    EXPECT_EQ(got[2], std::make_tuple(ZhouWei, 3, 0));
    g->boardModel.selFruits.clear();
    g->DrawSelectDJ();
    g->scoreState.blWin = false;
}

TEST_F(LinkScene, TheCountBubbleFollowsTheFingerForTheLastSubTargetsColour) {
    open(1);
    fill(Fruit1);
    auto* sub = FruitMuBiao::create(Fruit1, 9, 0, 1);
    g->hudRoot->addChild(sub);
    // The list is replaced, which makes this target the last one whatever the level brought along.
    g->boardModel.numberMuBiaoList = {sub};
    drag({{2, 0}, {3, 0}});
    const Vec2 point = g->boardModel.boardNode->convertToNodeSpace(at(3, 0));
    // The bubble shows the chain's length, then the 9 the target was created with.
    EXPECT_EQ(g->numberPaddleLabel->getString(), "2:9");
    EXPECT_EQ(g->numberPaddle->getPosition(), Vec2(point.x, point.y + 80));
    world.runner().touchEnded(at(3, 0));
    // On release the bubble is not removed but parked at a fixed point outside the board.
    EXPECT_EQ(g->numberPaddle->getPosition(), Vec2(-100, -100));
}

}  // namespace
