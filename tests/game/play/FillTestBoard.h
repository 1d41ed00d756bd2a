// FillTestBoard: a play scene whose board is drawn from a small picture, for the fall, end of
// turn, reshuffle and mover tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "game/board/RandomSource.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitMode.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"
#include "game/support/GameWorld.h"

class FillTestBoard : public ::testing::Test {
protected:
    // Opens `level` and runs until play has started.
    GameScene* open(int level = 1) {
        StoredKeys::setCurrentLevel(level);
        // A fixed seed: the level's colours, and so every new piece, are the same in every run.
        setSeedOverride(2);
        engine::Scene* scene = GameScene::createScene();
        clearSeedOverride();
        engine::Director::getInstance()->runWithScene(scene);
        g = GameScene::playOf(scene);
        EXPECT_NE(g, nullptr);
        world.runner().advance(1.9);
        g->boardModel.boardRandom.seed(
            1);  // known new pieces, so a refill that happens to leave no chain repeats
        return g;
    }

    // Replaces the board by a picture, top row first, one character per column from column 0:
    // '1'..'9' a piece of that kind, '.' an empty cell, '#' a blocked cell, '_' no cell. The
    // window is the picture; every list the tests touch starts empty.
    void layout(const std::vector<std::string>& rows) {
        for (int x = 0; x < kBoardCols; ++x)
            for (int y = 0; y < kBoardRows; ++y) {
                if (g->boardModel.fruitMap[x][y]) g->boardModel.fruitMap[x][y]->removeFromParent();
                if (g->boardModel.blockMap[x][y]) g->boardModel.blockMap[x][y]->removeFromParent();
                if (g->boardModel.floorMap[x][y]) g->boardModel.floorMap[x][y]->removeFromParent();
            }
        g->boardModel.resetGrids();
        g->boardModel.numberFruits.clear();
        g->boardModel.paths.clear();
        g->boardModel.downInCells.clear();
        g->boardModel.downOutCells.clear();
        g->boardModel.fillPass = {};
        g->boardModel.helpPaths.clear();
        g->boardModel.downCount.reset();
        g->boardModel.actionCount.reset();
        const int height = int(rows.size());
        g->boardModel.minCol = 0;
        g->boardModel.maxCol = int(rows[0].size()) - 1;
        g->boardModel.viewBottom = 0;
        g->boardModel.viewTop = height - 1;
        for (int r = 0; r < height; ++r)
            for (int x = 0; x < int(rows[r].size()); ++x) put(x, height - 1 - r, rows[r][x]);
    }

    void put(int x, int y, char c) {
        g->boardModel.typeMap[x][y] = c == '.'   ? kCellEmpty
                                      : c == '#' ? kCellFixed
                                      : c == '_' ? kCellNone
                                                 : 0;
        if (c < '1' || c > '9') return;
        FruitMode* piece = FruitMode::create(FruitType(c - '0'));
        piece->SetXY(x, y);
        piece->setPosition(g->boardModel.getPostionByVec2(x, y));
        g->boardModel.boardNode->addChild(piece, 15);
        g->boardModel.fruitMap[x][y] = piece;
        g->boardModel.typeMap[x][y] = c - '0';
    }

    // Empties cell (x, y) the way a clear leaves it.
    void clearCell(int x, int y) {
        if (g->boardModel.fruitMap[x][y]) g->boardModel.fruitMap[x][y]->removeFromParent();
        g->boardModel.fruitMap[x][y] = nullptr;
        g->boardModel.typeMap[x][y] = kCellEmpty;
    }

    FruitBlock* addBlock(int x, int y, FruitType type, bool upper) {
        FruitBlock* block = FruitBlock::create(type, 1);
        block->SetXY(x, y);
        block->setPosition(g->boardModel.getPostionByVec2(x, y));
        g->boardModel.boardNode->addChild(block, upper ? 20 : 10);
        (upper ? g->boardModel.blockMap : g->boardModel.floorMap)[x][y] = block;
        return block;
    }

    // Runs until nothing falls or animates any more (at most `limit` seconds).
    void settle(double limit = 10) {
        for (double t = 0; t < limit; t += 0.05) {
            world.runner().advance(0.05);
            if (g->boardModel.boardAtRest()) {
                world.runner().advance(0.3);  // the last landing bounce
                return;
            }
        }
        ADD_FAILURE() << "the board did not come to rest";
    }

    // Every cell of the window holds a piece whose cell and code agree with the grids.
    void expectConsistent() {
        for (int x = g->boardModel.minCol; x <= g->boardModel.maxCol; ++x)
            for (int y = g->boardModel.viewBottom; y <= g->boardModel.viewTop; ++y) {
                FruitMode* piece = g->boardModel.fruitMap[x][y];
                EXPECT_NE(g->boardModel.typeMap[x][y], kCellEmpty) << x << "," << y;
                EXPECT_NE(g->boardModel.typeMap[x][y], kCellIncoming) << x << "," << y;
                if (!piece) continue;
                EXPECT_EQ(piece->GetX(), x);
                EXPECT_EQ(piece->GetY(), y);
                EXPECT_TRUE(piece->getPosition().equals(g->boardModel.getPostionByVec2(x, y)))
                    << x << "," << y;
                if (g->boardModel.typeMap[x][y] != kCellFixed) {
                    EXPECT_EQ(g->boardModel.typeMap[x][y], piece->GetType());
                }
            }
    }

    int countLines(const engine::LogCapture& log, const std::string& fragment) {
        int n = 0;
        for (const std::string& line : log.lines())
            if (line.find(fragment) != std::string::npos) ++n;
        return n;
    }

    void TearDown() override {
        GameScene::blPause = false;
        GameScene::blVideo = false;
    }

    GameWorld world;
    GameScene* g = nullptr;
};
