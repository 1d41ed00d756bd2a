// Linking: the wall test, who may join a chain, and chains built by touches on a real board.
#include <gtest/gtest.h>

#include "game/play/LinkTestSupport.h"

using namespace engine;

namespace {

struct Wall {
    bool horizontal;  // on the top edge of (x, y), else on its left edge
    int x, y;
};

struct WallCase {
    const char* name;
    int ax, ay, bx, by;
    std::vector<Wall> walls;
    bool open;
};

TEST_F(LinkScene, LineWallsBlockStraightStepsAndDiagonalsOnlyByPairs) {
    open();
    const std::vector<WallCase> cases = {
        {"no walls", 3, 2, 4, 3, {}, true},
        {"side by side, wall on the right cell's left edge", 3, 2, 4, 2, {{false, 4, 2}}, false},
        {"side by side, wall on the left cell's left edge", 3, 2, 4, 2, {{false, 3, 2}}, true},
        {"above, wall on the lower cell's top edge", 3, 2, 3, 3, {{true, 3, 2}}, false},
        {"above, wall on the upper cell's top edge", 3, 2, 3, 3, {{true, 3, 3}}, true},
        // Diagonal up-right from (3, 2): the corner is where (4, 2) and (3, 3) meet too.
        {"one segment", 3, 2, 4, 3, {{false, 4, 2}}, true},
        {"both vertical", 3, 2, 4, 3, {{false, 4, 2}, {false, 4, 3}}, false},
        {"both horizontal", 3, 2, 4, 3, {{true, 3, 2}, {true, 4, 2}}, false},
        {"start cell's two sides", 3, 2, 4, 3, {{false, 4, 2}, {true, 3, 2}}, false},
        {"target cell's two sides", 3, 2, 4, 3, {{false, 4, 3}, {true, 4, 2}}, false},
        {"right-hand cell's two sides", 3, 2, 4, 3, {{false, 4, 2}, {true, 4, 2}}, true},
        {"upper cell's two sides", 3, 2, 4, 3, {{true, 3, 2}, {false, 4, 3}}, true},
        // Diagonal down-left from (4, 3) and the other two diagonals.
        {"up-left, start cell's sides", 4, 2, 3, 3, {{false, 4, 2}, {true, 4, 2}}, false},
        {"up-left, one segment", 4, 2, 3, 3, {{false, 4, 3}}, true},
        {"down-right, both horizontal", 3, 3, 4, 2, {{true, 3, 2}, {true, 4, 2}}, false},
        {"down-right, start cell's sides", 3, 3, 4, 2, {{false, 4, 3}, {true, 3, 2}}, false},
        {"down-left, target cell's sides", 4, 3, 3, 2, {{false, 4, 2}, {true, 3, 2}}, false},
        {"down-left, the other cells' sides", 4, 3, 3, 2, {{false, 4, 3}, {true, 3, 2}}, true},
        {"cells two apart are never separated", 3, 2, 5, 2, {{false, 4, 2}, {false, 5, 2}}, true},
    };
    for (const WallCase& c : cases) {
        g->boardModel.hengMap.reset(0);
        g->boardModel.shuMap.reset(0);
        for (const Wall& w : c.walls)
            (w.horizontal ? g->boardModel.hengMap : g->boardModel.shuMap)[w.x][w.y] = 1;
        EXPECT_EQ(g->boardModel.TestLineLink({c.ax, c.ay}, {c.bx, c.by}), c.open) << c.name;
        EXPECT_EQ(g->boardModel.TestLineLink({c.bx, c.by}, {c.ax, c.ay}), c.open)
            << c.name << " (back)";
    }
}

TEST_F(LinkScene, WhoMayJoinTheChain) {
    open();
    struct Piece {
        FruitType kind;
        FruitDJ dj = DjNone;
    };
    struct Case {
        const char* name;
        std::vector<Piece> chain;
        Piece candidate;
        bool add;
    };
    const std::vector<Case> cases = {
        {"same colour", {{Fruit1}}, {Fruit1}, true},
        {"other colour", {{Fruit1}}, {Fruit2}, false},
        {"drop item never", {{Fruit1}, {Fruit2, LianJie}}, {DjMao}, false},
        {"same-colour prop joins any chain", {{Fruit1}}, {Fruit3, TongSe}, true},
        {"link prop joins any chain", {{Fruit1}}, {Fruit3, LianJie}, true},
        {"after a link prop any colour", {{Fruit1}, {Fruit2, LianJie}}, {Fruit3}, true},
        {"after a same-colour prop: the colour before it",
         {{Fruit1}, {Fruit2, TongSe}},
         {Fruit1},
         true},
        {"after a same-colour prop: not its own colour",
         {{Fruit1}, {Fruit2, TongSe}},
         {Fruit2},
         false},
        {"after link then same-colour: any colour",
         {{Fruit1}, {Fruit2, LianJie}, {Fruit3, TongSe}},
         {Fruit4},
         true},
        {"after two same-colour props: the colour before them",
         {{Fruit1}, {Fruit2, TongSe}, {Fruit3, TongSe}},
         {Fruit1},
         true},
        {"after two same-colour props: another colour",
         {{Fruit1}, {Fruit2, TongSe}, {Fruit3, TongSe}},
         {Fruit3},
         false},
        {"mover takes any second piece", {{FromMode}}, {Fruit4}, true},
        {"mover chain follows its second piece", {{FromMode}, {Fruit4}}, {Fruit5}, false},
        {"mover chain takes the destination", {{FromMode}, {Fruit4}}, {FromToMode}, true},
        {"second mover never", {{FromMode}}, {FromMode}, false},
        {"a mover does not join a mover-coloured run", {{Fruit1}}, {FromMode}, false},
    };
    for (const Case& c : cases) {
        g->boardModel.selFruits.clear();
        int x = 2;
        for (const Piece& p : c.chain)
            g->boardModel.selFruits.push_back(place(x++, 4, p.kind, p.dj));
        FruitMode* candidate = place(x, 3, c.candidate.kind, c.candidate.dj);
        EXPECT_EQ(g->TestIsAdd(candidate), c.add) << c.name;
    }
    g->boardModel.selFruits.clear();
}

TEST_F(LinkScene, DraggingExtendsStepsBackAndSoundsEachPiece) {
    open();
    fill(Fruit1);
    // A snake through twelve cells.
    drag({{2, 0},
          {3, 0},
          {4, 0},
          {5, 0},
          {6, 0},
          {6, 1},
          {5, 1},
          {4, 1},
          {3, 1},
          {2, 1},
          {2, 2},
          {3, 2}});
    ASSERT_EQ(g->boardModel.selFruits.size(), 12u);
    const std::vector<std::string> expected = {
        "sound/select01.ogg", "sound/select01.ogg", "sound/select02.ogg", "sound/select03.ogg",
        "sound/select04.ogg", "sound/select05.ogg", "sound/select06.ogg", "sound/select07.ogg",
        "sound/select08.ogg", "sound/select01.ogg", "sound/select01.ogg", "sound/select02.ogg"};
    EXPECT_EQ(sounds(), expected);
    // Back onto the element before the head takes exactly one piece off.
    world.runner().touchMoved(at(2, 2));
    EXPECT_EQ(g->boardModel.selFruits.size(), 11u);
    EXPECT_EQ(g->boardModel.fruitMap[3][2]->getNumberOfRunningActions(), 0u);
    // Another chain piece under the finger changes nothing; so does the head itself.
    world.runner().touchMoved(at(3, 1));
    world.runner().touchMoved(at(2, 2));
    EXPECT_EQ(g->boardModel.selFruits.size(), 11u);
    world.runner().touchMoved(at(2, 1));
    world.runner().touchMoved(at(3, 1));
    EXPECT_EQ(g->boardModel.selFruits.size(), 9u);
    EXPECT_EQ(g->boardModel.selFruits.back(), g->boardModel.fruitMap[3][1]);
    world.runner().touchEnded(at(3, 1));
}

// A slow diagonal step past the corner the previous piece shares with the target: the
// previous piece pulses while selected, and its swollen box must not take the head off.
TEST_F(LinkScene, ASlowDiagonalTurnPastThePreviousPiecesCornerKeepsAllThree) {
    struct Turn {
        BoardCell previous, target;  // around the head at (4, 2)
    };
    const Turn turns[] = {
        {{4, 3}, {5, 3}},  // from above, on up-right
        {{3, 2}, {3, 3}},  // from the left, on up-left
        {{4, 1}, {3, 1}},  // from below, on down-left
        {{5, 2}, {5, 1}},  // from the right, on down-right
    };
    for (const Turn& t : turns) {
        open();
        fill(Fruit1);
        drag({{t.previous.x, t.previous.y}, {4, 2}});
        ASSERT_EQ(g->boardModel.selFruits.size(), 2u);
        // Towards the corner the head shares with the target, a hover there for a whole pulse
        // of the previous piece, then on into the target.
        const Vec2 from = at(4, 2), to = at(t.target.x, t.target.y);
        const Vec2 corner = (from + to) * 0.5f;
        const Vec2 step = (to - from) * (1.0f / 60);  // one point along each axis
        auto glide = [&](Vec2 a, Vec2 b, int frames) {
            for (int i = 1; i <= frames; ++i) {
                world.runner().advance(1.0 / 60);
                world.runner().touchMoved(a + (b - a) * (float(i) / frames));
            }
        };
        glide(from, corner - step * 2, 60);
        for (int i = 0; i < 42; ++i) {
            world.runner().advance(1.0 / 60);
            world.runner().touchMoved(corner - step * float(1 + i % 2));
        }
        EXPECT_EQ(g->boardModel.selFruits.size(), 2u) << "still on the head";
        glide(corner - step, to, 30);
        EXPECT_EQ(g->boardModel.selFruits.size(), 3u) << t.target.x << "," << t.target.y;
        if (g->boardModel.selFruits.size() == 3u) {
            EXPECT_EQ(g->boardModel.selFruits.back(),
                      g->boardModel.fruitMap[t.target.x][t.target.y]);
        }
        world.runner().touchEnded(to);
    }
}

TEST_F(LinkScene, AOneElementChainStaysOneElementOverItsStartPiece) {
    open();
    fill(Fruit1);
    drag({{4, 2}, {4, 2}});
    world.runner().touchMoved(at(4, 2, {10, 0}));
    world.runner().touchMoved(at(4, 2));
    EXPECT_EQ(g->boardModel.selFruits.size(), 1u);
}

TEST_F(LinkScene, WildcardPropsAndIceStartNothingButSlidingOnStarts) {
    open();
    fill(Fruit2);
    place(2, 0, Fruit2, TongSe);
    place(3, 0, Fruit2, ZhouWeiBian);
    place(4, 0, Fruit2, LianJie);
    addBlock(5, 0, Ice);
    for (int x = 2; x <= 5; ++x) {
        world.runner().touchBegan(at(x, 0));
        EXPECT_TRUE(g->boardModel.selFruits.empty()) << "column " << x;
        world.runner().touchEnded(at(x, 0));
    }
    // Off the board, then onto an ordinary piece.
    world.runner().touchBegan(at(4, 6));
    EXPECT_TRUE(g->boardModel.selFruits.empty());
    world.runner().touchMoved(at(4, 2));
    ASSERT_EQ(g->boardModel.selFruits.size(), 1u);
    EXPECT_EQ(sounds(), std::vector<std::string>{"sound/select01.ogg"});
    world.runner().touchEnded(at(4, 2));
}

TEST_F(LinkScene, IcedNeighboursAndBoxEdgesAreNotReached) {
    open();
    fill(Fruit3);
    addBlock(3, 3, Ice);
    world.runner().touchBegan(at(4, 2));
    world.runner().touchMoved(at(3, 3));
    EXPECT_EQ(g->boardModel.selFruits.size(), 1u);
    // Within 3 points of the edge of a neighbour's box the finger has not reached it yet.
    const float half = g->boardModel.fruitMap[5][2]->getBoundingBox().size.width / 2;
    world.runner().touchMoved(at(5, 2, {-half + 2, 0}));
    EXPECT_EQ(g->boardModel.selFruits.size(), 1u);
    world.runner().touchMoved(at(5, 2, {-half + 4, 0}));
    EXPECT_EQ(g->boardModel.selFruits.size(), 2u);
    world.runner().touchEnded(at(5, 2));
}

TEST_F(LinkScene, AnIcedNeighbourUnderTheFingerEndsTheSearch) {
    open();
    fill(Fruit3);
    // The up-left neighbour, visited before the up one, is iced and blown up so that its box
    // also covers most of the up neighbour's.
    addBlock(3, 3, Ice);
    g->boardModel.fruitMap[3][3]->setScale(1.6f);
    world.runner().touchBegan(at(4, 2));
    world.runner().touchMoved(at(4, 3, {-20, 0}));
    EXPECT_EQ(g->boardModel.selFruits.size(), 1u);
    // Without the ice the same point reaches the first neighbour in order.
    g->boardModel.blockMap[3][3]->removeFromParent();
    g->boardModel.blockMap[3][3] = nullptr;
    world.runner().touchMoved(at(4, 3, {-20, 0}));
    ASSERT_EQ(g->boardModel.selFruits.size(), 2u);
    EXPECT_EQ(g->boardModel.selFruits.back(), g->boardModel.fruitMap[3][3]);
    world.runner().touchEnded(at(4, 3));
}

TEST_F(LinkScene, AHelpMoveTakesOnlyItsOwnCells) {
    open(1, true);
    ASSERT_FALSE(g->boardModel.helpPaths.empty());
    const std::vector<BoardCell>& help = g->boardModel.helpPaths[0];
    BoardCell outside{6, 4};
    ASSERT_EQ(std::find(help.begin(), help.end(), outside), help.end());
    world.runner().touchBegan(at(outside.x, outside.y));
    EXPECT_TRUE(g->boardModel.selFruits.empty());
    world.runner().touchEnded(at(outside.x, outside.y));
    // Sliding onto it neither starts a chain nor draws anything.
    world.runner().touchBegan(at(4, 7));
    world.runner().touchMoved(at(outside.x, outside.y));
    EXPECT_TRUE(g->boardModel.selFruits.empty());
    EXPECT_TRUE(g->boardModel.linkSprites.empty());
    world.runner().touchEnded(at(outside.x, outside.y));
    // A help cell starts one.
    world.runner().touchBegan(at(help[0].x, help[0].y));
    EXPECT_EQ(g->boardModel.selFruits.size(), 1u);
    world.runner().touchEnded(at(help[0].x, help[0].y));
}

TEST_F(LinkScene, ATimedLevelsClockStartsOnlyAtATouchLandingOnAPiece) {
    open(105);
    ASSERT_FALSE(g->blMoveMode);
    FruitMode* piece = nullptr;
    for (int x = g->boardModel.minCol; x <= g->boardModel.maxCol && !piece; ++x)
        for (int y = g->boardModel.viewBottom; y <= g->boardModel.viewTop && !piece; ++y)
            if (g->boardModel.fruitMap[x][y] &&
                g->getSelModeFromAll(g->boardModel.getPostionByVec2(x, y)))
                piece = g->boardModel.fruitMap[x][y];
    ASSERT_NE(piece, nullptr);
    world.runner().touchBegan(g->boardModel.boardNode->convertToWorldSpace({-200, -200}));
    world.runner().touchMoved(g->boardModel.boardNode->convertToWorldSpace(piece->getPosition()));
    EXPECT_EQ(g->boardModel.selFruits.size(), 1u);
    EXPECT_FALSE(g->isScheduled(&GameScene::update));
    world.runner().touchEnded(g->boardModel.boardNode->convertToWorldSpace(piece->getPosition()));
    world.runner().tap(g->boardModel.boardNode->convertToWorldSpace(piece->getPosition()));
    EXPECT_TRUE(g->isScheduled(&GameScene::update));
}

}  // namespace
