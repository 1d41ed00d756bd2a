// GameScene: the touch handlers that build the chain, and the rules of who may join it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "game/board/ChainRules.h"
#include "game/pieces/FruitMode.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

// The box a neighbour must be entered by, so a finger grazing the edge does not step on it.
constexpr float kNeighbourInset = 3.0f;

// The node's box in its parent at scale 1, unturned.
Rect restingBox(const Node* node) {
    const Size size = node->getContentSize();
    const Vec2 anchor = node->getAnchorPoint();
    return Rect(node->getPositionX() - anchor.x * size.width,
                node->getPositionY() - anchor.y * size.height, size.width, size.height);
}

void playEffect(const char* file) {
    AudioEngine::getInstance()->playEffect(file);
}

}  // namespace

bool GameScene::inChain(const FruitMode* piece) const {
    return std::find(boardModel.selFruits.begin(), boardModel.selFruits.end(), piece) !=
           boardModel.selFruits.end();
}

FruitMode* GameScene::getSelModeFromAll(Vec2 point) {
    for (Node* child : boardModel.boardNode->getChildren()) {
        if (child->getName() != "FRUIT") continue;
        if (!child->getBoundingBox().containsPoint(point)) continue;
        auto* piece = dynamic_cast<FruitMode*>(child);
        const bool starts = piece && mayStartChain(boardState(), {piece->GetX(), piece->GetY()});
        return starts ? piece : nullptr;
    }
    return nullptr;
}

FruitMode* GameScene::getSelModeFromZhouWei(Vec2 point) {
    if (boardModel.selFruits.empty()) return nullptr;
    const FruitMode* head = boardModel.selFruits.back();
    const BoardCell from{head->GetX(), head->GetY()};
    const BoardState board = boardState();
    for (const BoardCell n : neighboursOf(from)) {
        const int x = n.x, y = n.y;
        if (!BoardGrid<int>::contains(x, y) || !boardModel.fruitMap[x][y]) continue;
        FruitMode* piece = boardModel.fruitMap[x][y];
        // Chain pieces pulse; a swollen box would reach into the cell the finger turns
        // towards and step back instead of on, so they are reached by their box at rest.
        Rect box = inChain(piece) ? restingBox(piece) : piece->getBoundingBox();
        box.origin += Vec2(kNeighbourInset, kNeighbourInset);
        box.size.width -= 2 * kNeighbourInset;
        box.size.height -= 2 * kNeighbourInset;
        if (!box.containsPoint(point)) continue;
        // An iced piece under the finger ends the search: nothing behind it is reached.
        if (board.icedAt(n)) return nullptr;
        if (mayStepTo(board, from, n)) return piece;
    }
    return nullptr;
}

bool GameScene::TestIsAdd(FruitMode* candidate) {
    return mayTakePiece(boardState(), chainCells(), {candidate->GetX(), candidate->GetY()});
}

int GameScene::helpStep() const {
    return moveStart - moveCount;
}

bool GameScene::helpRunning() const {
    return helpStep() >= 0 && helpStep() < int(boardModel.helpPaths.size());
}

bool GameScene::TestIsHelpVec(FruitMode* piece) {
    if (helpStep() >= int(boardModel.helpPaths.size())) return true;
    if (helpStep() < 0) return true;
    const BoardCell cell{piece->GetX(), piece->GetY()};
    const auto& path = boardModel.helpPaths[helpStep()];
    return std::find(path.begin(), path.end(), cell) != path.end();
}

void GameScene::selectPiece(FruitMode* piece) {
    piece->RunSelMode(particleStar, particleStar02, particleStar03);
    ProcessZhouWeiBianDaoJu(piece, true);
    boardModel.selFruits.push_back(piece);
}

bool GameScene::onTouch(Touch* touch, Event* /*event*/) {
    log("onTouch");
    hideIdleHint();
    if (blPause) return true;
    if (!boardModel.boardAtRest()) return false;
    if (!boardModel.selFruits.empty()) return false;
    // One finger builds the chain. A finger resting off the pieces holds no chain, so a new
    // touch takes its place.
    chainTouch_ = touch->getId();
    const Vec2 point = boardModel.boardNode->convertToNodeSpace(touch->getLocation());
    FruitMode* piece = getSelModeFromAll(point);
    if (!piece) return true;
    // A timed level's countdown starts with the first touch that lands on a piece.
    if (!blMoveMode && !isScheduled(&GameScene::update)) schedule(&GameScene::update, 1.0f);
    if (!TestIsHelpVec(piece)) return true;
    playEffect("sound/select01.ogg");
    selectPiece(piece);
    ProcessFruitCount(false);
    log("OnTouch_DrawSelFruits");
    DrawSelFruits();
    DrawNumberPaddle(point);
    AddZheYan();
    return true;
}

