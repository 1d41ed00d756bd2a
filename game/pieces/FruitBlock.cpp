// FruitBlock: images and scales by type, and the hit that wears a block down.
#include "game/pieces/FruitBlock.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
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
    // The large tiles are drawn at double size and shown at a little under half.
    bool large = type == LinkIce || type == Land || type == NiKuai || type == HideImg;
    setScale(large ? 0.46f : 1.0f);
    return true;
}

std::string FruitBlock::getImgName(FruitType blockType) const {
    switch (blockType) {
        case Ice:
            return FrameName("ice%d.png", index);
        case LinkIce:
            return FrameName("link_ice%d.png", index);
        case Land:
            return FrameName("land%d.png", index);
        case NiKuai:
            return FrameName("nikuan%d.png", index);
        case GuaiWu:
            return FrameName("guaiwu%d.png", index);
        case HideImg:
            return "hideimgbk.png";
        default:
            return "";
    }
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
