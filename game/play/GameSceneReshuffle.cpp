// GameScene: the dead-board test and the reshuffle that swaps the pieces of a board with no chain,
// as game/board/EndTurnRules.h decides them.
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "game/board/EndTurnRules.h"
#include "game/pieces/FruitMode.h"
#include "game/play/GameScene.h"

using namespace engine;

bool GameScene::TestHaveLink() {
    DeadBoardResult dead = testDeadBoard(boardState(), turnState());
    playTurn(dead.result);
    return dead.hasChain;
}

void GameScene::playReshuffle(const TurnEvent& reshuffle) {
    AudioEngine::getInstance()->playEffect("sound/chongxinbuju.ogg");
    for (const CellPair& pair : reshuffle.pairs) {
        const BoardCell a = pair.a, b = pair.b;
        FruitMode* pa = boardModel.fruitMap[a.x][a.y];
        FruitMode* pb = boardModel.fruitMap[b.x][b.y];
        auto over = [this] { return CallFunc::create([this] { onReshuffleMoveOver(); }); };
        // Each goes to the other's cell centre: a piece may still be bouncing from its landing.
        pa->stopActionByTag(kBounceTag);
        pb->stopActionByTag(kBounceTag);
        boardModel.downCount.add();
        pa->runAction(Sequence::create(
            MoveTo::create(reshuffle.duration, boardModel.getPostionByVec2(b.x, b.y)), over()));
        boardModel.downCount.add();
        pb->runAction(Sequence::create(
            MoveTo::create(reshuffle.duration, boardModel.getPostionByVec2(a.x, a.y)), over()));
        boardModel.fruitMap[a.x][a.y] = pb;
        boardModel.fruitMap[b.x][b.y] = pa;
        pa->SetXY(b.x, b.y);
        pb->SetXY(a.x, a.y);
        boardModel.typeMap[a.x][a.y] = pb->GetType();
        boardModel.typeMap[b.x][b.y] = pa->GetType();
    }
}

void GameScene::onReshuffleMoveOver() {
    boardModel.downCount.sub();
    if (boardModel.downCount < 1 && blFillDone) TestHaveLink();
}