void GameScene::onMove(Touch* touch, Event* /*event*/) {
    hideIdleHint();
    if (blPause || touch->getId() != chainTouch_) return;
    const Vec2 point = boardModel.boardNode->convertToNodeSpace(touch->getLocation());
    bool changed = false;
    if (boardModel.selFruits.empty()) {
        // The touch began off any startable piece: sliding onto one starts the chain, but only
        // on a board at rest, so no chain ever holds (and on release stops) a falling piece.
        if (!boardModel.boardAtRest()) return;
        if (FruitMode* piece = getSelModeFromAll(point)) {
            if (!TestIsHelpVec(piece)) return;
            playEffect("sound/select01.ogg");
            selectPiece(piece);
            changed = true;
            AddZheYan();
        }
    } else if (FruitMode* piece = getSelModeFromZhouWei(point); piece && TestIsAdd(piece)) {
        if (!inChain(piece)) {
            if (!TestIsHelpVec(piece)) return;
            extendChain(piece);
            changed = true;
        } else if (boardModel.selFruits.size() > 1 &&
                   piece == boardModel.selFruits[boardModel.selFruits.size() - 2]) {
            stepBack();
            changed = true;
        }
    }
    if (changed) {
        ProcessFruitCount(false);
        log("OnMove_DrawSelFruits");
        DrawSelFruits();
    }
    DrawNumberPaddle(point);
}

void GameScene::extendChain(FruitMode* piece) {
    // The n-th piece added after the first sounds select(n mod 9), 0 played as 1.
    const int step = int(boardModel.selFruits.size()) % 9;
    char sound[32];
    std::snprintf(sound, sizeof sound, "sound/select%02d.ogg", step == 0 ? 1 : step);
    playEffect(sound);
    selectPiece(piece);
    const FruitMode* prev = boardModel.selFruits[boardModel.selFruits.size() - 2];
    if (prev->GetDJType() == LianJie || piece->GetDJType() == ZhouWeiBian) AddZheYan();
    if (piece->GetDJType() == LianJie) AddZheYan(piece->GetX(), piece->GetY());
}

void GameScene::stepBack() {
    FruitMode* removed = boardModel.selFruits.back();
    removed->RunNoSelMode();
    boardModel.selFruits.pop_back();
    ProcessZhouWeiBianDaoJu(removed, true);
    if (boardModel.selFruits.size() > 1 &&
        boardModel.selFruits[boardModel.selFruits.size() - 2]->GetDJType() == LianJie)
        AddZheYan();
    const FruitMode* head = boardModel.selFruits.back();
    if (head->GetDJType() == ZhouWeiBian)
        AddZheYan();
    else if (head->GetDJType() == LianJie)
        AddZheYan(head->GetX(), head->GetY());
    else if (removed->GetDJType() != DjNone)
        AddZheYan();
}

void GameScene::onEnd(Touch* touch, Event* /*event*/) {
    log("onEnd");
    hideIdleHint();
    if (touch->getId() != chainTouch_) return;
    chainTouch_ = kNoTouch;
    if (blPause || boardModel.selFruits.empty()) return;
    clearSoundIndex = 0;
    if (helpRunning()) {
        // Only a chain as long as the help chain finishes the step's hint.
        const int step = helpStep();
        if (boardModel.selFruits.size() == boardModel.helpPaths[step].size()) {
            endHelpStep(step);
            RemoveZheYan();
        }
    } else {
        RemoveZheYan();
    }
    RemoveSelFruits();
}

void GameScene::dropHeldChain() {
    const bool held = chainTouch_ != kNoTouch;
    chainTouch_ = kNoTouch;
    if (!held || boardModel.selFruits.empty()) return;
    if (!helpRunning()) RemoveZheYan();
    clearReleasePreview();
    dropChain();
}
