// The bot's forecast of a release against what the clear then really does, and the bot's pick.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "CasualBot.h"
#include "ChainFinder.h"
#include "ChainForecast.h"
#include "TargetBot.h"
#include "game/pieces/FruitLine.h"
#include "game/play/ClearTestBoard.h"

namespace {

using ChainForecastTest = ClearBoard;

class ForecastAgrees : public ClearBoard, public ::testing::WithParamInterface<int> {
public:
    using ClearBoard::addBlock;
    using ClearBoard::addLine;
    using ClearBoard::g;
    using ClearBoard::place;
};

struct ForecastCase {
    const char* name;
    std::function<void(ForecastAgrees&)> setUp;
    std::vector<BoardCell> chain;
};

const ForecastCase kCases[] = {
    {"ice beside, mud beside, a line shielding a second ice",
     [](ForecastAgrees& b) {
         for (int x : {3, 4, 5}) b.place(x, 1, Fruit1);
         b.addBlock(3, 2, Ice, 1);
         b.addBlock(4, 0, NiKuai, 2);
         b.addBlock(5, 2, Ice, 1);
         b.addLine(5, 1, false, 1);  // the top edge of (5, 1)
     },
     {{3, 1}, {4, 1}, {5, 1}}},
    {"a row prop whose blast sets off a column prop",
     [](ForecastAgrees& b) {
         for (int x : {2, 3, 4}) b.place(x, 0, Fruit1);
         b.place(5, 0, Fruit2);
         b.g->boardModel.fruitMap[3][0]->SetDaoJu(Heng, true, nullptr);
         b.place(6, 0, Fruit3)->SetDaoJu(Shu, true, nullptr);
     },
     {{2, 0}, {3, 0}, {4, 0}}},
    {"link ice over a chain piece, land under another",
     [](ForecastAgrees& b) {
         for (int x : {2, 3, 4}) b.place(x, 2, Fruit2);
         b.addBlock(3, 2, LinkIce, 1);
         b.addBlock(4, 2, Land, 2);
     },
     {{2, 2}, {3, 2}, {4, 2}}},
    {"an area prop reaching mud through a stand-in",
     [](ForecastAgrees& b) {
         for (int y : {1, 2, 3}) b.place(2, y, Fruit3);
         b.g->boardModel.fruitMap[2][2]->SetDaoJu(ZhouWei, true, nullptr);
         b.addBlock(3, 4, NiKuai, 1);
     },
     {{2, 1}, {2, 2}, {2, 3}}},
    // Ice the chain's end broke is still on the board when the row blast takes the piece under
    // it: that clear hits the ice beside it.
    {"a row blast through ice just broken, with ice beside it",
     [](ForecastAgrees& b) {
         for (int x : {2, 3, 4}) b.place(x, 1, Fruit1);
         b.g->boardModel.fruitMap[2][1]->SetDaoJu(Heng, true, nullptr);
         b.addBlock(5, 1, Ice, 1);
         b.addBlock(5, 2, Ice, 1);
     },
     {{2, 1}, {3, 1}, {4, 1}}},
    // The line under (3, 3) is the line over (3, 2): gone with the first hit.
    {"a line two cleared cells share",
     [](ForecastAgrees& b) {
         for (BoardCell c : {BoardCell{3, 2}, {2, 2}, {3, 3}}) b.place(c.x, c.y, Fruit1);
         b.addLine(3, 2, false, 1);
     },
     {{3, 2}, {2, 2}, {3, 3}}},
};

}  // namespace

// Each case is forecast, then released through the preview and the clear; the progress of
// every kind (whole pieces, and shares of blocks by the hits they took), the points and the hits
// on lines agree.
TEST_P(ForecastAgrees, WithTheClear) {
    {
        const ForecastCase& c = kCases[GetParam()];
        SCOPED_TRACE(c.name);
        c.setUp(*this);
        std::vector<FruitMode*> chain;
        for (BoardCell cell : c.chain) chain.push_back(g->boardModel.fruitMap[cell.x][cell.y]);
        ChainForecast forecast(*g);
        const Forecast f = forecast.of(chain);

        // What stands before the release, held so it can be asked afterwards.
        Snapshot pieces = snapshot();
        std::vector<std::pair<engine::RefPtr<FruitBlock>, int>> blocks;
        for (int x = 2; x <= 6; ++x)
            for (int y = 0; y <= 4; ++y)
                for (FruitBlock* block :
                     {g->boardModel.blockMap[x][y], g->boardModel.floorMap[x][y]})
                    if (block)
                        blocks.push_back({engine::RefPtr<FruitBlock>(block), block->GetIndex()});
        std::vector<std::pair<engine::RefPtr<FruitLine>, int>> lines;
        for (int x = 2; x <= 7; ++x)
            for (int y = 0; y <= 5; ++y)
                for (FruitLine* line :
                     {g->boardModel.hengLineMap[x][y], g->boardModel.shuLineMap[x][y]})
                    if (line) lines.push_back({engine::RefPtr<FruitLine>(line), line->GetIndex()});
        const int scoreBefore = g->scoreState.score;
        g->boardModel.selFruits = chain;
        g->DrawSelectDJ();
        commit(c.chain);
        settle();

        std::map<int, float> actual;
        for (BoardCell cell : removed(pieces))
            for (std::size_t i = 0; i < pieces.cells.size(); ++i)
                if (pieces.cells[i] == cell) actual[pieces.pieces[i]->GetType()] += 1;
        for (auto& [block, before] : blocks)
            actual[block->GetType()] += float(before - block->GetIndex()) / float(before);
        for (int kind : {1, 2, 3, int(Ice), int(LinkIce), int(Land), int(NiKuai)})
            EXPECT_FLOAT_EQ(f.progress[kind], actual[kind]) << "kind " << kind;
        EXPECT_EQ(f.points, g->scoreState.score - scoreBefore);
        int lineHits = 0;
        for (auto& [line, before] : lines) lineHits += before - line->GetIndex();
        EXPECT_EQ(f.linesHit, lineHits);
    }
}

