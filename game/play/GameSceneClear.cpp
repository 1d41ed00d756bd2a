// GameScene: clearing pieces one by one: the timed clear, its burst, scoring, the star bar,
// lines around a cleared cell and the path mover's walk.
#include <algorithm>
#include <cstdio>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LoadingBar.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/TextureCache.h"
#include "game/board/LevelTables.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitLine.h"
#include "game/pieces/FruitMode.h"
#include "game/play/GameScene.h"

using namespace engine;

Vec2 GameScene::boardToLayer(Vec2 boardPoint) const {
    return convertToNodeSpace(boardModel.boardNode->convertToWorldSpace(boardPoint));
}

void GameScene::RunClearFruitsAction(FruitMode* piece, float delay) {
    if (!piece) return;
    log("fruitsAction_Index:%d", int(delay));
    // A newly committed chain starts a clear phase: what the last turn held may go. (Within a
    // phase the count can touch 0 between a colour run's last flight and its clear, while the
    // chain is still read.)
    if (boardModel.actionCount <= 0 && !boardModel.selFruits.empty() &&
        piece == boardModel.selFruits.front())
        clearHold_.clear();
    clearHold_.emplace_back(piece);
    ++boardModel.actionCount;
    if (piece->GetDJType() == ZhouWeiBian) ProcessZhouWeiBianDaoJu(piece, false);
    if (piece->GetType() == FromMode) {
        runPathMover(piece);
        return;
    }
    // The hidden carrier only times the clear.
    Sprite* carrier = Sprite::createWithSpriteFrameNameOrEmpty("fruitclear01.png");
    carrier->setPosition(piece->getPosition());
    carrier->setVisible(false);
    boardModel.boardNode->addChild(carrier, 16);
    carrier->runAction(Sequence::create(
        DelayTime::create(delay * kClearTimings.step),
        CallFunc::create([this, piece] { runPieceClear(piece); }),
        CallFunc::create([this, piece] { runClearBurst(piece); }),
        CallFunc::create([this, carrier] { RunClearFruitsActionOver(carrier, true); })));
}

void GameScene::runPieceClear(FruitMode* piece) {
    ClearDJTempAndNewDaoJu(piece);
    const int x = piece->GetX(), y = piece->GetY();
    const FruitType kind = piece->GetType();
    const CellClear step = cellClear(boardState(), {x, y}, boardModel.zhangAiDone);
    if (step.floorHit) hitObstacle(boardModel.floorMap[x][y]);
    for (const BoardCell hit : step.obstacles) hitObstacle(boardModel.blockMap[hit.x][hit.y]);

    if (step.covered) {
        // The piece under its obstacle stays. A hidden stand-in for an empty obstacle cell has
        // done its part (the blast reached the obstacle) and leaves the board.
        if (kind == FromModeHere) {
            piece->removeFromParent();
        } else {
            piece->RunNoSelMode();
            if (!boardModel.linkSprites.empty()) {
                boardModel.linkSprites.front()->removeFromParent();
                boardModel.linkSprites.erase(boardModel.linkSprites.begin());
            }
        }
        // The mover finds no cell on a last piece that stays: it goes back to its start.
        if (isMoverArrival(piece)) returnMoverToStart(boardModel.selFruits.front());
        hitLinesAround(x, y);
        return;
    }

    piece->setVisible(false);
    if (step.scores) {
        boardModel.typeMap[x][y] = kCellEmpty;
        if (boardModel.fruitMap[x][y] == piece) boardModel.fruitMap[x][y] = nullptr;
        scorePiece(piece);
        if (piece->IsModeCount()) {
            updateMuBiao(ModeCount);
            boardModel.numberFruits.erase(
                std::remove(boardModel.numberFruits.begin(), boardModel.numberFruits.end(), piece),
                boardModel.numberFruits.end());
        } else {
            updateMuBiao(kind);
        }
    }

    // The path mover arrives when the last piece of its chain clears.
    if (isMoverArrival(piece)) {
        FruitMode* mover = boardModel.selFruits.front();
        if (kind == FromToMode) {
            mover->removeFromParent();
            updateMuBiao(FromMode);
            blCatDue = true;
        } else {
            boardModel.fruitMap[x][y] = mover;
            boardModel.typeMap[x][y] = FromModeHere;
            mover->SetXY(x, y);
        }
    }

    if (kind == FromToMode)
        piece->setVisible(true);
    else
        piece->removeFromParent();
    hitLinesAround(x, y);
}

bool GameScene::isMoverArrival(FruitMode* piece) const {
    return !boardModel.selFruits.empty() && boardModel.selFruits.front()->GetType() == FromMode &&
           piece == boardModel.selFruits.back();
}

void GameScene::returnMoverToStart(FruitMode* mover) {
    const int x = mover->GetX(), y = mover->GetY();
    boardModel.fruitMap[x][y] = mover;
    boardModel.typeMap[x][y] = FromMode;
    ++boardModel.actionCount;
    mover->runAction(Sequence::create(MoveTo::create(0.1f, boardModel.getPostionByVec2(x, y)),
                                      CallFunc::create([this] {
                                          if (boardModel.actionCount.sub() <= 0) TianKongHang();
                                      })));
}

void GameScene::hitLinesAround(int x, int y) {
    auto hit = [](FruitLine*& line, int& strength) {
        if (!line) return;
        line->updateIndex();
        if (line->GetIndex() != 0) return;
        line->removeFromParent();
        line = nullptr;
        strength = -1;
    };
    for (const LineEdge e : lineEdgesAround({x, y}, boardModel.maxCol)) {
        const int ex = e.cell.x, ey = e.cell.y;
        if (e.top)
            hit(boardModel.hengLineMap[ex][ey], boardModel.hengMap[ex][ey]);
        else
            hit(boardModel.shuLineMap[ex][ey], boardModel.shuMap[ex][ey]);
    }
}

