// GameScene: what moves on its own at the end of a turn, number pieces and path conveyors, as
// game/board/MoverRules.h decides it.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "game/board/MoverRules.h"
#include "game/board/ObstacleKinds.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitMode.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

constexpr float kSmallBlockScale = 0.47f;
// Above the pieces: the arrows sit in the gaps between them.
constexpr int kPathArrowZOrder = 16;

bool isNeighbourInLine(BoardCell a, BoardCell b) {
    return (a.x == b.x && std::abs(a.y - b.y) == 1) || (a.y == b.y && std::abs(a.x - b.x) == 1);
}

// Slides the object to `target` in `time`, or, for a wrap jump, shrinks it, places it and grows
// it back, half the time each.
void moveOnPath(Node* object, Vec2 target, bool jump, float scale, float time,
                std::function<void()> arrived) {
    auto* done = CallFunc::create(std::move(arrived));
    if (!jump) {
        object->runAction(Sequence::create(MoveTo::create(time, target), done));
        return;
    }
    object->runAction(Sequence::create(ScaleTo::create(time / 2, 0.0f), Place::create(target),
                                       ScaleTo::create(time / 2, scale), done));
}

}  // namespace

bool GameScene::FruitNumberModeAutoMove() {
    const TurnResult walks = walkNumberPieces(boardState(), turnState());
    playTurn(walks);
    return !walks.events.empty();
}

void GameScene::walkNumberPiece(const TurnEvent& walk) {
    const BoardCell a = walk.from, c = walk.to;
    FruitMode* p = boardModel.fruitMap[a.x][a.y];
    FruitMode* q = boardModel.fruitMap[c.x][c.y];
    log("X:%d  Y:%d----->x:%f  y:%f", a.x, a.y, float(c.x), float(c.y));
    std::swap(boardModel.typeMap[a.x][a.y], boardModel.typeMap[c.x][c.y]);
    boardModel.fruitMap[a.x][a.y] = q;
    boardModel.fruitMap[c.x][c.y] = p;
    p->SetXY(c.x, c.y);
    q->SetXY(a.x, a.y);
    boardModel.actionCount.add();
    boardModel.actionCount.add();
    // Cell centres, not positions: either piece may still be bouncing from its landing.
    const Vec2 pPos = boardModel.getPostionByVec2(a.x, a.y),
               qPos = boardModel.getPostionByVec2(c.x, c.y);
    p->stopActionByTag(kBounceTag);
    q->stopActionByTag(kBounceTag);
    auto over = [this] {
        return CallFunc::create([this] {
            if (boardModel.actionCount.sub() <= 0) TianKongHang();
        });
    };
    p->runAction(Sequence::create(MoveTo::create(walk.duration, qPos), over()));
    q->runAction(Sequence::create(MoveTo::create(walk.duration, pPos), over()));
}

void GameScene::addPathArrows(const std::vector<BoardCell>& path) {
    const std::size_t n = path.size(), first = pathArrows.size();
    // The edge between a cell and the next, and the way across it (degrees, clockwise from +x).
    auto edge = [this](BoardCell a, BoardCell b) {
        return (boardModel.getPostionByVec2(a.x, a.y) + boardModel.getPostionByVec2(b.x, b.y)) *
               0.5f;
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
        boardModel.boardNode->addChild(arrow, kPathArrowZOrder);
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
        a.sprite->runAction(
            Sequence::create(Spawn::create(MoveTo::create(turn_timing::kConveyorStepTime, a.next),
                                           RotateBy::create(turn_timing::kConveyorStepTime, turn)),
                             Place::create(a.home), RotateTo::create(0, a.rotation)));
    }
}

void GameScene::FromPathMove() {
    playTurn(::stepConveyors(boardState(), turnState()));
}

void GameScene::stepConveyors(const TurnEvent& step) {
    stepPathArrows();
    for (const ConveyorMove& move : step.steps) SwapFruit(move, step.duration);
}

void GameScene::SwapFruit(const ConveyorMove& move, float time) {
    const BoardCell from = move.from, to = move.to;
    log("x:%f  y:%f  oldValue:%d  newValue:%d", float(to.x), float(to.y),
        boardModel.typeMap[to.x][to.y], move.code);
    boardModel.typeMap[to.x][to.y] = move.code;
    const Vec2 target = boardModel.getPostionByVec2(to.x, to.y);
    const bool jump = move.wraps;
    auto finish = [this] {
        if (boardModel.actionCount.sub() <= 0) TianKongHang();
    };
    // A layer with nothing to hand on still clears the target cell when the others arrive.
    auto placeholder = [this, finish, time](std::function<void()> clear) {
        boardModel.actionCount.add();
        Sprite* stand = Sprite::createWithSpriteFrameNameOrEmpty("modecount.png");
        stand->setPosition(-100, -100);
        boardModel.boardNode->addChild(stand);
        stand->runAction(
            Sequence::create(ScaleTo::create(time, 0.0f), CallFunc::create([stand, clear, finish] {
                                 clear();
                                 stand->removeFromParent();
                                 finish();
                             })));
    };

    if (FruitMode* piece = boardModel.fruitMap[from.x][from.y]) {
        piece->stopActionByTag(kBounceTag);
        boardModel.actionCount.add();
        moveOnPath(piece, target, jump, 1.0f, time, [this, piece, to, finish] {
            piece->SetXY(to.x, to.y);
            boardModel.fruitMap[to.x][to.y] = piece;
            finish();
        });
    } else {
        placeholder([this, to] { boardModel.fruitMap[to.x][to.y] = nullptr; });
    }

    if (FruitBlock* block = boardModel.blockMap[from.x][from.y]) {
        boardModel.actionCount.add();
        // A kind drawn at its own size rides at that size, a large tile at a little under half.
        const bool fullSize = obstacleKind(block->GetType())->scale >= 1.0;
        moveOnPath(block, target, jump, fullSize ? 1.0f : kSmallBlockScale, time,
                   [this, block, to, finish] {
                       block->SetXY(to.x, to.y);
                       boardModel.blockMap[to.x][to.y] = block;
                       finish();
                   });
    } else {
        placeholder([this, to] { boardModel.blockMap[to.x][to.y] = nullptr; });
    }

    if (FruitBlock* floor = boardModel.floorMap[from.x][from.y]) {
        boardModel.actionCount.add();
        moveOnPath(floor, target, jump, kSmallBlockScale, time, [this, floor, to, finish] {
            floor->SetXY(to.x, to.y);
            boardModel.floorMap[to.x][to.y] = floor;
            finish();
        });
    } else {
        placeholder([this, to] { boardModel.floorMap[to.x][to.y] = nullptr; });
    }
}
