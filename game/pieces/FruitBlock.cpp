// FruitBlock: images and scales by type, and the hit that wears a block down.
#include "game/pieces/FruitBlock.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "game/board/ObstacleKinds.h"
#include "game/pieces/FrameNames.h"

FruitBlock* FruitBlock::create(FruitType type, int index) {
    if (type == FruitNone) return nullptr;
    return engine::createAndInit<FruitBlock>(type, index);
}

bool FruitBlock::init(FruitType blockType, int blockIndex) {
    if (!Sprite::init()) return false;
    type = blockType;
    index = blockIndex;
    ShowFrame(this, getImgName(type));
    const ObstacleKind* row = obstacleKind(type);
    setScale(row ? float(row->scale) : 1.0f);
    return true;
}

std::string FruitBlock::getImgName(FruitType blockType) const {
    return obstacleFrame(blockType, index);
}

void FruitBlock::updateIndex() {
    --index;
    if (index > 0) {
        ShowFrame(this, getImgName(type));
        return;
    }
    // The caller runs the break animation; the play scene counts the target from this event.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kBlockClearEvent,
                                                                               this);
}