void GameScene::runClearBurst(FruitMode* piece) {
    const int kind = piece->GetType();
    if (kind < Fruit1 || kind > Fruit10) return;
    if (boardModel.blockMap[piece->GetX()][piece->GetY()]) return;
    for (const ParticleTemplate* description : {&particleJewel, &particleWhite, &particleSmoke}) {
        ParticleSystem* burst = ParticleSystem::create(*description);
        if (!burst) continue;
        if (description == &particleJewel && kind <= Fruit6) {
            if (Texture2D* texture = TextureCache::getInstance()->addImage(csb_XiaoChu[kind]))
                burst->setTexture(texture);
        }
        burst->setPosition(piece->getPosition());
        burst->setAutoRemoveOnFinish(true);
        boardModel.boardNode->addChild(burst, 30);
    }
}

void GameScene::RunClearFruitsActionOver(Node* carrier, bool /*over*/) {
    log("RunClearFruitsActionOver");
    --boardModel.actionCount;
    if (carrier) carrier->removeFromParent();
    log("FruitDown:%d", boardModel.actionCount.get());
    if (boardModel.actionCount < 1) TianKongHang();
}

void GameScene::scorePiece(FruitMode* piece) {
    const Vec2 position = piece->getPosition();
    const int kind = piece->GetType();
    // A chain piece (or one the mover ran over) grows the combo, and the sounds climb.
    const bool chainPiece = piece->getTag() == 0;
    const int points = clearPoints(chainPiece, comboStep);
    if (chainPiece) {
        ++clearSoundIndex;
        char sound[40];
        std::snprintf(sound, sizeof sound, "sound/fruitclear%02d.ogg", clearSoundIndex);
        AudioEngine::getInstance()->playEffect(sound);
        if (clearSoundIndex > 7) clearSoundIndex = 0;
        ++comboStep;
    }
    scoreState.score += points;
    RunFlyScore(points, position, kind, 0);
    setLabel(lbScore, scoreState.score);
    const float percent = StarBarPercent(scoreState.score, scoreState.starScore);
    if (progress) progress->setPercent(percent);
    Node* marks[3] = {spStar11, spStar21, spStar31};
    for (int i = 0; i < 3; ++i) {
        if (percent > kStarPercents[i] && marks[i] && !marks[i]->isVisible()) {
            scoreState.starCount = i + 1;
            marks[i]->setVisible(true);
            AudioEngine::getInstance()->playEffect("sound/progress_star.ogg");
        }
    }
}

void GameScene::RunFlyScore(int points, Vec2 position, int kind, float delay) {
    char text[16], image[32];
    std::snprintf(text, sizeof text, ":%d", points);
    std::snprintf(image, sizeof image, "number_score%d.png", kind);
    LabelAtlas* label = LabelAtlas::create(text, image, 19, 30, '0');
    if (!label) return;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(position);
    label->setVisible(false);
    boardModel.boardNode->addChild(label, 30);
    label->runAction(Sequence::create(DelayTime::create(delay), Show::create(),
                                      MoveBy::create(0.58f, Vec2(0, 100)), RemoveSelf::create()));
}

void GameScene::runPathMover(FruitMode* mover) {
    ClearDJTempAndNewDaoJu(mover);
    const int startX = mover->GetX(), startY = mover->GetY();
    std::vector<FiniteTimeAction*> walk;
    for (std::size_t i = 1; i < boardModel.selFruits.size(); ++i) {
        FruitMode* piece = boardModel.selFruits[i];
        walk.push_back(MoveTo::create(kClearTimings.moverStep, piece->getPosition()));
        walk.push_back(CallFunc::create([this, piece] {
            piece->setTag(0);
            RunClearFruitsAction(piece, 0);
        }));
    }
    // The last piece's clear fires after this (its own count holds the fill back): only then
    // does the mover take that cell, leave at its destination or go back to its start.
    walk.push_back(CallFunc::create([this, startX, startY] {
        log("callOver");
        boardModel.typeMap[startX][startY] = kCellEmpty;
        boardModel.fruitMap[startX][startY] = nullptr;
        --boardModel.actionCount;
        if (boardModel.actionCount <= 0) TianKongHang();
    }));
    mover->runAction(Sequence::createWithVector(walk));
}

void GameScene::ProcessZhouWeiBianDaoJu(FruitMode* piece, bool toggle) {
    if (!piece || piece->GetDJType() != ZhouWeiBian) return;
    const BoardCell at{piece->GetX(), piece->GetY()};
    if (toggle) {
        const FruitType k = piece->GetType();
        for (const BoardCell c : recolourReach(boardState(), at))
            changeKind(boardModel.fruitMap[c.x][c.y], k);
        return;
    }
    // Cleared: every neighbour shows its own colour again.
    for (const BoardCell c : neighboursOf(at))
        if (boardModel.inWindow(c.x, c.y))
            if (FruitMode* neighbour = boardModel.fruitMap[c.x][c.y]) neighbour->ChangType(false);
}

void GameScene::changeKind(FruitMode* piece, FruitType kind) {
    const FruitType before = piece->GetType();
    piece->ChangType(kind);
    // The cell's code carries the colour to the dead-board test, the monster spread and the
    // prop-target pick, and every fall takes it along.
    const int x = piece->GetX(), y = piece->GetY();
    if (BoardGrid<int>::contains(x, y) && boardModel.fruitMap[x][y] == piece &&
        boardModel.typeMap[x][y] == before)
        boardModel.typeMap[x][y] = piece->GetType();
}
