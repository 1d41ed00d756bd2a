// Real levels played turn after turn: after every turn nothing is left hanging over an empty
// cell, the grids agree with the pieces, and the counters are back at 0.
#include <cstdlib>

#include "game/play/FillTestBoard.h"

using namespace engine;

namespace {

class FillSoak : public FillTestBoard {
protected:
    // The first chain of three the dead-board search would find, as touch points.
    bool findChain(std::vector<Vec2>& points) {
        auto linkable = [this](int x, int y, int code) {
            return x >= g->boardModel.minCol && x <= g->boardModel.maxCol &&
                   y >= g->boardModel.viewBottom && y <= g->boardModel.viewTop &&
                   g->boardModel.typeMap[x][y] == code && g->boardModel.fruitMap[x][y] &&
                   g->boardModel.fruitMap[x][y]->GetDJType() == DjNone;
        };
        for (int x = g->boardModel.minCol; x <= g->boardModel.maxCol; ++x)
            for (int y = g->boardModel.viewBottom; y <= g->boardModel.viewTop; ++y) {
                const int code = g->boardModel.typeMap[x][y];
                if (code < 1 || code > 10 || !linkable(x, y, code)) continue;
                std::vector<BoardCell> found;
                for (const BoardCell n : neighboursOf({x, y})) {
                    const int nx = n.x, ny = n.y;
                    if (!linkable(nx, ny, code)) continue;
                    if (!g->boardModel.TestLineLink({x, y}, {nx, ny})) continue;
                    found.push_back({nx, ny});
                    if (found.size() == 2) break;
                }
                if (found.size() < 2) continue;
                points.clear();
                for (BoardCell c : {found[0], BoardCell{x, y}, found[1]})
                    points.push_back(g->boardModel.boardNode->convertToWorldSpace(
                        g->boardModel.getPostionByVec2(c.x, c.y)));
                return true;
            }
        return false;
    }

    void expectWindowFull(int level, int turn) {
        for (int x = g->boardModel.minCol; x <= g->boardModel.maxCol; ++x)
            for (int y = g->boardModel.viewBottom; y <= g->boardModel.viewTop; ++y) {
                const int code = g->boardModel.typeMap[x][y];
                // A cell may stay empty only when nothing stands right above it ready to fall
                // (on some levels ice or holes close a column until they break).
                EXPECT_FALSE(code == kCellEmpty && y == g->boardModel.viewTop)
                    << "level " << level << " turn " << turn << ": the top row refills";
                if (code == kCellEmpty && y < g->boardModel.viewTop) {
                    const int above = g->boardModel.typeMap[x][y + 1];
                    const bool movable = (above >= 1 && above <= 10) || above == DjMao;
                    EXPECT_FALSE(movable && g->boardModel.TestLineLink({x, y}, BoardCell{x, y + 1}))
                        << "level " << level << " turn " << turn << " at " << x << "," << y;
                }
                EXPECT_NE(code, kCellIncoming) << "level " << level << " turn " << turn;
                if (FruitMode* piece = g->boardModel.fruitMap[x][y]) {
                    EXPECT_EQ(piece->GetX(), x) << "level " << level << " turn " << turn;
                    EXPECT_EQ(piece->GetY(), y) << "level " << level << " turn " << turn;
                    EXPECT_TRUE(
                        piece->getPosition().equals(g->boardModel.getPostionByVec2(x, y), 0.01f))
                        << "level " << level << " turn " << turn << " at " << x << "," << y;
                }
            }
    }
};

TEST_F(FillSoak, EightTurnsOnLevelsWithNumbersPortalsAndPaths) {
    // A fixed number piece, walking number pieces, portals, a path, a path with portals.
    for (int level : {17, 18, 39, 40, 66, 110}) {
        open(level);
        g->moveCount = 99;  // room for every turn
        for (int turn = 0; turn < 8 && !GameScene::blPause && !g->scoreState.blWin; ++turn) {
            std::vector<Vec2> points;
            if (!findChain(points)) break;
            world.runner().drag(points);
            settle(20);
            world.runner().advance(1.3);  // a window scroll, if one started
            if (GameScene::blPause) break;
            expectWindowFull(level, turn);
            EXPECT_EQ(g->boardModel.downCount, 0);
            EXPECT_EQ(g->boardModel.actionCount, 0);
        }
        GameScene::blPause = false;
        Director::getInstance()->reset();
    }
}

}  // namespace
