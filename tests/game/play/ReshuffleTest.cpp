// The dead-board test and the reshuffle: which boards have a chain, the swap, the fourth failure.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/base/Log.h"
#include "game/play/FillTestBoard.h"

using namespace engine;

namespace {

class Reshuffle : public FillTestBoard {};

TEST_F(Reshuffle, WhichBoardsHaveAChain) {
    struct Wall {
        bool top;  // hengMap (top edge) or shuMap (left edge)
        int x, y;
    };
    struct Prop {
        int x, y;
        FruitDJ dj;
    };
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<Wall> walls;
        bool iceOnCentre;
        bool found;
        std::vector<Prop> props = {};
    };
    const Case cases[] = {
        {"pair and a diagonal", {"123", "114", "567"}, {}, false, true},
        {"a row of three", {"111", "234", "567"}, {}, false, true},
        {"a row of three, wall after the first",
         {"111", "234", "567"},
         {{false, 1, 2}},
         false,
         false},
        {"a diagonal pair and a side", {"231", "115", "678"}, {}, false, true},
        // The two walls of the centre's up-right corner cut the diagonal step.
        {"diagonal through a corner of walls",
         {"231", "115", "678"},
         {{false, 2, 1}, {true, 1, 1}},
         false,
         false},
        {"only through ice", {"121", "313", "567"}, {}, true, false},
        {"no two neighbours alike", {"123", "456", "789"}, {}, false, false},
        // A chain starts on neither a recolouring nor a wild prop: a row of three whose ends
        // are such props cannot be drawn (the soak met one on level 25, seed 27: no chain to
        // play, and no reshuffle).
        {"a row of three, recolouring props at both ends",
         {"111", "234", "567"},
         {},
         false,
         false,
         {{0, 2, ZhouWeiBian}, {2, 2, ZhouWeiBian}}},
        {"a row of three, a recolouring and a linking prop at the ends",
         {"111", "234", "567"},
         {},
         false,
         false,
         {{0, 2, ZhouWeiBian}, {2, 2, LianJie}}},
        {"a row of three, a same-colour prop and a recolouring prop at the ends",
         {"111", "234", "567"},
         {},
         false,
         false,
         {{0, 2, TongSe}, {2, 2, ZhouWeiBian}}},
        {"a row of three, one end a recolouring prop",
         {"111", "234", "567"},
         {},
         false,
         true,
         {{0, 2, ZhouWeiBian}}},
    };
    open();
    for (const Case& c : cases) {
        layout(c.rows);
        g->boardModel.hengMap.reset(0);
        g->boardModel.shuMap.reset(0);
        for (const Wall& w : c.walls)
            (w.top ? g->boardModel.hengMap : g->boardModel.shuMap)[w.x][w.y] = 1;
        if (c.iceOnCentre) g->boardModel.typeMap[1][1] = kCellFixed;
        for (const Prop& p : c.props)
            g->boardModel.fruitMap[p.x][p.y]->SetDaoJu(p.dj, true, nullptr);
        g->noLinkCount = 0;
        EXPECT_EQ(g->TestHaveLink(), c.found) << c.name;
        EXPECT_EQ(g->noLinkCount, c.found ? 0 : 1) << c.name;
    }
}

// The same cells, taken in the same order and swapped by the same draws, give the board the
// reshuffle must arrive at.
std::map<std::pair<int, int>, int> expectedShuffle(const std::vector<std::pair<int, int>>& cells,
                                                   std::map<std::pair<int, int>, int> kinds,
                                                   unsigned seed) {
    BoardRandom draws;
    draws.seed(seed);
    std::vector<std::pair<int, int>> order = cells;
    const int size = int(order.size());
    for (int i = 0; i < size; ++i) std::swap(order[i], order[draws.below(size)]);
    auto result = kinds;
    for (int i = 1; i < size; i += 2) std::swap(result[order[i - 1]], result[order[i]]);
    return result;
}

TEST_F(Reshuffle, ADeadBoardIsReshuffledAndTheOddPieceStays) {
    open();
    layout({"123", "456", "789"});
    std::vector<std::pair<int, int>> cells;
    std::map<std::pair<int, int>, int> kinds;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            cells.push_back({x, y});
            kinds[{x, y}] = g->boardModel.typeMap[x][y];
        }
    const auto expected = expectedShuffle(cells, kinds, 7);
    g->blFillDone = false;  // as while a fill pass runs: this one shuffle is not tested again
    g->boardModel.boardRandom.seed(7);
    EXPECT_FALSE(g->TestHaveLink());
    EXPECT_EQ(g->boardModel.downCount, 8);  // four pairs, two moves each
    for (auto [cell, kind] : expected)
        EXPECT_EQ(g->boardModel.typeMap[cell.first][cell.second], kind);
    world.runner().advance(0.61);
    EXPECT_EQ(g->boardModel.downCount, 0);
    int unmoved = 0;
    for (auto [cell, kind] : expected) unmoved += kinds[cell] == kind;
    EXPECT_EQ(unmoved, 1);
    expectConsistent();
}

TEST_F(Reshuffle, ThreeReshufflesThenTheFourthDeadBoardLoses) {
    open();
    // Nine different kinds: no shuffle can make a chain.
    layout({"123", "456", "789"});
    g->blFillDone = true;
    g->scoreState.score = 321;
    StoredKeys::setOverCountVideo(0);
    LogCapture log;
    EXPECT_FALSE(g->TestHaveLink());
    world.runner().advance(3 * 0.61);
    EXPECT_EQ(countLines(log, "Have Line NO"), 4);
    EXPECT_EQ(g->noLinkCount, 4);
    EXPECT_TRUE(GameScene::blPause);
    world.runner().advance(1.7);
    EXPECT_EQ(StoredKeys::getOverCountVideo(), 0) << "the notice is still up";
    world.runner().advance(0.2);
    EXPECT_EQ(StoredKeys::getOverCountVideo(), 1);
    EXPECT_EQ(StoredKeys::getScore(g->level), 321);
}

TEST_F(Reshuffle, ASuccessResetsTheCount) {
    open();
    layout({"123", "456", "789"});
    g->noLinkCount = 2;
    g->boardModel.typeMap[1][1] = 1;
    g->boardModel.typeMap[1][2] = 1;
    EXPECT_TRUE(g->TestHaveLink());
    EXPECT_EQ(g->noLinkCount, 0);
}

}  // namespace
