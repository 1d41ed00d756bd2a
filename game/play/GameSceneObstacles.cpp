// GameScene: obstacles hit by clearing cells, their break animations, and hidden pictures
// flying to the target once uncovered.
#include <cstdlib>

#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/EffectRandom.h"
#include "engine/base/Log.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "game/board/ObstacleKinds.h"
#include "game/board/ObstacleRules.h"
#include "game/pieces/FrameNames.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitMode.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

// Break and crack animations run at this many seconds per frame.
constexpr float kBreakFrameTime = 0.08f;

}  // namespace

// Takes one hit off the obstacle, then lets its kind choose the animation. The index after the
// update is what is left: above 0 the obstacle stays, at 0 it breaks, and below 0 it had already
// broken, so a further hit during its animation does nothing. The block's type must have an entry
// in the kind table, as the result is dereferenced unchecked.
void GameScene::hitObstacle(FruitBlock* block) {
    const ObstacleKind& kind = *obstacleKind(block->GetType());
    block->updateIndex();
    const int left = block->GetIndex();
    if (left < 0) return;
    // A kind without a sound holds an empty string, not null, so the first character is tested.
    if (const char* sound = left > 0 ? kind.crackSound : kind.breakSound; *sound)
        AudioEngine::getInstance()->playEffect(sound);
    // The floor cell is cleared at once, because finishBlockBreak and vanishObstacle clear only
    // blockMap. The node itself lives on until its animation removes it.
    if (left == 0 && kind.layer == ObstacleLayer::Floor)
        boardModel.floorMap[block->GetX()][block->GetY()] = nullptr;
    switch (kind.breaks) {
        case ObstacleBreak::Shatter:
        case ObstacleBreak::ShatterFromFiles:
            if (left > 0)
                crackObstacle(block, kind);
            else
                shatterObstacle(block, kind);
            break;
        case ObstacleBreak::Throw:
            if (left == 0) block->setVisible(false);
            // Every hit throws one layer, numbered from 1: with left = 1 frame 2 flies off, with
            // left = 0 frame 1. On the last one the block is hidden now but removed only when the
            // throw ends.
            throwLayer(block, FrameName(kind.thrownFrame, left + 1), left == 0);
            break;
        case ObstacleBreak::Vanish:
            // Hits before the last one show no animation for this kind.
            if (left == 0) vanishObstacle(block);
            break;
    }
}

// The obstacle stays visible under the effect, and actionCount is not raised, so the turn does not
// wait for the crack. The seven frames take 0.56 seconds when all are found.
void GameScene::crackObstacle(FruitBlock* block, const ObstacleKind& kind) {
    // A piece under an obstacle hit only through it was in the chain: it shows unselected again.
    const bool deselect = kind.hit == ObstacleHit::PieceUnder;
    playBreakFrames(block, "bing2_2_01.png", "bing2_2_%02d.png", 3, 9,
                    kind.breaks == ObstacleBreak::ShatterFromFiles,
                    [this, block, deselect](Sprite* effect) {
                        effect->removeFromParent();
                        if (!deselect) return;
                        // The piece is looked up when the animation ends, by the cell the block
                        // has then, and the cell may be empty.
                        if (FruitMode* piece = boardModel.fruitMap[block->GetX()][block->GetY()])
                            piece->RunNoSelMode();
                    });
}

// Hides the block at once but leaves it in the board until the effect ends, when finishBlockBreak
// frees the cell. The increment of actionCount is paired with the sub() there; without it the turn
// could go on while the cell is still blocked.
void GameScene::shatterObstacle(FruitBlock* block, const ObstacleKind& kind) {
    block->setVisible(false);
    ++boardModel.actionCount;
    const bool overPiece = kind.layer == ObstacleLayer::Over;
    const bool deselect = kind.hit == ObstacleHit::PieceUnder;
    playBreakFrames(block, "bing2_1_01.png", "bing2_1_%02d.png", 3, 8,
                    kind.breaks == ObstacleBreak::ShatterFromFiles,
                    [this, block, overPiece, deselect](Sprite* effect) {
                        // The flags are copied into the callback, which runs long after this
                        // method has returned.
                        finishBlockBreak(block, effect, [=, this](int x, int y) {
                            // The piece under it is free again; a cell it filled is empty.
                            if (!overPiece) {
                                boardModel.typeMap[x][y] = kCellEmpty;
                            } else if (FruitMode* piece = boardModel.fruitMap[x][y]) {
                                if (deselect) piece->RunNoSelMode();
                                // The cell takes back the type of the piece that was covered. If
                                // there is no piece, typeMap is left as it is.
                                boardModel.typeMap[x][y] = piece->GetType();
                            }
                        });
                    });
}

// Has no animation and so does not touch actionCount. Cell and kind are read first, because the
// block may be gone after removeFromParent.
void GameScene::vanishObstacle(FruitBlock* block) {
    const int x = block->GetX(), y = block->GetY();
    // A spreading kind destroyed this turn spreads no more until the next.
    const bool spreads = obstacleKind(block->GetType())->spreads;
    boardModel.blockMap[x][y] = nullptr;
    boardModel.typeMap[x][y] = kCellEmpty;
    block->removeFromParent();  // the board held the last reference
    if (spreads) blGuaiWuDone = true;
}

