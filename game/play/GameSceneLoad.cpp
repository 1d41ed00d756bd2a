// GameScene: building a level from its rule string, its cell string and its tiled map.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/TmxMap.h"
#include "game/board/LevelTables.h"
#include "game/dialogs/TargeLayer.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitLine.h"
#include "game/pieces/FruitMode.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

int toInt(const std::string& s) {
    return std::atoi(s.c_str());
}

const char* levelString(const char* const table[], int level) {
    if (level < 1 || level > kLevelTableSize) return "";
    return table[level - 1];
}

bool isOneOf(int c, std::initializer_list<int> values) {
    for (int v : values)
        if (c == v) return true;
    return false;
}

}  // namespace

void GameScene::LoadLevel() {
    const std::string rule = levelString(LevelData, level);
    if (rule.empty()) log("LoadLevel: no rule string for level %d", level);
    const auto limit = split(rule, "^", "#");
    const auto colourText = split(rule, "#", "|");
    const auto targets = split(rule, "|", "@");

    // Colours: distinct values 1..6 in the order drawn.
    colourCount = colourText.empty() ? 0 : toInt(colourText[0]);
    if (colourCount < 1 || colourCount > 6) {
        log("LoadLevel: colour count %d out of range, using 3", colourCount);
        colourCount = 3;
    }
    colours.clear();
    while (int(colours.size()) < colourCount) {
        int c = boardRandom.below(6) + 1;
        bool seen = false;
        for (int have : colours) seen = seen || have == c;
        if (!seen) colours.push_back(c);
    }

    for (const std::string& item : targets) {
        const auto fields = split(item, ":");
        if (fields.size() < 2) continue;
        const int code = toInt(fields[0]);
        const int count = toInt(fields[1]);
        if (code == ModeCount && fields.size() >= 4) {
            numberMax = toInt(fields[2]);
            blNumberLink = toInt(fields[3]) != 0;
        }
        if (code == ClearMacNumber && fields.size() >= 4) {
            numberMin24 = toInt(fields[2]);
            numberMax24 = toInt(fields[3]);
        }
        if (code != 0) {
            if (code > 0 && code < kTargetKinds) targetCount[code] = count;
            continue;
        }
        if (spTarge) spTarge->setVisible(true);
        if (lbTarge) lbTarge->setVisible(true);
        targetScore = count;
        setLabel(lbTarge, targetScore);
        if (targeLayer) targeLayer->AddMuBiao(1, 1, 0, targetScore);
    }

    moveCount = limit.empty() ? 0 : toInt(limit[0]);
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

    const auto star = split(rule, "@");
    starScore = star.size() >= 2 ? toInt(star[1]) : 0;
}

void GameScene::addFruits() {
    resetGrids();
    char mapName[32];
    std::snprintf(mapName, sizeof mapName, "level/Lev%03d.tmx", level);
    std::unique_ptr<TmxMap> map = TmxMap::load(mapName);
    if (!map) log("addFruits: cannot read the map \"%s\"", mapName);

    readCells();
    if (map) readLines(*map);
    placeWindow();
    if (map) GetVecFromTmxObj(*map);
    for (std::size_t i = 0; i < helpPaths.size(); ++i)
        for (const BoardCell& c : helpPaths[i])
            if (BoardGrid<int>::contains(c.x, c.y)) typeMap[c.x][c.y] = kCellHelpBase + int(i);
    for (int x = 0; x < kBoardCols; ++x)
        for (int y = 0; y < kBoardRows; ++y) placeCell(x, y);
    addTargetWidgets();
    scrollTallMap();
}

void GameScene::readCells() {
    const std::string cells = levelString(LevelTileData, level);
    if (cells.empty()) log("addFruits: level %d has no cell string; the board stays empty", level);
    for (const std::string& piece : split(cells, "^")) {
        const auto f = split(piece, "|");
        if (f.size() < 3) continue;
        const int x = toInt(f[0]), y = toInt(f[1]);
        if (!BoardGrid<int>::contains(x, y)) {
            log("addFruits: cell (%d, %d) is off the board", x, y);
            continue;
        }
        typeMap[x][y] = toInt(f[2]) + kCellLoadBase;
    }
}

