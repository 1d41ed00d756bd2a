// GameScene: obstacles hit by clearing cells, their break animations, and hidden pictures
// flying to the target once uncovered.
#include <algorithm>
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
#include "game/pieces/FrameNames.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitMode.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

// Break and crack animations run at this many seconds per frame.
constexpr float kBreakFrameTime = 0.08f;

bool wasDone(const std::vector<BoardCell>& done, BoardCell cell) {
    return std::find(done.begin(), done.end(), cell) != done.end();
}

}  // namespace

// Hits the obstacle on a cell and then those on its four sides. zhangAiDone remembers the cells
// already reached, so a block beside two cleared cells is hit once and not twice. The cell itself
// is looked at even if a side hit already reached it, but then only link ice still takes damage.
// An early return spares the sides: an empty cell, or one held by ice or mud, passes nothing on.
void GameScene::ProcessZhangAi(int x0, int y0) {
    const BoardCell self{x0, y0};
    const std::array<BoardCell, 4> sides = sidesOf(self);
    const BoardCell cells[5] = {self, sides[0], sides[1], sides[2], sides[3]};
    for (int i = 0; i < 5; ++i) {
        const BoardCell p = cells[i];
        const bool isSelf = i == 0;
        if (!inWindow(p.x, p.y)) continue;
        const bool fresh = !wasDone(zhangAiDone, p);
        const bool reached = isSelf || (fresh && TestLineLink(self, p));
        if (!reached) continue;
        zhangAiDone.push_back(p);
        // An empty cell damages nothing around it.
        const bool selfOnly = isSelf && typeMap[x0][y0] <= 0;

        FruitBlock* block = blockMap[p.x][p.y];
        // A block already broken is waiting for its animation to remove it.
        if (block && block->GetIndex() > 0) {
            const FruitType type = block->GetType();
            if (type == LinkIce) {
                // Link ice only breaks from the piece under it.
                if (isSelf) {
                    // After updateIndex, index 1 plays the crack and keeps the block, and index 0
                    // plays the full break. The hit ends here, so clearing a piece under link ice
                    // does not reach the sides.
                    block->updateIndex();
                    if (block->GetIndex() == 1)
                        RunBing2Index2Action(block);
                    else if (block->GetIndex() == 0)
                        RunBing2Index1Action(block);
                    return;
                }
            } else if (isSelf && !fresh) {
                return;
            } else if (type == Ice || type == NiKuai) {
                block->updateIndex();
                if (type == Ice) {
                    if (block->GetIndex() == 1)
                        RunBing1Index2Action(block);
                    else if (block->GetIndex() == 0)
                        RunBing1Index1Action(block);
                } else {
                    if (block->GetIndex() == 1)
                        RunNiKuaiIndex2Action(block);
                    else if (block->GetIndex() == 0)
                        RunNiKuaiIndex1Action(block);
                }
                // Ice or mud on the cell itself takes the whole hit; on a side the loop goes on to
                // the next one.
                if (isSelf) return;
            } else if (type == GuaiWu) {
                block->updateIndex();
                if (block->GetIndex() == 0) {
                    AudioEngine::getInstance()->playEffect("sound/guaiwuclear.ogg");
                    // A monster has no break animation to wait for, so the grids are freed here at
                    // once instead of in finishBlockBreak.
                    blockMap[p.x][p.y] = nullptr;
                    typeMap[p.x][p.y] = kCellEmpty;
                    block->removeFromParent();
                    blGuaiWuDone = true;
                    if (isSelf) return;
                }
            }
        }
        if (selfOnly) return;
    }
}