// Plays frames from to to, both included, over the block and then calls end with the effect. The
// effect is not removed here, so end has to do it, as both callers' callbacks do.
void GameScene::playBreakFrames(FruitBlock* block, const char* first, const char* format, int from,
                                int to, bool fromFiles, std::function<void(Sprite*)> end) {
    Sprite* effect =
        fromFiles ? Sprite::createOrEmpty(first) : Sprite::createWithSpriteFrameNameOrEmpty(first);
    effect->setPosition(block->getPosition());
    boardModel.boardNode->addChild(effect, 25);
    Animation* animation = Animation::create();
    for (int i = from; i <= to; ++i) {
        const std::string name = FrameName(format, i);
        if (fromFiles) {
            // The cache may lack a frame; it is then skipped and the animation gets shorter, while
            // end still follows.
            animation->addSpriteFrameWithFile(name);
        } else if (SpriteFrame* frame =
                       SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            animation->addSpriteFrame(frame);
        }
    }
    animation->setDelayPerUnit(kBreakFrameTime);
    animation->setRestoreOriginalFrame(true);
    effect->runAction(Sequence::create(Animate::create(animation),
                                       CallFunc::create([effect, end] { end(effect); })));
}

// The order matters: the cell is read and freed while the block still exists, and only then is the
// action counted off, so that TianKongHang finds the board already updated.
void GameScene::finishBlockBreak(FruitBlock* block, Sprite* effect,
                                 const std::function<void(int, int)>& freeCell) {
    effect->removeFromParent();
    const int x = block->GetX(), y = block->GetY();
    // Cleared only if the cell still holds this block, so that another one that has since taken
    // its place is kept.
    if (boardModel.blockMap[x][y] == block) boardModel.blockMap[x][y] = nullptr;
    freeCell(x, y);
    block->removeFromParent();
    if (boardModel.actionCount.sub() < 1) TianKongHang();
}

// Flies one layer off the board in 1.2 seconds without raising actionCount, so the turn does not
// wait for it. The block must stay alive until then if removeBlock is set.
void GameScene::throwLayer(FruitBlock* block, const std::string& frame, bool removeBlock) {
    Sprite* effect = Sprite::createWithSpriteFrameNameOrEmpty(frame);
    effect->setPosition(block->getPosition());
    effect->setScale(0.45f);
    boardModel.boardNode->addChild(effect, 25);
    // Thrown left or right past its own half width, spinning two turns either way.
    const float width = effect->getContentSize().width;
    int distance;
    // For a layer 80 wide the distance is 60 to 99 to the right, from 40 + 20 plus 0 to 39, or the
    // same to the left. The spin is drawn separately, so it need not match the side.
    if (effectRandom() % 10 % 2 == 0)
        distance = int(float(effectRandom() % 40) + width / 2 + 20);
    else
        distance = int(-(float(effectRandom() % 40) + width / 2) - 20);
    const float angle = effectRandom() % 10 % 2 == 0 ? 720.0f : -720.0f;
    log("Block Y:%d", block->GetY() * 20);
    effect->runAction(
        Sequence::create(Spawn::create(JumpBy::create(1.2f, Vec2(float(distance), -800), 400, 1),
                                       RotateBy::create(1.2f, angle)),
                         CallFunc::create([effect, block, removeBlock] {
                             effect->removeFromParent();
                             if (removeBlock) block->removeFromParent();
                         })));
}

// Sends off every picture whose cells are all uncovered by pictureUncovered's rule and tells
// whether there was one. The board state is built once for all pictures, and not at all when none
// is left.
bool GameScene::TestHideImgClear() {
    bool revealed = false;
    const BoardState board = boardModel.hideImgSprites.empty() ? BoardState{} : boardState();
    // The index advances only past a picture that stays; after an erase the next one has moved to
    // i.
    for (std::size_t i = 0; i < boardModel.hideImgSprites.size();) {
        if (!pictureUncovered(board, boardModel.hideImgCells[i])) {
            ++i;
            continue;
        }
        Sprite* picture = boardModel.hideImgSprites[i];
        picture->setLocalZOrder(16);
        const Size size = picture->getContentSize();
        // The anchor moves to the centre so that the picture turns about its middle, and the
        // position moves by half the size so that it doesn't jump. A 100 by 60 picture at (200,
        // 300) goes to (250, 330).
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setPosition(picture->getPosition() + Vec2(size.width / 2, size.height / 2));
        // Counted before the flight starts; RunHideImgAction counts it off on landing.
        ++boardModel.actionCount;
        RunHideImgAction(picture);
        // Leaving both lists keeps the picture from being sent off again by the next call. Its
        // sprite stays a child of the board node until it lands.
        boardModel.hideImgSprites.erase(boardModel.hideImgSprites.begin() + long(i));
        boardModel.hideImgCells.erase(boardModel.hideImgCells.begin() + long(i));
        revealed = true;
    }
    log("HideClear:%d", int(revealed));
    return revealed;
}

void GameScene::RunHideImgAction(Sprite* sprite) {
    Vec2 destination;
    // The label's position is relative to its parent, so the conversion holds only while hudRoot
    // is that parent.
    if (lbTarge) destination = hudRoot->convertToWorldSpace(lbTarge->getPosition());
    // The picture flies on the board node: the label's world point in board coordinates.
    destination = boardModel.boardNode->convertToNodeSpace(destination);
    sprite->runAction(Sequence::create(RotateBy::create(0.3f, 180),
                                       MoveTo::create(0.25f, destination),
                                       CallFunc::create([this, sprite] {
                                           sprite->removeFromParent();
                                           // The target is updated before the count drops, so
                                           // TianKongHang already sees the new number.
                                           updateMuBiao(pictureTargetKind());
                                           if (boardModel.actionCount.sub() <= 0) TianKongHang();
                                       })));
}
