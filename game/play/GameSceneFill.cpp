// GameScene: the fill pass shown: the board's FillPass decides every fall, slide, portal and new
// piece; the scene animates each one and tells the pass when it is over.
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "game/pieces/FruitMode.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

// Shows the fill that FillPass works out. TianKongHang starts the pass, playFill turns its events
// into animations, and each landing is reported back, which can yield further events. downCount
// holds the number of pieces on their way. The turn moves on to RunAllDownActionOver only when
// that count is zero and the first batch of events has been played in full.
constexpr int kNewFruitZOrder = 15;

float seconds(int ms) {
    return float(ms) / 1000.0f;
}

}  // namespace

void GameScene::TianKongHang() {
    if (TestHideImgClear()) return;
    boardModel.selFruits.clear();
    boardModel.quanFruits.clear();
    // Keeps comeToRest from ending the turn while the first batch is still being played; the check
    // below then covers a fill in which nothing moved.
    blFillDone = false;
    playFill(boardModel.fillPass.start(boardState(), newPieceSource()));
    blFillDone = true;
    if (boardModel.downCount == 0) RunAllDownActionOver();
}

NewPieceKind GameScene::newPieceSource() {
    return [this](BoardCell) { return newPieceKind(); };
}

// A drop item that is due takes precedence over a random colour.
int GameScene::newPieceKind() {
    if (takeDueDropItem(blCatDue, catTurns, catPlaced, boardModel.targetCount[DjMao])) {
        AudioEngine::getInstance()->playEffect("sound/keycreate.ogg");
        return DjMao;
    }
    return boardModel.randomColour();
}

void GameScene::playFill(const std::vector<FillEvent>& events) {
    for (const FillEvent& e : events) switch (e.type) {
            case FillEvent::Type::Move:
                startFall(e);
                break;
            case FillEvent::Type::Spawn:
                addNewPiece(e);
                break;
            case FillEvent::Type::Rest:
                comeToRest(e);
                break;
        }
}

void GameScene::startFall(const FillEvent& e) {
    const BoardCell from = e.from, to = e.to;
    FruitMode* piece = boardModel.fruitMap[from.x][from.y];
    if (!piece) return;
    boardModel.downCount.add();
    // During the fall the piece is in neither cell of fruitMap. The target is marked as incoming,
    // and gets its code and piece only on landing.
    boardModel.typeMap[from.x][from.y] = kCellEmpty;
    boardModel.fruitMap[from.x][from.y] = nullptr;
    boardModel.typeMap[to.x][to.y] = kCellIncoming;

    // A bounce still running would go on shifting the piece during its fall.
    piece->stopActionByTag(kBounceTag);
    const Vec2 target = boardModel.getPostionByVec2(to.x, to.y);
    auto* land = CallFunc::create([this, piece, to, code = e.piece] {
        piece->SetXY(to.x, to.y);
        boardModel.typeMap[to.x][to.y] = code;
        boardModel.fruitMap[to.x][to.y] = piece;
        // Lowered before the pass is told, because a Rest event among the answers tests for zero.
        // If the piece falls on instead, startFall raises the count again.
        boardModel.downCount.sub();
        playFill(boardModel.fillPass.landed(to, newPieceSource()));
    });
    // Through a portal the piece shrinks, jumps and grows again, in two halves of fixed length;
    // forMs is not used.
    if (e.portal) {
        const float half = seconds(kPortalHalfMs);
        piece->runAction(Sequence::create(ScaleTo::create(half, 0.0f), Place::create(target),
                                          ScaleTo::create(half, 1.0f), land));
    } else {
        piece->runAction(Sequence::create(MoveTo::create(seconds(e.forMs), target), land));
    }
}

// The piece starts half a cell above its place. Unlike a falling piece it enters fruitMap at once,
// while typeMap says incoming until it arrives.
void GameScene::addNewPiece(const FillEvent& e) {
    const int x = e.to.x, y = e.to.y, kind = e.piece;
    FruitMode* piece = FruitMode::create(FruitType(kind));
    if (!piece) return;
    piece->SetXY(x, y);
    const Vec2 centre = boardModel.getPostionByVec2(x, y);
    piece->setPosition(centre.x, centre.y + BoardModel::cellHeight / 2);
    boardModel.boardNode->addChild(piece, kNewFruitZOrder);
    boardModel.fruitMap[x][y] = piece;
    boardModel.typeMap[x][y] = kCellIncoming;
    boardModel.downCount.add();
    piece->runAction(Sequence::create(
        MoveTo::create(seconds(e.forMs), centre), CallFunc::create([this, x, y, kind] {
            boardModel.downCount.sub();
            boardModel.typeMap[x][y] = kind;
            playFill(boardModel.fillPass.arrived({x, y}, newPieceSource()));
        })));
}

void GameScene::comeToRest(const FillEvent& e) {
    FruitMode* piece = boardModel.fruitMap[e.to.x][e.to.y];
    if (e.bounce && piece) {
        const float step = seconds(kBounceStepMs);
        // The steps add up to zero (3 - 3 + 1.5 - 1.5), so the piece ends where it landed.
        Action* bounce = Sequence::create(
            MoveBy::create(step, Vec2(0, 3)), MoveBy::create(step, Vec2(0, -3)),
            MoveBy::create(step, Vec2(0, 1.5f)), MoveBy::create(step, Vec2(0, -1.5f)));
        bounce->setTag(kBounceTag);
        piece->runAction(bounce);
    }
    log("FruitDownCount:%d", boardModel.downCount.get());
    if (boardModel.downCount == 0 && blFillDone) RunAllDownActionOver();
}
