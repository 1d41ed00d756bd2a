// GameScene: what moves on its own at the end of a turn: number pieces and path conveyors.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "game/board/ObstacleKinds.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitMode.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

constexpr float kWalkTime = 0.1f;
constexpr float kPathStepTime = 0.1f;
constexpr float kWrapHalfTime = 0.05f;
constexpr float kSmallBlockScale = 0.47f;
// Above the pieces: the arrows sit in the gaps between them.
constexpr int kPathArrowZOrder = 16;

bool isNeighbourInLine(BoardCell a, BoardCell b) {
    return (a.x == b.x && std::abs(a.y - b.y) == 1) || (a.y == b.y && std::abs(a.x - b.x) == 1);
}

// Slides the object to `target`, or, for a wrap jump, shrinks it, places it and grows it back.
void moveOnPath(Node* object, Vec2 target, bool jump, float scale, std::function<void()> arrived) {
    auto* done = CallFunc::create(std::move(arrived));
    if (!jump) {
        object->runAction(Sequence::create(MoveTo::create(kPathStepTime, target), done));
        return;
    }
    object->runAction(Sequence::create(ScaleTo::create(kWrapHalfTime, 0.0f), Place::create(target),
                                       ScaleTo::create(kWrapHalfTime, scale), done));
}

}  // namespace

bool GameScene::FruitNumberModeAutoMove() {
    std::vector<BoardCell> used;
    auto isUsed = [&used](BoardCell c) {
        return std::find(used.begin(), used.end(), c) != used.end();
    };
    for (FruitMode* p : numberFruits) {
        const int x = p->GetX(), y = p->GetY();
        if (!BoardGrid<int>::contains(x, y) || fruitMap[x][y] != p) continue;
        std::vector<BoardCell> candidates;
        for (const BoardCell c : sidesOf({x, y})) {
            if (!inWindow(c.x, c.y)) continue;
            if (typeMap[c.x][c.y] < 0 || typeMap[c.x][c.y] > Fruit10) continue;
            if (!TestLineLink(c, {x, y})) continue;
            FruitMode* on = fruitMap[c.x][c.y];
            if (on && on->GetMaxCount() > 0) continue;
            if (isUsed(c)) continue;
            candidates.push_back(c);
        }
        if (candidates.empty()) continue;
        const BoardCell c = candidates[std::size_t(boardRandom.below(int(candidates.size())))];
        FruitMode* q = fruitMap[c.x][c.y];
        if (!q) continue;
        used.push_back(c);
        used.push_back({x, y});
        log("X:%d  Y:%d----->x:%f  y:%f", x, y, float(c.x), float(c.y));
        std::swap(typeMap[x][y], typeMap[c.x][c.y]);
        fruitMap[x][y] = q;
        fruitMap[c.x][c.y] = p;
        p->SetXY(c.x, c.y);
        q->SetXY(x, y);
        actionCount.add();
        actionCount.add();
        // Cell centres, not positions: either piece may still be bouncing from its landing.
        const Vec2 pPos = getPostionByVec2(x, y), qPos = getPostionByVec2(c.x, c.y);
        p->stopActionByTag(kBounceTag);
        q->stopActionByTag(kBounceTag);
        auto over = [this] {
            return CallFunc::create([this] {
                if (actionCount.sub() <= 0) TianKongHang();
            });
        };
        p->runAction(Sequence::create(MoveTo::create(kWalkTime, qPos), over()));
        q->runAction(Sequence::create(MoveTo::create(kWalkTime, pPos), over()));
    }
    return !used.empty();
}

void GameScene::addPathArrows(const std::vector<BoardCell>& path) {
    const std::size_t n = path.size(), first = pathArrows.size();
    // The edge between a cell and the next, and the way across it (degrees, clockwise from +x).
    auto edge = [this](BoardCell a, BoardCell b) {
        return (getPostionByVec2(a.x, a.y) + getPostionByVec2(b.x, b.y)) * 0.5f;
    };
    auto heading = [](BoardCell a, BoardCell b) {
        return b.x > a.x ? 0.0f : b.x < a.x ? 180.0f : b.y > a.y ? -90.0f : 90.0f;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const BoardCell a = path[i], b = path[(i + 1) % n];
        if (!isNeighbourInLine(a, b)) continue;  // the wrap jump of an open path
        Sprite* arrow = Sprite::createWithSpriteFrameNameOrEmpty("road_arrow.png");
        arrow->setPosition(edge(a, b));
        arrow->setRotation(heading(a, b));
        boardNode->addChild(arrow, kPathArrowZOrder);
        pathArrows.push_back({arrow, edge(a, b), {}, heading(a, b), 0});
    }
    // Each arrow's next place is the following arrow of the same path (the first after the last).
    for (std::size_t k = first; k < pathArrows.size(); ++k) {
        const PathArrow& next = pathArrows[k + 1 < pathArrows.size() ? k + 1 : first];
        pathArrows[k].next = next.home;
        pathArrows[k].nextRotation = next.rotation;
    }
}

