// GameScene: the fill pass: straight falls, diagonal slides, portals and new pieces.
#include <algorithm>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "game/pieces/FruitMode.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

// Every fall step takes this long, whatever its length.
constexpr float kStepTime = 0.1f;
constexpr float kPortalHalfTime = 0.04f;
constexpr float kBounceStepTime = 0.06f;
constexpr int kNewFruitZOrder = 15;

bool holdsMovable(int code) {
    return (code >= 0 && code <= 15) || code == DjMao;
}

// A straight fall passes over no-cells and cells of code 0 in one step.
bool fallsAcross(int code) {
    return code <= 0 && code != kCellEmpty;
}

bool contains(const std::vector<FruitMode*>& list, FruitMode* piece) {
    return std::find(list.begin(), list.end(), piece) != list.end();
}

}  // namespace

int GameScene::codeAt(int x, int y) const {
    if (!BoardGrid<int>::contains(x, y)) return kCellNone;
    return typeMap[x][y];
}

bool GameScene::lineOpen(int ax, int ay, int bx, int by) {
    if (!BoardGrid<int>::contains(ax, ay) || !BoardGrid<int>::contains(bx, by)) return true;
    return TestLineLink({ax, ay}, {bx, by});
}

bool GameScene::isPortalEntry(int x, int y) const {
    const std::size_t n = std::min(downInCells.size(), downOutCells.size());
    for (std::size_t i = 0; i < n; ++i)
        if (downInCells[i] == BoardCell{x, y}) return true;
    return false;
}

void GameScene::TianKongHang() {
    if (TestHideImgClear()) return;
    selFruits.clear();
    quanFruits.clear();
    newFruits.clear();
    fillCells.clear();
    blFillDone = false;
    for (int x = minCol; x <= maxCol; ++x) {
        int y = -1;
        for (int r = viewBottom; r <= viewTop; ++r)
            if (typeMap[x][r] == kCellEmpty) {
                y = r;
                break;
            }
        if (y < 0) continue;
        for (int k = y + 1; k <= viewTop; ++k) {
            if (typeMap[x][k] == kCellFixed || !lineOpen(x, k - 1, x, k)) {
                // A barrier: the cells under it can only be reached from the side.
                for (int r = k - 1; r >= viewBottom && typeMap[x][r] == kCellEmpty; --r)
                    ProcessDownAction(x, r);
                // An empty spawn cell standing on a line is filled all the same.
                if (needsNewPiece(x, k)) CreateNewFruit(x, k);
            } else if (FruitMode* piece = fruitMap[x][k]) {
                if (!contains(newFruits, piece)) RunDownAction(piece);
            } else if (needsNewPiece(x, k)) {
                CreateNewFruit(x, k);
            } else if (typeMap[x][k] == kCellNone) {
                ProcessDownAction(x, k - 1);
            }
        }
        if (needsNewPiece(x, y)) CreateNewFruit(x, y);
    }
    blFillDone = true;
    if (downCount == 0) RunAllDownActionOver();
}

void GameScene::RunDownAction(FruitMode* piece) {
    const int a = piece->GetX(), b = piece->GetY();
    auto step = [&](int dx, int dy) {
        if (!contains(newFruits, piece)) newFruits.push_back(piece);
        RunDownAction(piece, a, b, dx, dy);
    };
    // Portal: the first one from this cell whose exit is empty.
    const std::size_t portals = std::min(downInCells.size(), downOutCells.size());
    for (std::size_t i = 0; i < portals; ++i) {
        const BoardCell out = downOutCells[i];
        if (downInCells[i] == BoardCell{a, b} && codeAt(out.x, out.y) == kCellEmpty) {
            step(a - out.x, b - out.y);
            return;
        }
    }
    // Straight down, across no-cells and code-0 cells in one step.
    int r = b - 1;
    while (r >= 0 && fallsAcross(codeAt(a, r))) --r;
    if (r >= 0 && codeAt(a, r) == kCellEmpty && lineOpen(a, b, a, b - 1)) {
        step(0, b - r);
        return;
    }
    // Diagonal slides go only into cells no fall from above can reach; left first.
    if (codeAt(a - 1, b - 1) == kCellEmpty && lineOpen(a, b, a - 1, b - 1)) {
        if (columnClosedAbove(a - 1, b - 1)) {
            step(1, 1);
            return;
        }
        if (!RunRightDown(piece, a, b)) return;
    } else if (a < maxCol) {
        if (!RunRightDown(piece, a, b)) return;
    }
    comeToRest(piece);
}