INSTANTIATE_TEST_SUITE_P(Releases, ForecastAgrees,
                         ::testing::Range(0, int(sizeof kCases / sizeof kCases[0])));

// With ice the open target, the target bot drags a chain that hits the ice; the longest chain
// bot drags the long one far from it.
TEST_F(ChainForecastTest, TheTargetBotPlaysTheOpenTarget) {
    for (int x = 2; x <= 6; ++x)
        for (int y = 0; y <= 4; ++y) place(x, y, FruitType(1 + (x + y) % 3));
    for (int x = 2; x <= 6; ++x) place(x, 0, Fruit4);  // a long chain along the bottom row
    for (int y = 2; y <= 4; ++y) place(6, y, Fruit5);  // a short chain up the right column
    addBlock(5, 3, Ice, 1);
    g->boardModel.muBiaoList.clear();
    addTarget(Ice, 1);

    ChainForecast forecast(*g);
    const std::vector<FruitMode*> longest = findLongestChain(*g);
    ASSERT_EQ(longest.size(), 5u);
    EXPECT_EQ(longest.front()->GetType(), Fruit4);
    EXPECT_EQ(forecast.of(longest).progress[Ice], 0);
    const std::vector<FruitMode*> target = findTargetChain(*g);
    ASSERT_GE(target.size(), 3u);
    EXPECT_EQ(forecast.of(target).progress[Ice], 1);
}

// On a board of one colour the casual bot sees no chain past its sight, picks the same chain
// again for the same play, and leaves the board's generator where it was; on the ice board it
// still plays the ice more often than not.
TEST_F(ChainForecastTest, TheCasualBotSeesShortChainsReadsTargetsAndReplays) {
    for (int x = 2; x <= 6; ++x)
        for (int y = 0; y <= 4; ++y) place(x, y, Fruit1);
    const CasualLimits limits;
    std::set<std::size_t> lengths;
    for (int seed = 1; seed <= 40; ++seed) {
        BoardRandom before = g->boardModel.boardRandom;
        CasualBot bot(1, seed), again(1, seed);
        const std::vector<FruitMode*> chain = bot.pick(*g);
        EXPECT_EQ(again.pick(*g), chain) << seed;
        EXPECT_EQ(before.next(), g->boardModel.boardRandom.next()) << seed;
        ASSERT_GE(chain.size(), 3u);
        EXPECT_LE(int(chain.size()), limits.longestSight) << seed;
        lengths.insert(chain.size());
    }
    EXPECT_GT(lengths.size(), 2u);  // not one fixed length: the look and the slips vary

    for (int x = 2; x <= 6; ++x)
        for (int y = 0; y <= 4; ++y) place(x, y, FruitType(1 + (x + y) % 3));
    for (int x = 2; x <= 6; ++x) place(x, 0, Fruit4);
    for (int y = 2; y <= 4; ++y) place(6, y, Fruit5);
    addBlock(5, 3, Ice, 1);
    g->boardModel.muBiaoList.clear();
    addTarget(Ice, 1);
    ChainForecast forecast(*g);
    int onIce = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        CasualBot bot(1, seed);
        onIce += forecast.of(bot.pick(*g)).progress[Ice] > 0;
    }
    EXPECT_GE(onIce, 24);
    EXPECT_LT(onIce, 40);  // some plain moves miss it
}

// A chain that meets every open target is worth more than any chain that does not, and
// progress beyond what a target still needs is worth nothing.
TEST(ChainValue, WinningNowFirstAndNothingPastTheTarget) {
    OpenTargets open;
    open.items = {{Fruit1, 3, 20}, {Ice, 1, 4}};
    open.movesLeft = 10;
    Forecast wins, big, past;
    wins.progress[Fruit1] = 3;
    wins.progress[Ice] = 1;
    big.progress[Fruit1] = 3;
    big.progress[Ice] = 0.5f;
    big.propMade = TongSe;
    big.points = 2000;
    big.linesHit = 10;
    past = wins;
    past.progress[Fruit1] = 12;
    EXPECT_GT(chainValue(wins, open), chainValue(big, open));
    EXPECT_FLOAT_EQ(chainValue(past, open), chainValue(wins, open));
}
