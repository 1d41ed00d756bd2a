// Clearing a committed chain: order and timing, combo score and sounds, the star bar, props
// going off, recolouring, the path mover and props flown in at the end of a turn.
#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/nodes/LabelAtlas.h"
#include "game/pieces/BoardAssets.h"
#include "game/play/ClearTestBoard.h"

using namespace engine;

namespace {

using Cells = std::vector<BoardCell>;

// The prefix match at position 0 covers both the numbered chain sounds and the plain
// "sound/fruitclear.ogg", so an empty result means that neither kind was played.
std::vector<std::string> clearSounds(const std::vector<std::string>& effects) {
    std::vector<std::string> out;
    for (const std::string& e : effects)
        if (e.rfind("sound/fruitclear", 0) == 0) out.push_back(e);
    return out;
}

// The two-digit padding has to match the file names exactly, because the results are compared as
// whole strings: 1 gives "sound/fruitclear01.ogg".
std::string ClearSoundName(int i) {
    char name[40];
    std::snprintf(name, sizeof name, "sound/fruitclear%02d.ogg", i);
    return name;
}

}  // namespace

TEST_F(ClearBoard, ChainClearsInLinkOrderNinetyMillisecondsApartWithClimbingComboAndSounds) {
    const Cells chain = {{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {6, 1}, {5, 1}, {4, 1}, {3, 1}};
    Snapshot s = snapshot();
    commit(chain);
    advance(0.03);
    for (std::size_t k = 0; k < chain.size(); ++k) {
        EXPECT_EQ(removed(s).size(), k + 1) << "at " << 0.03 + 0.09 * double(k) << " s";
        advance(0.09);
    }
    // 5 + 10 + ... + 45.
    EXPECT_EQ(g->scoreState.score, 225);
    EXPECT_EQ(g->lbScore->getString(), "225");
    std::vector<std::string> expected;
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 1}) expected.push_back(ClearSoundName(i));
    EXPECT_EQ(clearSounds(effects()), expected);

    settle();
    EXPECT_EQ(g->boardModel.actionCount, 0);
    for (int x = 2; x <= 6; ++x)
        for (int y = 0; y <= 4; ++y)
            EXPECT_NE(g->boardModel.fruitMap[x][y], nullptr) << x << "," << y;
}

TEST_F(ClearBoard, StarsLightStrictlyAboveTheirMarks) {
    struct Case {
        int score, starScore, stars;
    };
    // A prop-taken piece scores 10.
    for (Case c : {Case{470, 1000, 0}, Case{471, 1000, 1}, Case{580, 1000, 1}, Case{581, 1000, 2},
                   Case{870, 1000, 2}, Case{871, 1000, 3}, Case{0, 11, 3}}) {
        for (Node* mark : {g->spStar11, g->spStar21, g->spStar31}) mark->setVisible(false);
        g->scoreState.starCount = 0;
        g->scoreState.score = c.score;
        g->scoreState.starScore = c.starScore;
        AudioEngine::getInstance()->getSilentBackend()->clearRecord();
        FruitMode* piece = place(2, 4, Fruit1);
        piece->setTag(7);
        g->RunClearFruitsAction(piece, 0);
        advance(0.03);
        EXPECT_EQ(g->scoreState.score, c.score + 10);
        EXPECT_EQ(g->scoreState.starCount, c.stars) << c.score << "/" << c.starScore;
        EXPECT_EQ(g->spStar11->isVisible(), c.stars >= 1);
        EXPECT_EQ(g->spStar21->isVisible(), c.stars >= 2);
        EXPECT_EQ(g->spStar31->isVisible(), c.stars >= 3);
        EXPECT_EQ(played("sound/progress_star.ogg"), c.stars);
        EXPECT_TRUE(clearSounds(effects()).empty());
        settle();
    }
}