bool GameScene::RunRightDown(FruitMode* piece, int x, int y) {
    if (codeAt(x + 1, y - 1) != kCellEmpty || !lineOpen(x, y, x + 1, y - 1) ||
        !columnClosedAbove(x + 1, y - 1))
        return true;
    if (!contains(newFruits, piece)) newFruits.push_back(piece);
    RunDownAction(piece, x, y, -1, 1);
    return false;
}

bool GameScene::columnClosedAbove(int c, int r) {
    for (int g = r; g <= viewTop; ++g) {
        const int code = codeAt(c, g);
        if (code != kCellEmpty && code != kCellNone) return false;
        if (codeAt(c, g + 1) == kCellFixed || !lineOpen(c, g, c, g + 1)) return true;
    }
    return false;
}

void GameScene::comeToRest(FruitMode* piece) {
    auto it = std::find(newFruits.begin(), newFruits.end(), piece);
    if (it != newFruits.end()) {
        Action* bounce = Sequence::create(MoveBy::create(kBounceStepTime, Vec2(0, 3)),
                                          MoveBy::create(kBounceStepTime, Vec2(0, -3)),
                                          MoveBy::create(kBounceStepTime, Vec2(0, 1.5f)),
                                          MoveBy::create(kBounceStepTime, Vec2(0, -1.5f)));
        bounce->setTag(kBounceTag);
        piece->runAction(bounce);
        newFruits.erase(it);
    }
    log("FruitDownCount:%d", downCount.get());
    if (downCount == 0 && blFillDone) RunAllDownActionOver();
}

void GameScene::RunDownAction(FruitMode* piece, int x, int y, int dx, int dy) {
    const int tx = x - dx, ty = y - dy;
    downCount.add();
    const int code = typeMap[x][y];
    typeMap[x][y] = kCellEmpty;
    fruitMap[x][y] = nullptr;
    typeMap[tx][ty] = kCellIncoming;
    std::erase(fillCells, BoardCell{x, y});

    piece->stopActionByTag(kBounceTag);
    const Vec2 target = getPostionByVec2(tx, ty);
    auto* land = CallFunc::create(
        [this, piece, x, y, code, tx, ty] { landFruit(piece, x, y, code, tx, ty); });
    if (isPortalEntry(x, y)) {
        piece->runAction(Sequence::create(ScaleTo::create(kPortalHalfTime, 0.0f),
                                          Place::create(target),
                                          ScaleTo::create(kPortalHalfTime, 1.0f), land));
    } else {
        piece->runAction(Sequence::create(MoveTo::create(kStepTime, target), land));
    }
    // The cell just left pulls at once, so a column falls as a train.
    ProcessDownAction(x, y);
}

void GameScene::landFruit(FruitMode* piece, int x, int y, int code, int tx, int ty) {
    piece->SetXY(tx, ty);
    typeMap[tx][ty] = code;
    fruitMap[tx][ty] = piece;
    if (y == viewTop || TestCreateNewFruit(x, y)) CreateNewFruit(x, y);
    downCount.sub();
    RunDownAction(piece);
}