void GameScene::stepPathArrows() {
    for (const PathArrow& a : pathArrows) {
        a.sprite->stopAllActions();
        a.sprite->setPosition(a.home);
        a.sprite->setRotation(a.rotation);
        // The shorter way round to the next heading.
        float turn = a.nextRotation - a.rotation;
        while (turn > 180) turn -= 360;
        while (turn < -180) turn += 360;
        a.sprite->runAction(Sequence::create(Spawn::create(MoveTo::create(kPathStepTime, a.next),
                                                           RotateBy::create(kPathStepTime, turn)),
                                             Place::create(a.home),
                                             RotateTo::create(0, a.rotation)));
    }
}

void GameScene::FromPathMove() {
    stepPathArrows();
    for (const std::vector<BoardCell>& path : paths) {
        const std::size_t n = path.size();
        std::vector<int> codes;
        for (BoardCell c : path) codes.push_back(typeMap[c.x][c.y]);
        for (std::size_t j = 0; j < n; ++j)
            SwapFruit(path[j], path[(j + 1) % n], j == n - 1, codes[j]);
    }
}

void GameScene::SwapFruit(BoardCell from, BoardCell to, bool last, int code) {
    log("x:%f  y:%f  oldValue:%d  newValue:%d", float(to.x), float(to.y), typeMap[to.x][to.y],
        code);
    typeMap[to.x][to.y] = code;
    const Vec2 target = getPostionByVec2(to.x, to.y);
    const bool jump = last && !isNeighbourInLine(from, to);
    auto finish = [this] {
        if (actionCount.sub() <= 0) TianKongHang();
    };
    // A layer with nothing to hand on still clears the target cell when the others arrive.
    auto placeholder = [this, finish](std::function<void()> clear) {
        actionCount.add();
        Sprite* stand = Sprite::createWithSpriteFrameNameOrEmpty("modecount.png");
        stand->setPosition(-100, -100);
        boardNode->addChild(stand);
        stand->runAction(Sequence::create(ScaleTo::create(kPathStepTime, 0.0f),
                                          CallFunc::create([stand, clear, finish] {
                                              clear();
                                              stand->removeFromParent();
                                              finish();
                                          })));
    };

    if (FruitMode* piece = fruitMap[from.x][from.y]) {
        piece->stopActionByTag(kBounceTag);
        actionCount.add();
        moveOnPath(piece, target, jump, 1.0f, [this, piece, to, finish] {
            piece->SetXY(to.x, to.y);
            fruitMap[to.x][to.y] = piece;
            finish();
        });
    } else {
        placeholder([this, to] { fruitMap[to.x][to.y] = nullptr; });
    }

    if (FruitBlock* block = blockMap[from.x][from.y]) {
        actionCount.add();
        // A kind drawn at its own size rides at that size, a large tile at a little under half.
        const bool fullSize = obstacleKind(block->GetType())->scale >= 1.0;
        moveOnPath(block, target, jump, fullSize ? 1.0f : kSmallBlockScale,
                   [this, block, to, finish] {
                       block->SetXY(to.x, to.y);
                       blockMap[to.x][to.y] = block;
                       finish();
                   });
    } else {
        placeholder([this, to] { blockMap[to.x][to.y] = nullptr; });
    }

    if (FruitBlock* floor = floorMap[from.x][from.y]) {
        actionCount.add();
        moveOnPath(floor, target, jump, kSmallBlockScale, [this, floor, to, finish] {
            floor->SetXY(to.x, to.y);
            floorMap[to.x][to.y] = floor;
            finish();
        });
    } else {
        placeholder([this, to] { floorMap[to.x][to.y] = nullptr; });
    }
}