TEST_F(ClearBoard, EachPropTakesItsCells) {
    // The chain runs along row 0 with the prop's marker on its head (4, 0). Stripes: kind 1 +
    // (x + y) % 3, so the chain's first piece is kind 3.
    struct Case {
        FruitDJ prop;
        Cells taken;  // besides the chain, column by column
    };
    const Cells chain = {{2, 0}, {3, 0}, {4, 0}};
    for (const Case& c : {
             Case{Heng, {{5, 0}, {6, 0}}},
             Case{Shu, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},
             Case{ZhouWei, {{3, 1}, {4, 1}, {5, 0}, {5, 1}}},
             Case{TongSe, {{2, 3}, {3, 2}, {4, 1}, {4, 4}, {5, 0}, {5, 3}, {6, 2}}},
         }) {
        for (int x = 2; x <= 6; ++x)
            for (int y = 0; y <= 4; ++y) place(x, y, FruitType(1 + (x + y) % 3));
        addMarker(4, 0, c.prop);
        Snapshot s = snapshot();
        commit(chain);
        settle();
        Cells expected = chain;
        expected.insert(expected.end(), c.taken.begin(), c.taken.end());
        std::sort(expected.begin(), expected.end(),
                  [](BoardCell a, BoardCell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        EXPECT_EQ(removed(s), expected) << "prop " << c.prop;
        EXPECT_TRUE(g->boardModel.daoJuList.empty());
        EXPECT_EQ(g->boardModel.actionCount, 0);
    }
}

// The blast along row 0 reaches (6, 0), and only then does the marker there fire and take the rest
// of column 6, although that cell was never in the chain.
TEST_F(ClearBoard, APropTakenByABlastGoesOffWhenItsPieceClears) {
    addMarker(4, 0, Heng);
    addMarker(6, 0, Shu);  // the marker the preview leaves on a prop piece in the row
    Snapshot s = snapshot();
    commit({{2, 0}, {3, 0}, {4, 0}});
    settle();
    EXPECT_EQ(removed(s),
              (Cells{{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}}));
}

TEST_F(ClearBoard, SameColourTargetsClearSixHundredthsApartAfterTheBlast) {
    addMarker(4, 0, TongSe);
    Snapshot s = snapshot();
    commit({{2, 0}, {3, 0}, {4, 0}});
    // When each of the seven kind-3 pieces outside the chain leaves the board.
    std::vector<double> times;
    for (double t = 0; t < 5 && times.size() < 3 + 7; t += 0.005) {
        advance(0.005);
        while (times.size() < removed(s).size()) times.push_back(t);
    }
    ASSERT_EQ(times.size(), 10u);
    for (std::size_t i = 4; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], 0.06, 0.02) << i;
    EXPECT_GT(times[3] - times[2], 0.1);  // the blast's own effect plays first
    settle();
    EXPECT_EQ(g->boardModel.boardNode->getChildByName(GameScene::kColourRunMarkName), nullptr);
    EXPECT_EQ(played("sound/fruitclear.ogg"), 7);
}

TEST_F(ClearBoard, SameColourRunsThatOverlapEachRemoveTheirOwnMarkOnce) {
    // A later run starts while the earlier one's flights are still out; it finds the colour's
    // pieces taken already. Each run's mark goes exactly once and the turn ends.
    for (const Cells& markers : {Cells{{2, 0}, {4, 0}}, Cells{{2, 0}, {3, 0}, {4, 0}}}) {
        for (int x = 2; x <= 6; ++x)
            for (int y = 0; y <= 4; ++y) place(x, y, FruitType(1 + (x + y) % 3));
        for (BoardCell m : markers) addMarker(m.x, m.y, TongSe);
        Snapshot s = snapshot();
        engine::LogCapture capture;
        commit({{2, 0}, {3, 0}, {4, 0}});
        // Overlap: a later run began ("Del Color") before the earlier run's last arrival.
        bool overlapped = false;
        for (int i = 0; i < 400 && !g->boardModel.boardAtRest(); ++i) {
            advance(0.01);
            const auto runs =
                std::count(capture.lines().begin(), capture.lines().end(), "Del Color");
            overlapped = overlapped || (runs > 1 && removed(s).size() < 10);
        }
        EXPECT_TRUE(overlapped) << markers.size();
        EXPECT_EQ(g->boardModel.actionCount, 0);
        EXPECT_EQ(g->boardModel.downCount, 0);
        EXPECT_EQ(g->boardModel.boardNode->getChildByName(GameScene::kColourRunMarkName), nullptr);
        // The chain and the seven other kind-3 pieces, each once.
        EXPECT_EQ(removed(s).size(), 10u);
        EXPECT_EQ(played("sound/fruitclear.ogg"), 7);
        engine::AudioEngine::getInstance()->getSilentBackend()->clearRecord();
    }
}

// The blast starts at (3, 1) and could reach (4, 1), (5, 1) and (6, 1). Only the first goes: (5,
// 1) still carries a number and (6, 1) is a drop item.
TEST_F(ClearBoard, RowBlastRunsOutwardsAndSkipsLiveNumberPiecesAndDropItems) {
    place(5, 1, Fruit2)->SetMaxCount(5);
    place(6, 1, DjMao);
    addMarker(3, 1, Heng);
    Snapshot s = snapshot();
    commit({{2, 1}, {3, 1}});
    // The head clears at 0.09 s and fires; (4, 1) is one cell away: 0.054 s later.
    advance(0.13);
    EXPECT_EQ(removed(s), (Cells{{2, 1}, {3, 1}}));
    advance(0.03);
    EXPECT_EQ(removed(s), (Cells{{2, 1}, {3, 1}, {4, 1}}));
    settle();
    EXPECT_EQ(removed(s), (Cells{{2, 1}, {3, 1}, {4, 1}}));
    EXPECT_EQ(played("sound/music_heng.ogg"), 1);
}

TEST_F(ClearBoard, OverlappingBlastsTakeEachPieceOnce) {
    addMarker(4, 0, Heng);
    addMarker(4, 0, ZhouWei);
    commit({{2, 0}, {3, 0}, {4, 0}});
    settle();
    // Chain 5 + 10 + 15; five distinct pieces taken by the two props at 10 each.
    EXPECT_EQ(g->scoreState.score, 30 + 50);
}

TEST_F(ClearBoard, ZhouWeiBianRecoloursItsNeighboursAndTheClearMakesItLast) {
    FruitMode* prop = place(4, 2, Fruit5);
    prop->SetDaoJu(ZhouWeiBian, true, nullptr);
    FruitMode* mover = place(3, 3, FromMode);
    auto kinds = [&] {
        std::vector<int> out;
        for (auto [x, y] :
             {std::pair{3, 2}, {3, 3}, {4, 3}, {5, 3}, {5, 2}, {5, 1}, {4, 1}, {3, 1}})
            out.push_back(g->boardModel.fruitMap[x][y]->GetType());
        return out;
    };
    const std::vector<int> before = kinds();
    g->ProcessZhouWeiBianDaoJu(prop, true);
    EXPECT_EQ(kinds(), (std::vector<int>{5, FromMode, 5, 5, 5, 5, 5, 5}));
    g->ProcessZhouWeiBianDaoJu(prop, true);
    EXPECT_EQ(kinds(), before);
    g->ProcessZhouWeiBianDaoJu(prop, true);
    g->ProcessZhouWeiBianDaoJu(prop, false);
    EXPECT_EQ(g->boardModel.fruitMap[3][2]->GetOrigType(), FruitNone);
    EXPECT_EQ(mover->GetType(), FromMode);
    g->ProcessZhouWeiBianDaoJu(prop, true);  // a second toggle no longer restores anything
    EXPECT_EQ(kinds()[0], 5);
}

TEST_F(ClearBoard, RecolouringKeepsTheCellCodesAndThePropLooksInStep) {
    // A recolouring prop next to another one: every neighbour's code follows its kind, and the
    // neighbouring prop keeps its own image in each colour.
    FruitMode* prop = place(4, 2, Fruit5);
    prop->SetDaoJu(ZhouWeiBian, true, nullptr);
    FruitMode* other = place(5, 2, Fruit2);
    other->SetDaoJu(ZhouWeiBian, true, nullptr);
    advance(1.0);  // both props' images are built
    auto expectInStep = [&](const char* when) {
        for (int x = 3; x <= 5; ++x)
            for (int y = 1; y <= 3; ++y) {
                FruitMode* p = g->boardModel.fruitMap[x][y];
                EXPECT_EQ(g->boardModel.typeMap[x][y], p->GetType())
                    << when << " " << x << "," << y;
            }
        EXPECT_TRUE(Shows(other, "zhouweibian" + std::to_string(other->GetType()) + ".png"))
            << when;
    };
    g->ProcessZhouWeiBianDaoJu(prop, true);
    EXPECT_EQ(other->GetType(), Fruit5);
    expectInStep("recoloured");
    g->ProcessZhouWeiBianDaoJu(prop, true);
    EXPECT_EQ(other->GetType(), Fruit2);
    expectInStep("turned back");
}

TEST_F(ClearBoard, PathMoverWalksItsChainAndStopsOnTheLastCellOrAtItsDestination) {
    for (bool toDestination : {false, true}) {
        for (int x = 2; x <= 6; ++x)
            for (int y = 0; y <= 4; ++y) place(x, y, FruitType(1 + (x + y) % 3));
        FruitMuBiao* target = addTarget(FromMode, 1);
        FruitMuBiao* open = addTarget(Ice, 1);  // the level is not won: no frenzy follows
        FruitMode* mover = place(2, 0, FromMode);
        if (toDestination) place(5, 0, FromToMode);
        g->scoreState.score = 0;
        g->blCatDue = false;
        RefPtr<FruitMode> hold(mover);
        Snapshot s = snapshot();
        commit({{2, 0}, {3, 0}, {4, 0}, {5, 0}});
        settle();
        SCOPED_TRACE(toDestination ? "to its destination" : "to a plain piece");
        // The turn ends: the counters reach 0 and the refill empties the chain list.
        EXPECT_EQ(g->boardModel.actionCount, 0);
        EXPECT_EQ(g->boardModel.downCount, 0);
        EXPECT_TRUE(g->boardModel.selFruits.empty());
        // The mover leaves its start cell, which refills, and holds no other cell.
        std::vector<BoardCell> held;
        for (int x = 0; x < kBoardCols; ++x)
            for (int y = 0; y < kBoardRows; ++y)
                if (g->boardModel.fruitMap[x][y] == mover) held.push_back({x, y});
        const Cells moverCells = toDestination ? Cells{} : Cells{{5, 0}};
        EXPECT_EQ(held, moverCells);
        EXPECT_NE(g->boardModel.fruitMap[2][0], nullptr);
        EXPECT_NE(g->boardModel.typeMap[2][0], FromMode);
        if (toDestination) {
            EXPECT_EQ(mover->getParent(), nullptr);
            EXPECT_TRUE(target->IsWin());
            EXPECT_TRUE(g->blCatDue);
            EXPECT_EQ(removed(s), (Cells{{2, 0}, {3, 0}, {4, 0}}));
            EXPECT_EQ(g->scoreState.score, 15);  // the destination scores nothing
        } else {
            EXPECT_EQ(g->boardModel.fruitMap[5][0], mover);
            EXPECT_EQ(g->boardModel.typeMap[5][0], FromModeHere);
            EXPECT_EQ(mover->GetX(), 5);
            EXPECT_TRUE(mover->getPosition().equals(g->boardModel.getPostionByVec2(5, 0)));
            EXPECT_FALSE(target->IsWin());
            EXPECT_EQ(g->scoreState.score, 5 + 10 + 15);
        }
        g->boardModel.muBiaoList.clear();
        target->removeFromParent();
        open->removeFromParent();
    }
}

TEST_F(ClearBoard, APathMoverWhoseLastPieceStaysUnderLinkIceGoesBackToItsStart) {
    FruitMode* mover = place(2, 0, FromMode);
    addBlock(5, 0, LinkIce, 2);
    commit({{2, 0}, {3, 0}, {4, 0}, {5, 0}});
    settle();
    EXPECT_EQ(mover->getParent(), g->boardModel.boardNode);
    EXPECT_EQ(g->boardModel.fruitMap[2][0], mover);
    EXPECT_EQ(g->boardModel.typeMap[2][0], FromMode);
    EXPECT_EQ(mover->GetX(), 2);
    EXPECT_EQ(mover->GetY(), 0);
    EXPECT_TRUE(mover->getPosition().equals(g->boardModel.getPostionByVec2(2, 0)));
    EXPECT_NE(g->boardModel.fruitMap[5][0], mover);
    EXPECT_EQ(g->boardModel.actionCount, 0);
}

TEST_F(ClearBoard, APropFliesToAFreePieceAndArrivesWithItsLook) {
    for (int x = 2; x <= 6; ++x)
        for (int y = 0; y <= 4; ++y)
            if (x != 6 || y != 4) g->boardModel.quanFruits.push_back(g->boardModel.fruitMap[x][y]);
    FruitMode* free = g->boardModel.fruitMap[6][4];
    g->RunFlyAddDaoJu(Vec2(100, 700), Shu, 1, 7);
    // Marked at once, so another draw of the batch passes it over.
    EXPECT_EQ(free->GetDJType(), Shu);
    EXPECT_EQ(g->GetDaoJuVec(), nullptr);
    EXPECT_EQ(g->boardModel.actionCount, 1);
    advance(0.3);
    EXPECT_NE(g->lbMove->getString(), "7");  // still waiting its 0.35 s turn
    advance(0.1);
    EXPECT_EQ(g->lbMove->getString(), "7");
    g->boardModel.quanFruits.clear();
    settle();
    EXPECT_EQ(g->boardModel.actionCount, 0);
    EXPECT_EQ(free->GetDJType(), Shu);
    EXPECT_NE(free->getChildByTag(FruitMode::kOverlayTag), nullptr);
}

TEST_F(ClearBoard, ADraggedChainIsClearedScoredAndRefilled) {
    const int moves = g->moveCount;
    std::vector<Vec2> points;
    for (auto [x, y] : {std::pair{2, 4}, {3, 3}, {4, 2}, {5, 1}, {6, 0}})
        points.push_back(
            g->boardModel.boardNode->convertToWorldSpace(g->boardModel.getPostionByVec2(x, y)));
    world.runner().drag(points);
    settle();
    EXPECT_EQ(g->scoreState.score, 5 + 10 + 15 + 20 + 25);
    EXPECT_EQ(g->moveCount, moves - 1);
    for (int x = 2; x <= 6; ++x)
        for (int y = 0; y <= 4; ++y)
            EXPECT_NE(g->boardModel.fruitMap[x][y], nullptr) << x << "," << y;
}

TEST_F(ClearBoard, ALongChainsForecastPropRisesAndFliesToAPieceAtTheEndOfTheTurn) {
    for (int x = 2; x <= 6; ++x)
        for (int y = 0; y <= 4; ++y) place(x, y, Fruit1);
    std::vector<Vec2> points;
    for (auto [x, y] : {std::pair{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {6, 1}, {5, 1}})
        points.push_back(
            g->boardModel.boardNode->convertToWorldSpace(g->boardModel.getPostionByVec2(x, y)));
    world.runner().drag(points);
    // The forecast rises from the head once the head has cleared (the seventh piece, 0.54 s).
    advance(0.6);
    EXPECT_EQ(g->boardModel.particles.size(), 1u);
    EXPECT_TRUE(g->boardModel.djTipSprites.empty());
    settle();
    EXPECT_TRUE(g->boardModel.particles.empty());
    int linkProps = 0;
    for (int x = 2; x <= 6; ++x)
        for (int y = 0; y <= 4; ++y)
            linkProps += g->boardModel.fruitMap[x][y] &&
                         g->boardModel.fruitMap[x][y]->GetDJType() == LianJie;
    EXPECT_EQ(linkProps, 1);
}

// The forecast prop rises and flies for about two seconds after the clears: the board must not
// take a new chain before it has landed, however long the finger took over the chain.
TEST_F(ClearBoard, TheBoardTakesNoChainWhileAChainsPropIsStillInTheAir) {
    for (double stepSeconds : {0.0, 0.05, 0.3}) {
        SCOPED_TRACE(stepSeconds);
        for (int x = 2; x <= 6; ++x)
            for (int y = 0; y <= 4; ++y) place(x, y, Fruit1);
        const Cells chain{{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {6, 1}, {5, 1}};
        auto& runner = world.runner();
        runner.touchBegan(
            g->boardModel.boardNode->convertToWorldSpace(g->boardModel.getPostionByVec2(2, 0)));
        for (BoardCell c : chain) {
            advance(stepSeconds);
            runner.touchMoved(g->boardModel.boardNode->convertToWorldSpace(
                g->boardModel.getPostionByVec2(c.x, c.y)));
        }
        runner.touchEnded(
            g->boardModel.boardNode->convertToWorldSpace(g->boardModel.getPostionByVec2(5, 1)));
        // What a new touch waits for.
        auto atRest = [this] {
            return g->boardModel.actionCount == 0 && g->boardModel.downCount == 0;
        };
        int frames = 0;
        for (; frames < 600 && !atRest(); ++frames) advance(1.0 / 60);
        ASSERT_TRUE(atRest());
        EXPECT_TRUE(g->boardModel.particles.empty()) << "at rest after " << frames << " frames";
        int linkProps = 0;
        for (int x = 2; x <= 6; ++x)
            for (int y = 0; y <= 4; ++y)
                linkProps += g->boardModel.fruitMap[x][y] &&
                             g->boardModel.fruitMap[x][y]->GetDJType() == LianJie;
        EXPECT_EQ(linkProps, 1) << "at rest after " << frames << " frames";
        settle();
    }
}

TEST_F(ClearBoard, AfterTheWinTheLastMovesBecomePropsThatAllGoOff) {
    g->scoreState.score = g->scoreState.targetScore - 1;
    g->moveCount = 3;
    std::vector<Vec2> points;
    for (auto [x, y] : {std::pair{2, 4}, {3, 3}, {4, 2}})
        points.push_back(
            g->boardModel.boardNode->convertToWorldSpace(g->boardModel.getPostionByVec2(x, y)));
    world.runner().drag(points);
    for (int i = 0; i < 600 && !GameScene::blPause; ++i) advance(0.05);
    EXPECT_TRUE(g->scoreState.blWin);
    EXPECT_TRUE(GameScene::blPause);  // the win dialog opened
    EXPECT_EQ(g->moveCount, 0);
    EXPECT_EQ(g->boardModel.actionCount, 0);
    for (int x = 2; x <= 6; ++x)
        for (int y = 0; y <= 4; ++y)
            if (FruitMode* p = g->boardModel.fruitMap[x][y]) {
                EXPECT_EQ(p->GetDJType(), DjNone) << x << "," << y;
            }
    // Three props took at least their own pieces, at 10 points each.
    EXPECT_GE(g->scoreState.score, g->scoreState.targetScore - 1 + 5 + 10 + 15 + 3 * 10);
}
