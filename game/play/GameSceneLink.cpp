// GameScene: the touch handlers: which piece is under the finger, and the timer's start.
#include "engine/base/Log.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitMode.h"
#include "game/play/GameScene.h"

using namespace engine;

FruitMode* GameScene::getSelModeFromAll(Vec2 point) {
    for (Node* child : boardNode->getChildren()) {
        if (child->getName() != "FRUIT") continue;
        if (!child->getBoundingBox().containsPoint(point)) continue;
        auto* piece = dynamic_cast<FruitMode*>(child);
        if (!piece) return nullptr;
        const int x = piece->GetX(), y = piece->GetY();
        const int prop = piece->GetDJType();
        if (prop == TongSe || prop == ZhouWeiBian || prop == LianJie) return nullptr;
        if (BoardGrid<int>::contains(x, y) && blockMap[x][y] && blockMap[x][y]->GetType() == Ice)
            return nullptr;
        if (x < minCol || x > maxCol || y < viewBottom || y > viewTop) return nullptr;
        return piece;
    }
    return nullptr;
}

bool GameScene::onTouch(Touch* touch, Event* /*event*/) {
    log("onTouch");
    if (blPause) return true;
    if (downCount > 0 || actionCount > 0) return false;
    if (!selFruits.empty()) return false;
    const Vec2 point = boardNode->convertToNodeSpace(touch->getLocation());
    selFruits.clear();
    FruitMode* piece = getSelModeFromAll(point);
    if (!piece) return true;
    // A timed level's countdown starts with the first touch that lands on a piece.
    if (!blMoveMode && !isScheduled(&GameScene::update)) schedule(&GameScene::update, 1.0f);
    startChain(piece, point);
    return true;
}

void GameScene::onMove(Touch* touch, Event* /*event*/) {
    if (blPause) return;
    moveChain(boardNode->convertToNodeSpace(touch->getLocation()));
}

void GameScene::onEnd(Touch* /*touch*/, Event* /*event*/) {
    log("onEnd");
    if (blPause || selFruits.empty()) return;
    endChain();
}
