// GameScene: building a level from its rule string, its cell string and its tiled map.
#include <cstdlib>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "game/board/ChainRules.h"
#include "game/board/LevelBoard.h"
#include "game/board/LevelValues.h"
#include "game/board/ObstacleKinds.h"
#include "game/board/PlayWindow.h"
#include "game/dialogs/TargeLayer.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitLine.h"
#include "game/pieces/FruitMode.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"
#include "game/play/HudTargetSlots.h"

using namespace engine;

void GameScene::LoadLevel() {
    levelBoard = loadLevelBoard(level);
    const LevelRules& rules = levelBoard.rules;

    // Colours: distinct values 1..6 in the order drawn.
    boardModel.colourCount = rules.colourCount;
    if (boardModel.colourCount < 1 || boardModel.colourCount > 6) {
        log("LoadLevel: colour count %d out of range, using 3", boardModel.colourCount);
        boardModel.colourCount = 3;
    }
    boardModel.colours.clear();
    while (int(boardModel.colours.size()) < boardModel.colourCount) {
        int c = boardModel.boardRandom.below(6) + 1;
        bool seen = false;
        for (int have : boardModel.colours) seen = seen || have == c;
        if (!seen) boardModel.colours.push_back(c);
    }

    numberMax = rules.numberMax;
    blNumberLink = rules.blNumberLink;
    numberMin24 = rules.numberMin24;
    numberMax24 = rules.numberMax24;
    for (const LevelTarget& target : rules.targets) {
        if (target.code != FruitNone) {
            boardModel.targetCount[target.code] = target.count;
            continue;
        }
        if (spTarge) spTarge->setVisible(true);
        if (lbTarge) lbTarge->setVisible(true);
        scoreState.targetScore = target.count;
        setLabel(lbTarge, scoreState.targetScore);
        if (targeLayer) targeLayer->AddMuBiao(1, 1, 0, scoreState.targetScore);
    }

    moveCount = rules.limit;
    moveStart = moveCount;
    if (moveCount < 60) {
        if (spMove) spMove->setVisible(true);
        if (spTime) spTime->setVisible(false);
        StoredKeys::setMoveTime(0);
    } else {
        blMoveMode = false;
        if (spMove) spMove->setVisible(false);
        if (spTime) spTime->setVisible(true);
        StoredKeys::setMoveTime(1);
    }

    // Losing a level five times or more gives extra moves (twice as many seconds).
    const int failures = StoredKeys::getScoreOverCount(level);
    if (failures > 4) {
        moveCount += failures - 2;
        if (!blMoveMode) moveCount += failures - 2;
        moveStart = moveCount;
    }
    setLabel(lbMove, moveCount);
    scoreState.starScore = rules.starScore;
}

void GameScene::addFruits() {
    boardModel.resetGrids();
    readCells();
    readLines();
    placeWindow();
    fitBoardToScreen();
    GetVecFromTmxObj();
    // The help chain through each cell, or -1; the cell keeps its own value (land, ice, number).
    BoardGrid<int> helpChainAt;
    helpChainAt.reset(-1);
    for (std::size_t i = 0; i < boardModel.helpPaths.size(); ++i)
        for (const BoardCell& c : boardModel.helpPaths[i]) helpChainAt[c.x][c.y] = int(i);
    for (int x = 0; x < kBoardCols; ++x)
        for (int y = 0; y < kBoardRows; ++y) placeCell(x, y, helpChainAt[x][y]);
    redrawDeadOpening(helpChainAt);
    addTargetWidgets();
    scrollTallMap();
}

