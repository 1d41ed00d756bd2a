// Real levels played with props in every chain: blasts over obstacles, lines, drop items and
// number pieces always end their turn with the counters at 0 and the grids in order.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "game/pieces/FruitMode.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"
#include "game/support/GameWorld.h"

using namespace engine;

namespace {

class ClearSoak : public ::testing::Test {
protected:
    GameScene* open(int level) {
        StoredKeys::setCurrentLevel(level);
        Scene* scene = GameScene::createScene();
        Director::getInstance()->runWithScene(scene);
        g = GameScene::playOf(scene);
        world.runner().advance(1.9);
        g->RemoveZheYan();
        g->boardModel.helpPaths.clear();
        g->moveCount = 99;
        settle();
        return g;
    }
    void settle() {
        for (int i = 0; i < 400 && !g->boardModel.boardAtRest(); ++i) world.runner().advance(0.05);
    }
    bool plain(int x, int y, int code) {
        return x >= g->boardModel.minCol && x <= g->boardModel.maxCol &&
               y >= g->boardModel.viewBottom && y <= g->boardModel.viewTop &&
               g->boardModel.typeMap[x][y] == code && g->boardModel.fruitMap[x][y] &&
               g->boardModel.fruitMap[x][y]->GetDJType() == DjNone &&
               g->boardModel.fruitMap[x][y]->GetMaxCount() == 0;
    }
    // A chain of three plain pieces of one colour: a neighbour, a middle piece, a neighbour.
    bool findChain(std::vector<BoardCell>& cells) {
        for (int x = g->boardModel.minCol; x <= g->boardModel.maxCol; ++x)
            for (int y = g->boardModel.viewBottom; y <= g->boardModel.viewTop; ++y) {
                const int code = g->boardModel.typeMap[x][y];
                if (code < 1 || code > 10 || !plain(x, y, code)) continue;
                std::vector<BoardCell> found;
                for (const BoardCell n : neighboursOf({x, y})) {
                    const int nx = n.x, ny = n.y;
                    if (!plain(nx, ny, code)) continue;
                    if (!g->boardModel.TestLineLink({x, y}, {nx, ny})) continue;
                    found.push_back({nx, ny});
                    if (found.size() == 2) break;
                }
                if (found.size() < 2) continue;
                cells = {found[0], {x, y}, found[1]};
                return true;
            }
        return false;
    }

    GameWorld world;
    GameScene* g = nullptr;
};

TEST_F(ClearSoak, PropsInEveryChainOnLevelsWithEveryObstacle) {
    // Ice, link ice, land, mud, monsters, lines, hidden pictures, drop items, number pieces,
    // movers, tall maps.
    for (int level : {3, 8, 12, 17, 22, 27, 33, 39, 45, 52, 60, 66, 75, 88, 97, 110, 120}) {
        open(level);
        srand(unsigned(level));
        for (int turn = 0; turn < 4 && !GameScene::blPause && !g->scoreState.blWin; ++turn) {
            std::vector<BoardCell> cells;
            if (!findChain(cells)) break;
            // The middle piece carries a row, column, area or same-colour prop.
            const FruitDJ prop = FruitDJ(1 + rand() % 4);
            g->boardModel.fruitMap[cells[1].x][cells[1].y]->SetDaoJu(prop, true, nullptr);
            std::vector<Vec2> points;
            for (BoardCell c : cells)
                points.push_back(g->boardModel.boardNode->convertToWorldSpace(
                    g->boardModel.getPostionByVec2(c.x, c.y)));
            world.runner().drag(points);
            settle();
            world.runner().advance(1.3);  // a window scroll, if one started
            settle();
            if (GameScene::blPause) break;
            EXPECT_EQ(g->boardModel.actionCount, 0) << "level " << level << " turn " << turn;
            EXPECT_EQ(g->boardModel.downCount, 0) << "level " << level << " turn " << turn;
            // Cells closed off above (under a row of ice, say) may stay empty; every piece
            // stands on the board in its own cell, and nothing is still on its way.
            for (int x = g->boardModel.minCol; x <= g->boardModel.maxCol; ++x)
                for (int y = g->boardModel.viewBottom; y <= g->boardModel.viewTop; ++y) {
                    const std::string where = "level " + std::to_string(level) + " turn " +
                                              std::to_string(turn) + " at " + std::to_string(x) +
                                              "," + std::to_string(y);
                    EXPECT_NE(g->boardModel.typeMap[x][y], kCellIncoming) << where;
                    FruitMode* piece = g->boardModel.fruitMap[x][y];
                    if (g->boardModel.typeMap[x][y] == kCellEmpty) {
                        EXPECT_EQ(piece, nullptr) << where;
                    }
                    if (!piece) continue;
                    EXPECT_EQ(piece->getParent(), g->boardModel.boardNode) << where;
                    EXPECT_EQ(piece->GetX(), x) << where;
                    EXPECT_EQ(piece->GetY(), y) << where;
                }
        }
        GameScene::blPause = false;
        Director::getInstance()->reset();
    }
}

}  // namespace
