// A seed and the inputs decide a play: the same level and seed, played twice in one process,
// end with the same score, stars and board whatever the heap holds and however many draws the
// effects make.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <vector>

#include "engine/base/EffectRandom.h"
#include "game/pieces/FruitMode.h"
#include "game/support/GameWorld.h"
#include "game/support/SoakPlay.h"

namespace {

// Blocks of a piece's size, allocated and freed in a scrambled order so that the next pieces
// land at other addresses (and freed ones come back in another order) than in the first play.
class HeapChurn {
public:
    explicit HeapChurn(int count) {
        for (int i = 0; i < count; ++i) blocks_.push_back(::operator new(sizeof(FruitMode)));
        for (std::size_t i = 0; i < blocks_.size(); i += 3) release(i);
        for (std::size_t i = blocks_.size(); i-- > 1;)
            if (i % 3 == 1) release(i);
    }
    ~HeapChurn() {
        for (std::size_t i = 0; i < blocks_.size(); ++i) release(i);
    }

private:
    void release(std::size_t i) {
        ::operator delete(blocks_[i]);
        blocks_[i] = nullptr;
    }
    std::vector<void*> blocks_;
};

SoakResult play(int level, int seed, const std::function<void(GameScene&)>& betweenTurns = {}) {
    GameWorld world;
    return playSoak(world, level, seed, betweenTurns);
}

void expectSamePlay(const SoakResult& a, const SoakResult& b, const char* what) {
    EXPECT_TRUE(a.faults.empty() && b.faults.empty()) << what;
    EXPECT_EQ(a.ending, b.ending) << what;
    EXPECT_EQ(a.turns, b.turns) << what;
    EXPECT_EQ(a.score, b.score) << what;
    EXPECT_EQ(a.stars, b.stars) << what;
    EXPECT_TRUE(a.board == b.board) << what;
}

TEST(SeededPlay, TheSameSeedPlaysTheSameWhateverTheHeapAndTheEffectsDo) {
    // Level 4 wins early and spends most of its moves in the after-win frenzy; level 56 plays
    // same-colour props.
    for (int level : {4, 56}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const SoakResult first = play(level, 7);
        ASSERT_NE(first.ending, SoakResult::Ending::None);
        {
            HeapChurn churn(4000);
            expectSamePlay(first, play(level, 7), "after the heap was churned");
        }
        // An effect that emits more particles draws more from the effects' generator.
        expectSamePlay(first,
                       play(level, 7,
                            [](GameScene&) {
                                for (int i = 0; i < 700; ++i) engine::effectRandom();
                            }),
                       "with more effect draws between turns");
        // And a different seed plays a different game, so the comparison can fail.
        EXPECT_FALSE(play(level, 8).board == first.board);
    }
}

}  // namespace