// A level never opens on a board with no chain to drag: the random pieces draw their colours
// again from the board's generator until one exists (help chain cells keep theirs). Boards that
// cannot hold a chain at all are the level checker's to refuse, so the draws are bounded.
void GameScene::redrawDeadOpening(const BoardGrid<int>& helpChainAt) {
    for (int draw = 0; draw < kOpeningDraws && !findChainOfThree(boardState()); ++draw) {
        log("addFruits: no chain on the opening board, drawing again");
        for (const LevelCell& c : levelBoard.cells) {
            FruitMode* old = boardModel.fruitMap[c.x][c.y];
            if (!holdsRandomPiece(c.v) || helpChainAt[c.x][c.y] >= 0 || !old) continue;
            const int colour =
                boardModel
                    .colours[std::size_t(boardModel.boardRandom.below(boardModel.colourCount))];
            FruitMode* piece = FruitMode::create(FruitType(colour));
            if (!piece) continue;
            piece->SetXY(c.x, c.y);
            piece->setPosition(old->getPosition());
            boardModel.boardNode->addChild(piece, old->getLocalZOrder());
            old->removeFromParent();
            boardModel.fruitMap[c.x][c.y] = piece;
            if (boardModel.typeMap[c.x][c.y] != kCellFixed) boardModel.typeMap[c.x][c.y] = colour;
        }
    }
}

void GameScene::readCells() {
    for (const LevelCell& c : levelBoard.cells) boardModel.typeMap[c.x][c.y] = c.v + kCellLoadBase;
}

void GameScene::readLines() {
    for (int x = 0; x < kBoardCols; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            if (levelBoard.heng[x][y] > 0) boardModel.hengMap[x][y] = levelBoard.heng[x][y];
            if (levelBoard.shu[x][y] > 0) boardModel.shuMap[x][y] = levelBoard.shu[x][y];
        }
}

