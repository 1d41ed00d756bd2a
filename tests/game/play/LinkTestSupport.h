// LinkTestSupport: a play scene of level 1 (cells 2..6 x 0..4) with pieces placed by the test.
#pragma once

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitMode.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"
#include "game/support/GameWorld.h"

class LinkScene : public ::testing::Test {
protected:
    // Opens `level` and starts play; with `keepHelp` false the level's help moves are dropped so
    // the board plays as any level does.
    GameScene* open(int level = 1, bool keepHelp = false) {
        StoredKeys::setCurrentLevel(level);
        engine::Scene* scene = GameScene::createScene();
        engine::Director::getInstance()->runWithScene(scene);
        g = GameScene::playOf(scene);
        EXPECT_NE(g, nullptr);
        world.runner().advance(1.9);  // the target dialog closes
        if (!keepHelp) {
            g->RemoveZheYan();
            g->handSprite->stopAllActions();
            g->handSprite->setPosition(-100, -100);
            g->boardModel.helpPaths.clear();
        }
        if (auto* audio = engine::AudioEngine::getInstance()->getSilentBackend())
            audio->clearRecord();
        return g;
    }

    // Replaces the piece of cell (x, y) by a new one of `kind` carrying `dj`.
    FruitMode* place(int x, int y, FruitType kind, FruitDJ dj = DjNone) {
        if (FruitMode* old = g->boardModel.fruitMap[x][y]) old->removeFromParent();
        FruitMode* piece = FruitMode::create(kind);
        piece->SetXY(x, y);
        piece->setPosition(g->boardModel.getPostionByVec2(x, y));
        g->boardModel.boardNode->addChild(piece, 15);
        if (dj != DjNone) piece->SetDaoJu(dj, true, nullptr);
        g->boardModel.fruitMap[x][y] = piece;
        g->boardModel.typeMap[x][y] = kind;
        return piece;
    }
    // Every cell of level 1's block gets a piece of `kind`.
    void fill(FruitType kind) {
        for (int x = 2; x <= 6; ++x)
            for (int y = 0; y <= 4; ++y) place(x, y, kind);
    }
    FruitBlock* addBlock(int x, int y, FruitType type) {
        FruitBlock* block = FruitBlock::create(type, 1);
        block->setPosition(g->boardModel.getPostionByVec2(x, y));
        g->boardModel.boardNode->addChild(block, 18);
        g->boardModel.blockMap[x][y] = block;
        return block;
    }
    void empty(int x, int y) {
        if (FruitMode* old = g->boardModel.fruitMap[x][y]) old->removeFromParent();
        g->boardModel.fruitMap[x][y] = nullptr;
        g->boardModel.typeMap[x][y] = kCellEmpty;
    }

    // World point of a cell's centre, offset in board points.
    engine::Vec2 at(int x, int y, engine::Vec2 offset = {}) {
        return g->boardModel.boardNode->convertToWorldSpace(g->boardModel.getPostionByVec2(x, y) +
                                                            offset);
    }
    void drag(std::initializer_list<std::pair<int, int>> cells) {
        bool first = true;
        for (auto [x, y] : cells) {
            if (first)
                world.runner().touchBegan(at(x, y));
            else
                world.runner().touchMoved(at(x, y));
            first = false;
        }
    }
    const std::vector<std::string>& sounds() {
        static const std::vector<std::string> none;
        auto* audio = engine::AudioEngine::getInstance()->getSilentBackend();
        return audio ? audio->effectsPlayed() : none;
    }

    void TearDown() override { GameScene::blPause = false; }

    GameWorld world;
    GameScene* g = nullptr;
};
