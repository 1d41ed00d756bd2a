// Each obstacle kind's row against the game: a small board with one obstacle at its full
// strength, hit until it breaks by the clears its row names, its frame and sounds on the way.
#include <algorithm>
#include <map>

#include "engine/resources/SpriteFrameCache.h"
#include "game/board/ObstacleKinds.h"
#include "game/play/ClearTestBoard.h"

using namespace engine;

namespace {

class ObstacleRow : public ClearBoard, public ::testing::WithParamInterface<int> {
protected:
    const ObstacleKind& row() const { return kObstacleKinds[GetParam()]; }
    FruitBlock* inCell(int x, int y) const {
        return row().layer == ObstacleLayer::Floor ? g->boardModel.floorMap[x][y]
                                                   : g->boardModel.blockMap[x][y];
    }
    void expectFrame(FruitBlock* block, int strength) {
        const std::string name = obstacleFrame(row().kind, strength);
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name << " is not a loaded frame";
        EXPECT_EQ(block->getSpriteFrame(), frame) << name;
    }
};

TEST_P(ObstacleRow, TakesOneHitPerClearItsRowNamesUntilItBreaks) {
    const ObstacleKind& kind = row();
    SCOPED_TRACE(kind.name);
    FruitBlock* block = addBlock(4, 1, kind.kind, kind.maxStrength);
    RefPtr<FruitBlock> hold(block);
    expectFrame(block, kind.maxStrength);

    // A clear beside it hits only a kind hit from the side.
    const bool fromSide = kind.hit == ObstacleHit::PieceOrSide;
    if (!fromSide) {
        commit({{3, 1}});
        settle();
        EXPECT_EQ(block->GetIndex(), kind.maxStrength) << "hit from the side";
    }
    const BoardCell hitFrom = fromSide ? BoardCell{3, 1} : BoardCell{4, 1};
    std::map<std::string, int> sounds;
    for (int left = kind.maxStrength - 1; left >= 0; --left) {
        commit({hitFrom});
        settle();
        ++sounds[left > 0 ? kind.crackSound : kind.breakSound];
        if (left == 0) break;
        EXPECT_EQ(block->GetIndex(), left);
        EXPECT_EQ(inCell(4, 1), block);
        expectFrame(block, left);
    }
    EXPECT_EQ(inCell(4, 1), nullptr);
    advance(1.3);  // a thrown floor leaves the board as its throw ends
    EXPECT_EQ(block->getParent(), nullptr);
    // The cell holds a piece again: the one under it or a new one.
    ASSERT_NE(g->boardModel.fruitMap[4][1], nullptr);
    EXPECT_EQ(g->boardModel.typeMap[4][1], g->boardModel.fruitMap[4][1]->GetType());
    // Every obstacle sound heard, counted: none missing, none another kind's.
    sounds.erase("");
    std::map<std::string, int> heard;
    for (const std::string& effect : effects())
        for (const ObstacleKind& other : kObstacleKinds)
            if (effect == other.breakSound || effect == other.crackSound) {
                ++heard[effect];
                break;
            }
    EXPECT_EQ(heard, sounds);
}

// The level values place the kind at strengths up to its row's most, the most included.
TEST_P(ObstacleRow, ItsLevelValuesGiveStrengthsUpToItsMost) {
    const ObstacleKind& kind = row();
    if (!kind.strength) return;  // placed from the level's objects, not from a value
    int most = 0;
    for (int v = 0; v < kCellLoadEnd - kCellLoadBase; ++v) most = std::max(most, kind.strength(v));
    EXPECT_EQ(most, kind.maxStrength) << kind.name;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ObstacleRow,
                         ::testing::Range(0, int(std::size(kObstacleKinds))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name = kObstacleKinds[info.param].tag;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