void GameScene::placeWindow() {
    int bottom = kBoardRows, top = -1;
    boardModel.minCol = kBoardCols;
    boardModel.maxCol = -1;
    for (int x = 0; x < kBoardCols; ++x)
        for (int y = 0; y < kBoardRows; ++y)
            if (boardModel.typeMap[x][y] > 0) {
                boardModel.minCol = std::min(boardModel.minCol, x);
                boardModel.maxCol = std::max(boardModel.maxCol, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
    if (boardModel.maxCol < 0) {
        boardModel.minCol = boardModel.maxCol = 0;
        bottom = top = 0;
    }
    boardModel.viewBottom = bottom;
    boardModel.viewTop = top;
    boardModel.mapTop = boardModel.viewTop;
    // The used columns centred; the rows (at most nine counted) centred less half a cell.
    const int cols = boardModel.maxCol - boardModel.minCol + 1;
    const int rows = boardModel.viewTop - boardModel.viewBottom + 1;
    boardModel.originX = (visibleSize.width - BoardModel::cellWidth * cols) / 2 +
                         BoardModel::cellWidth / 2 - boardModel.minCol * BoardModel::cellWidth;
    boardModel.originY = rows <= 9 ? (visibleSize.height - BoardModel::cellHeight * rows) / 2
                                   : (visibleSize.height - BoardModel::cellHeight * 9) / 2;
}

void GameScene::addTargetWidgets() {
    int n = 0;
    for (int t = 0; t < kTargetKinds; ++t)
        if (boardModel.targetCount[t] >= 0) ++n;
    if (scoreState.targetScore > 0 && n > 0) placeScoreTargetInSlot(hudTargetSlot(n + 1, 1));
    int k = 0;
    for (int t = 0; t < kTargetKinds; ++t) {
        if (boardModel.targetCount[t] < 0) continue;
        ++k;
        const int kind = (t >= 1 && t <= 9)
                             ? boardModel.colours[std::size_t(t - 1) % boardModel.colours.size()]
                             : t;
        AddMuBiao(n, k, kind, boardModel.targetCount[t]);
    }
}

void GameScene::scrollTallMap() {
    if (!playsInWindows(boardModel.mapTop)) return;
    const float shift =
        float((boardModel.mapTop + 1) / kWindowRows - 1) * kWindowRows * BoardModel::cellHeight;
    boardModel.boardNode->runAction(MoveBy::create(1.2f, Vec2(0, -shift)));
    const WindowRows opening = openingWindow(boardModel.viewBottom, boardModel.mapTop);
    boardModel.viewBottom = opening.bottom;
    boardModel.viewTop = opening.top;
}

void GameScene::placeCell(int x, int y, int helpChain) {
    const Vec2 centre = boardModel.getPostionByVec2(x, y);
    const int c = boardModel.typeMap[x][y];
    // A listed cell holds its load value; the piece on a help chain cell takes its chain's colour
    // (chain i, colour i + 1) so the tutorial move is there to make.
    const int v = c >= kCellLoadBase ? c - kCellLoadBase : 0;
    const bool helpCell = helpChain >= 0;
    const int helpColour =
        helpCell ? boardModel.colours[std::size_t(helpChain + 1) % boardModel.colours.size()] : 0;
    auto countTarget = [this](int kind) {
        if (boardModel.targetCount[kind] != -1) ++boardModel.targetCount[kind];
    };
    auto addHideCover = [&] {
        if (boardModel.hideImgSprites.empty()) return;
        if (FruitBlock* cover = FruitBlock::create(HideImg, 1)) {
            cover->SetXY(x, y);
            cover->setPosition(centre);
            boardModel.boardNode->addChild(cover, 14);
            boardModel.floorMap[x][y] = cover;
        }
    };
    auto addPiece = [&](FruitMode* piece) {
        if (!piece) return;
        piece->SetXY(x, y);
        piece->setPosition(centre);
        boardModel.boardNode->addChild(piece, 15);
        boardModel.fruitMap[x][y] = piece;
    };
    // The obstacles the value places: floors under the piece, or blocks over or instead of one
    // that fix their cell.
    auto addObstacles = [&](bool floors) {
        for (const ObstacleKind& row : kObstacleKinds) {
            if ((row.layer == ObstacleLayer::Floor) != floors || !row.strength) continue;
            const int strength = row.strength(v);
            if (strength == 0) continue;
            if (FruitBlock* block = FruitBlock::create(row.kind, strength)) {
                block->SetXY(x, y);
                block->setPosition(centre);
                boardModel.boardNode->addChild(block, row.z);
                (floors ? boardModel.floorMap : boardModel.blockMap)[x][y] = block;
            }
            if (!floors) boardModel.typeMap[x][y] = kCellFixed;
            countTarget(row.kind);
            if (row.pictureMayCover) addHideCover();
        }
    };

    // What a cell's load value puts there, bottom up: a floor, then the piece, then what covers
    // it, then the lines on its edges and the tile under it all.
    addObstacles(true);
    // A random piece (help chain cells get their chain's colour).
    if (holdsRandomPiece(v)) {
        const int colour =
            helpCell
                ? helpColour
                : boardModel
                      .colours[std::size_t(boardModel.boardRandom.below(boardModel.colourCount))];
        addPiece(FruitMode::create(FruitType(colour)));
        boardModel.typeMap[x][y] = colour;  // ice and link ice over it make the cell fixed below
        addHideCover();
    }
    // A drop item, counted as placed: the refill brings new ones only up to the target.
    if (v == kValueDropItem) {
        addPiece(FruitMode::create(DjMao));
        boardModel.typeMap[x][y] = DjMao;
        ++catPlaced;
    }
    // The path mover at the start of its walk (counted as a placed drop item too).
    if (v == kValueMover) {
        addPiece(FruitMode::create(FromMode));
        boardModel.typeMap[x][y] = FromModeHere;
        ++catPlaced;
    }
    // The mover's destination, a fixed cell.
    if (v == kValueMoverEnd) {
        addPiece(FruitMode::create(FromToMode));
        boardModel.typeMap[x][y] = kCellFixed;
    }
    // A number piece: the help chain's colour, or the level's colours in turn.
    if (v == kValueNumber) {
        const int colour =
            helpCell ? helpColour
                     : boardModel.colours[std::size_t(numberIndex) % boardModel.colours.size()];
        FruitMode* piece = FruitMode::create(FruitType(colour));
        if (piece) piece->SetMaxCount(numberMax);
        addPiece(piece);
        boardModel.typeMap[x][y] = blNumberLink ? colour : kCellFixed;
        ++numberIndex;
        countTarget(ModeCount);
        if (piece) boardModel.numberFruits.push_back(piece);
    }
    // Ice and link ice over the piece, mud and monsters in place of one.
    addObstacles(false);

    // Lines on the top and left edges.
    if (boardModel.hengMap[x][y] > 0)
        if (FruitLine* line = FruitLine::create(boardModel.hengMap[x][y], 0)) {
            line->SetXY(x, y);
            line->setPosition(centre.x, centre.y + BoardModel::cellHeight / 2);
            boardModel.boardNode->addChild(line, 16);
            boardModel.hengLineMap[x][y] = line;
        }
    if (boardModel.shuMap[x][y] > 0)
        if (FruitLine* line = FruitLine::create(boardModel.shuMap[x][y], 1)) {
            line->SetXY(x, y);
            line->setPosition(centre.x - BoardModel::cellWidth / 2, centre.y);
            boardModel.boardNode->addChild(line, 16);
            boardModel.shuLineMap[x][y] = line;
        }

    // The background tile under every cell that holds something.
    if (boardModel.fruitMap[x][y] || boardModel.blockMap[x][y] || boardModel.floorMap[x][y]) {
        if (Sprite* tile =
                Sprite::createWithSpriteFrameName((x + y) % 2 == 0 ? "di1.png" : "di2.png")) {
            tile->setPosition(centre);
            tile->setScale(0.47f);
            boardModel.boardNode->addChild(tile, 12);
        }
    }
}

// Beside other targets the score target's star and number shrink into one slot, number below.
void GameScene::placeScoreTargetInSlot(Vec2 slot) {
    if (spTarge) {
        spTarge->setPosition(slot.x, slot.y + 9);
        spTarge->setScale(0.75f);
    }
    if (lbTarge) {
        lbTarge->setPosition(slot.x, slot.y - 14);
        lbTarge->setScale(0.75f);
    }
}

void GameScene::AddMuBiao(int n, int k, int type, int count) {
    // A hidden-picture target shows the level's picture, in the dialog and in the HUD.
    const std::string picture = targetPictureFrame(type);
    if (targeLayer) {
        targeLayer->setPictureFrame(picture);
        targeLayer->AddMuBiao(n, k, type, count);
    }
    // A score target holds the HUD's first slot.
    const int scoreSlot = scoreState.targetScore > 0 ? 1 : 0;
    const Vec2 slot = hudTargetSlot(n + scoreSlot, k + scoreSlot);
    // The count hangs off the icon's lower right: the icon sits left of the slot's centre.
    const float x = slot.x - kHudIconOffset - 15, y = slot.y;
    if (FruitMuBiao* widget = FruitMuBiao::create(FruitType(type), count, 0, 0)) {
        widget->setPosition(slot.x + kHudWidgetShift, y);
        if (!picture.empty()) widget->showPicture(picture);
        if (hudTargetsInTwoRows(n + scoreSlot)) widget->setScale(kHudTwoRowScale);
        if (n + scoreSlot == 1) widget->setScale(kHudOneTargetScale);
        hudRoot->addChild(widget);
        boardModel.muBiaoList.push_back(widget);
    }
    if (type != ClearMacNumber) return;
    for (int i = 0; i < count; ++i) {
        const int span = numberMax24 - numberMin24;
        const int value = numberMin24 + boardModel.boardRandom.below(span);
        const int colour = boardModel.randomColour();
        if (FruitMuBiao* sub = FruitMuBiao::create(FruitType(colour), value, 0, 1)) {
            sub->setPosition(x, y);
            hudRoot->addChild(sub);
            boardModel.numberMuBiaoList.push_back(sub);
        }
    }
}