void GameScene::readLines(const TmxMap& map) {
    // Tile ids 24/28/32 (and 26/30/34) set strength 1/2/99 on one edge; 25/29/33 (27/31/35) on
    // both edges of the cell.
    auto strength = [](int id, int base) {
        return id == base ? 1 : id == base + 4 ? 2 : id == base + 8 ? 99 : 0;
    };
    const TmxLayer* heng = map.getLayer("heng");
    const TmxLayer* shu = map.getLayer("shu");
    for (int x = 0; x < kBoardCols; ++x)
        for (int t = 0; t < kBoardRows; ++t) {
            const int r = kBoardRows - 1 - t;  // map rows count from the top
            const int h = heng ? int(heng->getTileGIDAt(x, t)) : 0;
            const int s = shu ? int(shu->getTileGIDAt(x, t)) : 0;
            if (int v = strength(h, 24)) hengMap[x][r] = v;
            if (int v = strength(h, 25)) {
                hengMap[x][r] = v;
                if (r >= 1) hengMap[x][r - 1] = v;
            }
            if (int v = strength(s, 26)) shuMap[x][r] = v;
            if (int v = strength(s, 27)) {
                shuMap[x][r] = v;
                if (x + 1 < kBoardCols) shuMap[x + 1][r] = v;
            }
        }
}