void GameScene::ProcessDownAction(int x, int y) {
    const std::size_t portals = std::min(downInCells.size(), downOutCells.size());
    for (std::size_t i = 0; i < portals; ++i) {
        if (!(downOutCells[i] == BoardCell{x, y})) continue;
        const BoardCell in = downInCells[i];
        if (holdsMovable(codeAt(in.x, in.y)) && fruitMap[in.x][in.y]) {
            RunDownAction(fruitMap[in.x][in.y]);
            return;
        }
    }
    // Fed from above: a piece (or one on its way) stands higher up with no barrier between.
    bool fed = false;
    for (int d = y + 1; d <= viewTop; ++d) {
        const int code = codeAt(x, d);
        if (code == kCellFixed || !lineOpen(x, d - 1, x, d)) break;
        if ((code >= 0 && code <= 14) || code == kCellIncoming || code == DjMao) {
            fed = true;
            break;
        }
    }
    // Straight above, across a gap of no-cells: a piece over the gap falls across it in one
    // step, as its own settle would take it.
    int above = y + 1;
    while (above < viewTop && fallsAcross(codeAt(x, above))) ++above;
    BoardCell candidates[3] = {{x, above}, {x - 1, y + 1}, {x + 1, y + 1}};
    const int count = fed ? 1 : 3;
    for (int i = 0; i < count; ++i) {
        const BoardCell c = candidates[i];
        if (c.x < minCol || c.x > maxCol || c.y > viewTop) continue;
        if (!BoardGrid<int>::contains(c.x, c.y) || !holdsMovable(typeMap[c.x][c.y])) continue;
        FruitMode* piece = fruitMap[c.x][c.y];
        // The line that counts is the one the piece leaves through.
        const BoardCell from = i == 0 ? BoardCell{x, c.y - 1} : BoardCell{x, y};
        if (!piece || !lineOpen(from.x, from.y, c.x, c.y)) continue;
        RunDownAction(piece);
        return;
    }
}

bool GameScene::needsNewPiece(int x, int y) {
    return (y == viewTop && codeAt(x, y) == kCellEmpty) || TestCreateNewFruit(x, y);
}

bool GameScene::TestCreateNewFruit(int x, int y) {
    if (y != viewTop - 1 || codeAt(x, y) != kCellEmpty) return false;
    auto noCell = [this](int cx, int cy) {
        return cx < minCol || cx > maxCol || codeAt(cx, cy) == kCellNone;
    };
    return noCell(x - 1, y + 1) && noCell(x, y + 1) && noCell(x + 1, y + 1);
}

void GameScene::CreateNewFruit(int x, int y) {
    if (typeMap[x][y] == kCellIncoming) return;
    if (std::find(fillCells.begin(), fillCells.end(), BoardCell{x, y}) != fillCells.end()) return;
    // A piece that reached the cell some other way keeps it.
    if (fruitMap[x][y]) return;
    fillCells.push_back({x, y});

    int kind = FruitNone;
    if (blCatDue) {
        if (catTurns == 99) {
            // A drop item was collected just now: the next new piece brings the new one.
            catTurns = 0;
        } else if (catPlaced < targetCount[DjMao]) {
            ++catPlaced;
            blCatDue = false;
            catTurns = 0;
            AudioEngine::getInstance()->playEffect("sound/keycreate.ogg");
            kind = DjMao;
        }
    }
    if (kind == FruitNone) kind = randomColour();
    FruitMode* piece = FruitMode::create(FruitType(kind));
    if (!piece) return;
    piece->SetXY(x, y);
    const Vec2 centre = getPostionByVec2(x, y);
    piece->setPosition(centre.x, centre.y + cellHeight / 2);
    boardNode->addChild(piece, kNewFruitZOrder);
    newFruits.push_back(piece);
    fruitMap[x][y] = piece;
    typeMap[x][y] = kCellIncoming;
    downCount.add();
    piece->runAction(Sequence::create(MoveTo::create(kStepTime, centre),
                                      CallFunc::create([this, piece, x, y, kind] {
                                          downCount.sub();
                                          typeMap[x][y] = kind;
                                          RunDownAction(piece);
                                      })));
}
