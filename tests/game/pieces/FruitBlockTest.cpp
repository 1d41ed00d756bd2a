// FruitBlock and FruitLine: images, scales, hits and the block-clear event.
#include <vector>

#include "BoardAssets.h"
#include "engine/core/EventDispatcher.h"
#include "game/pieces/ChuanChongAction.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitLine.h"

namespace {

// Pins down how board blocks and cell-edge lines look, how hits wear them down and how a block
// signals its end, plus where gate sprites sit and how they loop. The fixture starts listening for
// the block-clear event before each test body and records every payload, so a test hits a piece
// with updateIndex and then compares its frame and index with what was recorded. Pieces join the
// running scene through onBoard, and the runner's virtual clock drives the gate animation.
struct BlockCase {
    FruitType type;
    int index;
    const char* frame;
    float scale;
};

class FruitBlockTest : public BoardAssetsTest {
protected:
    void SetUp() override {
        BoardAssetsTest::SetUp();
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            kBlockClearEvent,
            [this](engine::EventCustom* e) { cleared.push_back(e->getUserData()); });
    }
    // Event payloads in arrival order. They are compared with block addresses by identity, so the
    // size tells how many ends were announced and each entry tells whose.
    std::vector<void*> cleared;
};

TEST_F(FruitBlockTest, EachTypeShowsItsImageAtItsScale) {
    const BlockCase cases[] = {
        {Ice, 1, "ice1.png", 1.0f},           {Ice, 2, "ice2.png", 1.0f},
        {LinkIce, 1, "link_ice1.png", 0.46f}, {LinkIce, 2, "link_ice2.png", 0.46f},
        {Land, 1, "land1.png", 0.46f},        {Land, 2, "land2.png", 0.46f},
        {NiKuai, 1, "nikuan1.png", 0.46f},    {NiKuai, 2, "nikuan2.png", 0.46f},
        {GuaiWu, 1, "guaiwu1.png", 1.0f},     {HideImg, 3, "hideimgbk.png", 0.46f},
    };
    // The HideImg row uses index 3 and still expects hideimgbk.png: the cover's picture does not
    // depend on its index, though GetIndex must return it unchanged.
    for (const BlockCase& c : cases) {
        FruitBlock* block = onBoard(FruitBlock::create(c.type, c.index));
        ASSERT_NE(block, nullptr) << c.frame;
        EXPECT_TRUE(Shows(block, c.frame)) << c.frame;
        EXPECT_FLOAT_EQ(block->getScale(), c.scale) << c.frame;
        EXPECT_EQ(block->GetIndex(), c.index);
        EXPECT_EQ(block->GetType(), c.type);
    }
    EXPECT_EQ(FruitBlock::create(FruitNone, 1), nullptr);
}

TEST_F(FruitBlockTest, StrengthTwoIceWeakensThenAnnouncesItsEnd) {
    FruitBlock* ice = onBoard(FruitBlock::create(Ice, 2));
    ice->SetXY(3, 4);
    ASSERT_TRUE(Shows(ice, "ice2.png"));

    // The first hit takes the index from 2 to 1 and swaps the picture without an event; only the
    // hit at index 1 sends one.
    ice->updateIndex();
    EXPECT_TRUE(Shows(ice, "ice1.png"));
    EXPECT_EQ(ice->GetIndex(), 1);
    EXPECT_TRUE(cleared.empty());

    ice->updateIndex();
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0], ice);
    // The caller removes it with its break animation; the block stays where it is.
    EXPECT_EQ(ice->getParent(), scene);
    EXPECT_EQ(ice->GetX(), 3);
    EXPECT_EQ(ice->GetY(), 4);
}

TEST_F(FruitBlockTest, HiddenPictureCoverAnnouncesItsEndToo) {
    FruitBlock* cover = onBoard(FruitBlock::create(HideImg, 1));
    cover->updateIndex();
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0], cover);
    EXPECT_TRUE(Shows(cover, "hideimgbk.png"));
}

TEST_F(FruitBlockTest, UnbreakableLineNeverChanges) {
    FruitLine* line = onBoard(FruitLine::create(99, 1));
    ASSERT_TRUE(Shows(line, "lineshu99.png"));
    // Index 99 is exempt from the countdown; an ordinary line would lose one per hit and read 94
    // after these five.
    for (int hit = 0; hit < 5; ++hit) line->updateIndex();
    EXPECT_EQ(line->GetIndex(), 99);
    EXPECT_TRUE(Shows(line, "lineshu99.png"));
}

TEST_F(FruitBlockTest, StrengthTwoLineWeakensThenRunsOut) {
    FruitLine* line = onBoard(FruitLine::create(2, 0));
    EXPECT_TRUE(Shows(line, "lineshu2.png"));
    EXPECT_FLOAT_EQ(line->getRotation(), 90.0f);  // a top-edge line is the vertical image turned
    EXPECT_FLOAT_EQ(line->getScale(), 0.5f);

    line->updateIndex();
    EXPECT_EQ(line->GetIndex(), 1);
    EXPECT_TRUE(Shows(line, "lineshu1.png"));
    line->updateIndex();
    EXPECT_EQ(line->GetIndex(), 0);  // the piece clear removes it now
    EXPECT_TRUE(cleared.empty());    // lines send no event

    // The second argument picks the edge: 0 above gave the turned image, 1 leaves it upright.
    FruitLine* left = onBoard(FruitLine::create(1, 1));
    EXPECT_FLOAT_EQ(left->getRotation(), 0.0f);
}

TEST_F(FruitBlockTest, GatesSitOffTheCellAndLoopTheirTwelveFrames) {
    engine::Node* board = onBoard(engine::Node::create());
    // The last argument picks the side of the cell: from y 200, 1 lands 34 lower at 166 and 2
    // lands 34 higher at 234, with x unchanged.
    engine::Sprite* entry = RunChuanChongAction(board, {100, 200}, 1);
    engine::Sprite* exit = RunChuanChongAction(board, {100, 200}, 2);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(entry->getPosition(), engine::Vec2(100, 166));
    EXPECT_EQ(exit->getPosition(), engine::Vec2(100, 234));
    EXPECT_FLOAT_EQ(entry->getScale(), 0.6f);
    EXPECT_EQ(entry->getParent(), board);
    EXPECT_EQ(entry->getLocalZOrder(), 35);
    EXPECT_TRUE(Shows(entry, "map_gate0.png"));
    // Frames last 0.08 s. Starting with 0.09 puts every later check 0.01 s inside a frame, away
    // from its boundary: 0.89 s falls in frame 11 (0.88 to 0.96), and 0.97 s is back in frame 0.
    runner.advance(0.09);
    EXPECT_TRUE(Shows(entry, "map_gate1.png"));
    runner.advance(0.08 * 10);
    EXPECT_TRUE(Shows(entry, "map_gate11.png"));
    runner.advance(0.08);  // and round again
    EXPECT_TRUE(Shows(entry, "map_gate0.png"));
}

}  // namespace
