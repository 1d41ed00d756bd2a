// GameScene: the end of a turn: waiting props and drop items, then the end-of-turn rules
// (game/board/EndTurnRules.h) and the actions their events turn into.
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "game/board/EndTurnRules.h"
#include "game/pieces/FruitMode.h"
#include "game/play/GameScene.h"

using namespace engine;

// Decides what follows once nothing on the board is falling. Risen props go first, and their
// flights lead through the refill back to this point; only a pass without them reaches the
// end-of-turn rules. endOfTurn returns a new turn state and a list of events, and playTurn stores
// the state and then plays the events in order. Some events only update the display, while others
// start flights, a new clear or the level's end.
void GameScene::RunAllDownActionOver() {
    TestWin();
    // Props that rose from this turn's long chain fly to their pieces; the flights refill.
    if (!boardModel.particles.empty()) {
        for (ParticleSystem* particle : boardModel.particles) {
            RunFlyAddDaoJu(particle->getPosition(), particle->getTag(), 0, moveCount);
            particle->removeFromParent();
        }
        boardModel.particles.clear();
        return;
    }
    TestMaoClear();
    if (boardModel.downCount > 0) return;
    playTurn(endOfTurn(boardState(), turnState(), blPause, heldCells()));
}

// The state is stored before the first event plays, so whatever an event starts works with the new
// turn's values.
void GameScene::playTurn(const TurnResult& result) {
    takeTurnState(result.turn);
    for (const TurnEvent& event : result.events) playTurnEvent(event);
}

void GameScene::playTurnEvent(const TurnEvent& event) {
    switch (event.kind) {
        case TurnEventKind::DropItemGoes:
            collectDropItem(event);
            break;
        case TurnEventKind::MonsterSpreads:
            playSpread(event);
            break;
        case TurnEventKind::FrenzyFires:
            fireFrenzy(event);
            break;
        case TurnEventKind::PropFlies:
            // These props leave from the moves label. An event whose cell holds no piece is passed
            // over.
            if (FruitMode* target = boardModel.fruitMap[event.to.x][event.to.y])
                flyPropTo(target, frenzyStart(), event);
            break;
        case TurnEventKind::MovesShown:
            setLabel(lbMove, event.moves);
            break;
        case TurnEventKind::LevelEnds:
            endLevel(levelEndOf(event.end));
            break;
        case TurnEventKind::BoardTested:
            log(event.value ? "Have Line OK" : "Have Line NO");
            break;
        case TurnEventKind::Reshuffles:
            playReshuffle(event);
            break;
        case TurnEventKind::NumberPieceWalks:
            walkNumberPiece(event);
            break;
        case TurnEventKind::ConveyorsStep:
            stepConveyors(event);
            break;
        case TurnEventKind::WindowScrolls:
            // The window's rows change at once while the board node is still sliding, so code that
            // runs during the slide already sees the new rows. A value of 2 moves the board up two
            // cell heights.
            boardModel.boardNode->runAction(
                MoveBy::create(event.duration, Vec2(0, event.value * BoardModel::cellHeight)));
            boardModel.viewBottom = event.window.bottom;
            boardModel.viewTop = event.window.top;
            break;
        case TurnEventKind::HelpStepShown:
            boardModel.helpPaths[std::size_t(event.value)].clear();
            AddZheYan();
            break;
    }
}

// DeadBoard leaves the switch for the last return, which also gives the function a result on every
// path.
GameScene::LevelEnd GameScene::levelEndOf(TurnEnd end) {
    switch (end) {
        case TurnEnd::Won:
            return LevelEnd::Won;
        case TurnEnd::OutOfMoves:
            return LevelEnd::OutOfMoves;
        case TurnEnd::OutOfTime:
            return LevelEnd::OutOfTime;
        case TurnEnd::DeadBoard:
            break;
    }
    return LevelEnd::DeadBoard;
}

// Gives the scene's origin when the HUD or its label is absent.
Vec2 GameScene::frenzyStart() const {
    if (lbMove && hudRoot) return hudRoot->convertToWorldSpace(lbMove->getPosition());
    return {};
}

// Puts the given cells' pieces in selFruits as if a finger had drawn them, then releases them
// through RemoveSelFruits after the delay. Once the level is won, that release accepts chains of
// one or two as well.
void GameScene::fireFrenzy(const TurnEvent& event) {
    boardModel.selFruits.clear();
    for (const BoardCell c : event.cells)
        boardModel.selFruits.push_back(boardModel.fruitMap[c.x][c.y]);
    // Unseen and off the screen, this sprite exists only to run the delay.
    Sprite* delay = Sprite::createWithSpriteFrameNameOrEmpty("kongge.png");
    delay->setVisible(false);
    delay->setPosition(-100, -100);
    addChild(delay, -1);
    delay->runAction(Sequence::create(DelayTime::create(event.delay), CallFunc::create([this] {
                                          DrawSelectDJ();
                                          RemoveSelFruits();
                                      })));
}

void GameScene::MapMoveUp() {
    if (const std::optional<TurnEvent> scroll = windowScroll(boardState(), turnState()))
        playTurnEvent(*scroll);
}