// Plays the numbered frames at the block's position, then hands the effect sprite to end, which
// has to remove it. Frames 3 to 8 are six frames of 0.08, so 0.48 seconds.
void GameScene::playBreakFrames(FruitBlock* block, const char* first, const char* format, int from,
                                int to, bool fromFiles, std::function<void(Sprite*)> end) {
    Sprite* effect =
        fromFiles ? Sprite::createOrEmpty(first) : Sprite::createWithSpriteFrameNameOrEmpty(first);
    effect->setPosition(block->getPosition());
    boardNode->addChild(effect, 25);
    Animation* animation = Animation::create();
    for (int i = from; i <= to; ++i) {
        const std::string name = FrameName(format, i);
        if (fromFiles) {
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

// Shared end of the breaks that destroy a block. The caller must have raised actionCount
// beforehand, since the sub here pairs with it; the last animation to end calls TianKongHang.
void GameScene::finishBlockBreak(FruitBlock* block, Sprite* effect,
                                 const std::function<void(int, int)>& freeCell) {
    effect->removeFromParent();
    // Read at the end, because a path may have moved the block meanwhile, and before
    // removeFromParent, which may free it.
    const int x = block->GetX(), y = block->GetY();
    // Clears the entry only if it is still this block, so another block that has come to the cell
    // stays registered.
    if (blockMap[x][y] == block) blockMap[x][y] = nullptr;
    freeCell(x, y);
    block->removeFromParent();
    if (actionCount.sub() < 1) TianKongHang();
}

// The block is hidden at once but stays in blockMap until the frames end, and its cell keeps its
// code for that time.
void GameScene::RunBing1Index1Action(FruitBlock* block) {
    AudioEngine::getInstance()->playEffect("sound/bingclear.ogg");
    block->setVisible(false);
    ++actionCount;
    playBreakFrames(block, "bing2_1_01.png", "bing2_1_%02d.png", 3, 8, false,
                    [this, block](Sprite* effect) {
                        finishBlockBreak(block, effect, [this](int x, int y) {
                            // placeCell replaced the piece's code with kCellFixed when it laid the
                            // ice; this puts it back. With no piece the code stays as it is.
                            if (FruitMode* piece = fruitMap[x][y]) typeMap[x][y] = piece->GetType();
                        });
                    });
}

// A crack frees no cell, so it is not added to actionCount and the turn does not wait for it.
void GameScene::RunBing1Index2Action(FruitBlock* block) {
    AudioEngine::getInstance()->playEffect("sound/bingclear.ogg");
    playBreakFrames(block, "bing2_2_01.png", "bing2_2_%02d.png", 3, 9, false,
                    [](Sprite* effect) { effect->removeFromParent(); });
}

// Like RunBing1Index1Action, but without a sound, with frames loaded from files, and with
// RunNoSelMode called on the freed piece.
void GameScene::RunBing2Index1Action(FruitBlock* block) {
    block->setVisible(false);
    ++actionCount;
    playBreakFrames(block, "bing2_1_01.png", "bing2_1_%02d.png", 3, 8, true,
                    [this, block](Sprite* effect) {
                        finishBlockBreak(block, effect, [this](int x, int y) {
                            if (FruitMode* piece = fruitMap[x][y]) {
                                piece->RunNoSelMode();
                                typeMap[x][y] = piece->GetType();
                            }
                        });
                    });
}

void GameScene::RunBing2Index2Action(FruitBlock* block) {
    playBreakFrames(block, "bing2_2_01.png", "bing2_2_%02d.png", 3, 9, true,
                    [this, block](Sprite* effect) {
                        effect->removeFromParent();
                        if (FruitMode* piece = fruitMap[block->GetX()][block->GetY()])
                            piece->RunNoSelMode();
                    });
}

// Ends like ice, except that mud leaves kCellEmpty behind and hands the cell back to no piece.
void GameScene::RunNiKuaiIndex1Action(FruitBlock* block) {
    AudioEngine::getInstance()->playEffect("sound/nikuaiclear.ogg");
    block->setVisible(false);
    ++actionCount;
    playBreakFrames(
        block, "bing2_1_01.png", "bing2_1_%02d.png", 3, 8, false, [this, block](Sprite* effect) {
            finishBlockBreak(block, effect, [this](int x, int y) { typeMap[x][y] = kCellEmpty; });
        });
}

void GameScene::RunNiKuaiIndex2Action(FruitBlock* block) {
    AudioEngine::getInstance()->playEffect("sound/nikuaiclear.ogg");
    playBreakFrames(block, "bing2_2_01.png", "bing2_2_%02d.png", 3, 9, false,
                    [](Sprite* effect) { effect->removeFromParent(); });
}

// Throws off a separate land sprite without raising actionCount, so the turn does not wait for it.
// removeBlock says whether the block goes too once the 1.2 seconds are over.
void GameScene::throwLand(FruitBlock* block, const char* frame, bool removeBlock) {
    AudioEngine::getInstance()->playEffect("sound/dibanclear.ogg");
    Sprite* effect = Sprite::createWithSpriteFrameNameOrEmpty(frame);
    effect->setPosition(block->getPosition());
    effect->setScale(0.45f);
    boardNode->addChild(effect, 25);
    // Thrown left or right past its own half width, spinning two turns either way.
    const float width = effect->getContentSize().width;
    // For a width of 80 the distance is 60 to 99 either way: a random 0 to 39, plus half the
    // width, plus 20.
    int distance;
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

void GameScene::RunBlockIndex1Action(FruitBlock* block) {
    block->setVisible(false);
    throwLand(block, "land1.png", true);
}

void GameScene::RunBlockIndex2Action(FruitBlock* block) {
    throwLand(block, "land2.png", false);
}

// A picture counts as uncovered once floorMap is empty over all its cells. Returns true if at
// least one flight has started; its end is then counted through actionCount.
bool GameScene::TestHideImgClear() {
    bool revealed = false;
    // i moves on only past a covered picture; after an erase the next one has slid into the same
    // index.
    for (std::size_t i = 0; i < hideImgSprites.size();) {
        bool covered = false;
        for (BoardCell c : hideImgCells[i])
            if (BoardGrid<int>::contains(c.x, c.y) && floorMap[c.x][c.y]) covered = true;
        if (covered) {
            ++i;
            continue;
        }
        Sprite* picture = hideImgSprites[i];
        picture->setLocalZOrder(16);
        const Size size = picture->getContentSize();
        // The picture should turn about its middle. The new anchor alone would shift it by half
        // its size, which the next line makes up for: at (200, 300) with size 100 by 60 it goes to
        // (250, 330).
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setPosition(picture->getPosition() + Vec2(size.width / 2, size.height / 2));
        ++actionCount;
        RunHideImgAction(picture);
        // Both lists are erased at the same index to stay paired; the sprite itself remains a
        // child of boardNode until its flight ends.
        hideImgSprites.erase(hideImgSprites.begin() + long(i));
        hideImgCells.erase(hideImgCells.begin() + long(i));
        revealed = true;
    }
    log("HideClear:%d", int(revealed));
    return revealed;
}

void GameScene::RunHideImgAction(Sprite* sprite) {
    Vec2 destination;
    if (lbTarge) destination = hudRoot->convertToWorldSpace(lbTarge->getPosition());
    // The picture flies on the board node: the label's world point in board coordinates.
    destination = boardNode->convertToNodeSpace(destination);
    sprite->runAction(Sequence::create(RotateBy::create(0.3f, 180),
                                       MoveTo::create(0.25f, destination),
                                       CallFunc::create([this, sprite] {
                                           // The target is updated before the count drops, so
                                           // TianKongHang runs with the picture already counted.
                                           sprite->removeFromParent();
                                           updateMuBiao(HideImg);
                                           if (actionCount.sub() <= 0) TianKongHang();
                                       })));
}