void GameScene::placeWindow() {
    int bottom = kBoardRows, top = -1;
    minCol = kBoardCols;
    maxCol = -1;
    for (int x = 0; x < kBoardCols; ++x)
        for (int y = 0; y < kBoardRows; ++y)
            if (typeMap[x][y] > 0) {
                minCol = std::min(minCol, x);
                maxCol = std::max(maxCol, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
    if (maxCol < 0) {
        minCol = maxCol = 0;
        bottom = top = 0;
    }
    viewBottom = bottom;
    viewTop = top;
    mapTop = viewTop;
    // The used columns centred; the rows (at most nine counted) centred less half a cell.
    const int cols = maxCol - minCol + 1;
    const int rows = viewTop - viewBottom + 1;
    originX = (visibleSize.width - cellWidth * cols) / 2 + cellWidth / 2 - minCol * cellWidth;
    originY = rows <= 9 ? (visibleSize.height - cellHeight * rows) / 2
                        : (visibleSize.height - cellHeight * 9) / 2;
}

void GameScene::addTargetWidgets() {
    int n = 0;
    for (int t = 0; t < kTargetKinds; ++t)
        if (targetCount[t] >= 0) ++n;
    int k = 0;
    for (int t = 0; t < kTargetKinds; ++t) {
        if (targetCount[t] < 0) continue;
        ++k;
        const int kind = (t >= 1 && t <= 9) ? colours[std::size_t(t - 1) % colours.size()] : t;
        AddMuBiao(n, k, kind, targetCount[t]);
    }
}

void GameScene::scrollTallMap() {
    if (mapTop <= 9) return;
    const float shift = float((mapTop + 1) / 9 - 1) * 9 * cellHeight;
    boardNode->runAction(MoveBy::create(1.2f, Vec2(0, -shift)));
    viewBottom = mapTop - 8;
    viewTop = mapTop;
}

void GameScene::placeCell(int x, int y) {
    const Vec2 centre = getPostionByVec2(x, y);
    const int c = typeMap[x][y];
    auto countTarget = [this](int kind) {
        if (targetCount[kind] != -1) ++targetCount[kind];
    };
    auto addHideCover = [&] {
        if (hideImgSprites.empty()) return;
        if (FruitBlock* cover = FruitBlock::create(HideImg, 1)) {
            cover->SetXY(x, y);
            cover->setPosition(centre);
            boardNode->addChild(cover, 14);
            floorMap[x][y] = cover;
        }
    };
    auto addPiece = [&](FruitMode* piece) {
        if (!piece) return;
        piece->SetXY(x, y);
        piece->setPosition(centre);
        boardNode->addChild(piece, 15);
        fruitMap[x][y] = piece;
    };
    auto addBlock = [&](FruitType kind, int strength, int z) {
        if (FruitBlock* block = FruitBlock::create(kind, strength)) {
            block->SetXY(x, y);
            block->setPosition(centre);
            boardNode->addChild(block, z);
            blockMap[x][y] = block;
        }
        typeMap[x][y] = 101;
        countTarget(kind);
    };

    // 1. Land under a piece.
    if (isOneOf(c, {103, 104, 107, 108, 109, 110, 113, 114, 115, 116})) {
        if (FruitBlock* land = FruitBlock::create(Land, c % 2 == 1 ? 1 : 2)) {
            land->SetXY(x, y);
            land->setPosition(centre);
            boardNode->addChild(land, 14);
            floorMap[x][y] = land;
        }
        countTarget(Land);
    }
    // 2. A random piece (help chain cells get their chain's colour).
    if ((c >= 102 && c <= 116) || c >= 1001) {
        const int i = c > 1000 ? c - 1000 : boardRandom.below(colourCount);
        const int colour = colours[std::size_t(i) % colours.size()];
        addPiece(FruitMode::create(FruitType(colour)));
        if (!isOneOf(c, {105, 106, 111, 112})) typeMap[x][y] = colour;
        addHideCover();
    }
    if (c == 120) {  // 3. drop item
        addPiece(FruitMode::create(DjMao));
        typeMap[x][y] = 21;
        ++catPlaced;
    }
    if (c == 121) {  // 4. the path mover
        addPiece(FruitMode::create(FromMode));
        typeMap[x][y] = 22;
        ++catPlaced;
    }
    if (c == 122) {  // 5. the mover's destination
        addPiece(FruitMode::create(FromToMode));
        typeMap[x][y] = 101;
    }
    if (c == 136) {  // 6. a number piece
        const int colour = colours[std::size_t(numberIndex) % colours.size()];
        FruitMode* piece = FruitMode::create(FruitType(colour));
        if (piece) piece->SetMaxCount(numberMax);
        addPiece(piece);
        typeMap[x][y] = blNumberLink ? colour : 101;
        ++numberIndex;
        countTarget(ModeCount);
        if (piece) numberFruits.push_back(piece);
    }
    if (c >= 105 && c <= 110) addBlock(Ice, isOneOf(c, {106, 109, 110}) ? 2 : 1, 16);      // 7.
    if (c >= 111 && c <= 116) addBlock(LinkIce, isOneOf(c, {112, 115, 116}) ? 2 : 1, 16);  // 8.
    if (c == 117 || c == 118) {                                                            // 9. mud
        addBlock(NiKuai, c - 116, 15);
        addHideCover();
    }
    if (c == 119) addBlock(GuaiWu, 1, 15);  // 10. monster

    // 11, 12. Lines on the top and left edges.
    if (hengMap[x][y] > 0)
        if (FruitLine* line = FruitLine::create(hengMap[x][y], 0)) {
            line->SetXY(x, y);
            line->setPosition(centre.x, centre.y + cellHeight / 2);
            boardNode->addChild(line, 16);
            hengLineMap[x][y] = line;
        }
    if (shuMap[x][y] > 0)
        if (FruitLine* line = FruitLine::create(shuMap[x][y], 1)) {
            line->SetXY(x, y);
            line->setPosition(centre.x - cellWidth / 2, centre.y);
            boardNode->addChild(line, 16);
            shuLineMap[x][y] = line;
        }

    // 13. Background tile under every cell that holds something.
    if (fruitMap[x][y] || blockMap[x][y] || floorMap[x][y]) {
        if (Sprite* tile =
                Sprite::createWithSpriteFrameName((x + y) % 2 == 0 ? "di1.png" : "di2.png")) {
            tile->setPosition(centre);
            tile->setScale(0.47f);
            boardNode->addChild(tile, 12);
        }
    }
}

void GameScene::AddMuBiao(int n, int k, int type, int count) {
    if (targeLayer) targeLayer->AddMuBiao(n, k, type, count);
    Vec2 base = lbTarge ? lbTarge->getPosition() : Vec2(visibleSize.width / 2, 60);
    float x = base.x, y = base.y + 12;
    if (n == 2) {
        if (k == 1) x -= 36;
        if (k == 2) x += 36;
    } else if (n >= 3) {
        if (k == 1) {
            x -= 36;
            y += 25;
        } else if (k == 2) {
            x += 36;
            y += 25;
        } else if (k == 3) {
            if (n == 3)
                y -= 25;
            else {
                x -= 36;
                y -= 25;
            }
        } else if (k == 4) {
            x += 36;
            y -= 25;
        }
    }
    if (FruitMuBiao* widget = FruitMuBiao::create(FruitType(type), count, 0, 0)) {
        widget->setPosition(x + 15, y);
        hudRoot->addChild(widget);
        muBiaoList.push_back(widget);
    }
    if (type != ClearMacNumber) return;
    for (int i = 0; i < count; ++i) {
        const int span = numberMax24 - numberMin24;
        const int value = numberMin24 + boardRandom.below(span);
        const int colour = randomColour();
        if (FruitMuBiao* sub = FruitMuBiao::create(FruitType(colour), value, 0, 1)) {
            sub->setPosition(x, y);
            hudRoot->addChild(sub);
            numberMuBiaoList.push_back(sub);
        }
    }
}
