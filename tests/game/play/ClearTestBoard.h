// ClearTestBoard: a play scene of level 1 (cells 2..6 x 0..4) whose pieces, obstacles and
// committed chains the clearing tests set up themselves.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "game/board/ObstacleKinds.h"
#include "game/pieces/DaoJu.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitLine.h"
#include "game/pieces/FruitMode.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"
#include "game/support/GameWorld.h"

class ClearBoard : public ::testing::Test {
protected:
    void SetUp() override {
        StoredKeys::setCurrentLevel(1);
        engine::Scene* scene = GameScene::createScene();
        engine::Director::getInstance()->runWithScene(scene);
        g = GameScene::playOf(scene);
        ASSERT_NE(g, nullptr);
        world.runner().advance(1.9);  // the target dialog closes
        // Level 1's scripted opening moves are dropped so any chain may be played.
        g->RemoveZheYan();
        g->handSprite->stopAllActions();
        g->handSprite->setPosition(-100, -100);
        g->boardModel.helpPaths.clear();
        settle();
        // A board of three colours in diagonal stripes: kind 1 + (x + y) % 3.
        for (int x = 2; x <= 6; ++x)
            for (int y = 0; y <= 4; ++y) place(x, y, FruitType(1 + (x + y) % 3));
        if (auto* audio = engine::AudioEngine::getInstance()->getSilentBackend())
            audio->clearRecord();
    }
    void TearDown() override { GameScene::blPause = false; }

    // Runs the clock until nothing moves any more (at most 10 s).
    void settle() {
        for (int i = 0; i < 200 && !g->boardModel.boardAtRest(); ++i) advance(0.05);
    }
    void advance(double seconds) { world.runner().advance(seconds); }

    FruitMode* place(int x, int y, FruitType kind) {
        if (FruitMode* old = g->boardModel.fruitMap[x][y]) old->removeFromParent();
        FruitMode* piece = FruitMode::create(kind);
        piece->SetXY(x, y);
        piece->setPosition(g->boardModel.getPostionByVec2(x, y));
        g->boardModel.boardNode->addChild(piece, 15);
        g->boardModel.fruitMap[x][y] = piece;
        g->boardModel.typeMap[x][y] = kind;
        return piece;
    }
    FruitBlock* addBlock(int x, int y, FruitType type, int index) {
        FruitBlock* block = FruitBlock::create(type, index);
        block->SetXY(x, y);
        block->setPosition(g->boardModel.getPostionByVec2(x, y));
        const ObstacleLayer layer = obstacleKind(type)->layer;
        const bool floor = layer == ObstacleLayer::Floor;
        g->boardModel.boardNode->addChild(block, floor ? 14 : 18);
        if (floor) {
            g->boardModel.floorMap[x][y] = block;
        } else {
            g->boardModel.blockMap[x][y] = block;
            g->boardModel.typeMap[x][y] = 101;
            if (layer == ObstacleLayer::Instead && g->boardModel.fruitMap[x][y]) {
                g->boardModel.fruitMap[x][y]->removeFromParent();
                g->boardModel.fruitMap[x][y] = nullptr;
            }
        }
        return block;
    }
    // A line on the left edge (vertical) or the top edge of cell (x, y).
    FruitLine* addLine(int x, int y, bool vertical, int strength) {
        FruitLine* line = FruitLine::create(strength, vertical ? 1 : 0);
        line->SetXY(x, y);
        g->boardModel.boardNode->addChild(line, 19);
        if (vertical) {
            g->boardModel.shuLineMap[x][y] = line;
            g->boardModel.shuMap[x][y] = strength;
        } else {
            g->boardModel.hengLineMap[x][y] = line;
            g->boardModel.hengMap[x][y] = strength;
        }
        return line;
    }
    DaoJu* addMarker(int x, int y, FruitDJ dj) {
        DaoJu* marker = DaoJu::create(dj, g->boardModel.fruitMap[x][y]->GetType());
        marker->SetXY(x, y);
        marker->setPosition(g->boardModel.getPostionByVec2(x, y));
        g->boardModel.boardNode->addChild(marker, 26);
        g->boardModel.daoJuList.push_back(marker);
        return marker;
    }
    FruitMuBiao* addTarget(FruitType type, int count) {
        FruitMuBiao* widget = FruitMuBiao::create(type, count, 0, 0);
        g->hudRoot->addChild(widget);
        g->boardModel.muBiaoList.push_back(widget);
        g->scoreState.targetScore = 0;  // piece targets count only on levels without a score target
        return widget;
    }

    // Commits the chain through these cells as the release does: number counts, tags, combo,
    // then each piece to the clear with its chain place as delay.
    void commit(const std::vector<BoardCell>& cells) {
        g->boardModel.selFruits.clear();
        for (BoardCell c : cells)
            g->boardModel.selFruits.push_back(g->boardModel.fruitMap[c.x][c.y]);
        g->boardModel.djClearFruits.clear();
        g->boardModel.zhangAiDone.clear();
        g->clearSoundIndex = 0;
        g->comboStep = 0;
        g->blGuaiWuDone = false;
        g->ProcessFruitCount(true);
        for (std::size_t k = 0; k < g->boardModel.selFruits.size(); ++k) {
            // A number piece that still has a number is passed, not cleared.
            if (g->boardModel.selFruits[k]->GetMaxCount() != 0) {
                g->boardModel.selFruits[k]->RunNoSelMode();
                g->ClearDJTempAndNewDaoJu(g->boardModel.selFruits[k]);
                continue;
            }
            g->boardModel.selFruits[k]->setTag(0);
            g->RunClearFruitsAction(g->boardModel.selFruits[k], float(k));
            // The mover walks the rest of its chain itself.
            if (g->boardModel.selFruits[k]->GetType() == FromMode) break;
        }
    }

    // Every piece standing now, held so a test can ask later which of them left the board.
    struct Snapshot {
        std::vector<BoardCell> cells;
        std::vector<engine::RefPtr<FruitMode>> pieces;
    };
    Snapshot snapshot() {
        Snapshot s;
        for (int x = 2; x <= 6; ++x)
            for (int y = 0; y <= 4; ++y)
                if (FruitMode* p = g->boardModel.fruitMap[x][y]) {
                    s.cells.push_back({x, y});
                    s.pieces.emplace_back(p);
                }
        return s;
    }
    // The cells of the snapshot whose piece has left the board, in column then row order.
    static std::vector<BoardCell> removed(const Snapshot& s) {
        std::vector<BoardCell> out;
        for (std::size_t i = 0; i < s.cells.size(); ++i)
            if (!s.pieces[i]->getParent()) out.push_back(s.cells[i]);
        return out;
    }

    const std::vector<std::string>& effects() {
        static const std::vector<std::string> none;
        auto* audio = engine::AudioEngine::getInstance()->getSilentBackend();
        return audio ? audio->effectsPlayed() : none;
    }
    int played(const std::string& file) {
        int n = 0;
        for (const std::string& e : effects()) n += e == file;
        return n;
    }

    GameWorld world;
    GameScene* g = nullptr;
};
