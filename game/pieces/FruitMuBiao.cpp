// FruitMuBiao: layout of the two looks, the collecting bump and the met tick.
#include "game/pieces/FruitMuBiao.h"

#include <algorithm>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "game/board/ObstacleKinds.h"
#include "game/pieces/FrameNames.h"

// Draws one target as an icon, a remaining count and a tick, and keeps the count itself. init
// creates all three parts and places them for one of three looks, with style 1 taking precedence
// over place. After that SetAddFen and AddFen move leftCount down and up and refresh the label,
// while startCount keeps the original amount. A target counts as met when leftCount falls below 1.
FruitMuBiao* FruitMuBiao::create(FruitType type, int count, int style, int place) {
    if (type == FruitNone) return nullptr;
    return engine::createAndInit<FruitMuBiao>(type, count, style, place);
}

// The first eight fruits take their number straight from the enum value and obstacles from their
// table row. An empty result makes ShowFrame leave the icon without an image.
std::string FruitMuBiao::getIconName(FruitType kind) {
    if (kind >= Fruit1 && kind <= Fruit8) return FrameName("fruit%d.png", kind);
    if (const ObstacleKind* obstacle = obstacleKind(kind)) return obstacle->targetIcon;
    switch (kind) {
        case Fruit9:
            return "dot9.png";
        case Fruit10:
            return "dot10.png";
        case FromMode:
            return "mu_frommode.png";
        case DjMao:
            return "mu_djmao.png";
        case ModeCount:
            return "mu_modecount.png";
        case ClearMacNumber:
            return "mu_clearmacnumber.png";
        default:
            return "";
    }
}

bool FruitMuBiao::init(FruitType kind, int count, int style, int place) {
    if (!Node::init()) return false;
    type = kind;
    blScaling = false;
    leftCount = startCount = count;

    iconSprite = engine::Sprite::create();
    ShowFrame(iconSprite, getIconName(type));
    iconSprite->setAnchorPoint({0.5f, 0.5f});
    iconSprite->setScale(0.7f);
    addChild(iconSprite);

    const engine::Vec2 icon = iconSprite->getPosition();
    const engine::Size iconSize = iconSprite->getContentSize();
    leftLabel =
        engine::LabelAtlas::createOrEmpty(std::to_string(leftCount), "dingnumber.png", 27, 40, '0');
    leftLabel->setAnchorPoint({0.5f, 0.5f});
    gouSprite = engine::Sprite::create();
    ShowFrame(gouSprite, "gou.png");
    gouSprite->setVisible(false);
    if (style == 1) {
        // The dialog's larger look: a bigger icon with the count (or, once met, the tick) below.
        iconSprite->setScale(0.8f);
        leftLabel->setScale(0.6f);
        // The content size ignores scale, so it is multiplied here: a 64-point icon at 0.8 puts
        // the count 51.2 points below its centre.
        leftLabel->setPosition(icon.x, icon.y - iconSize.height * iconSprite->getScale());
        gouSprite->setPosition(leftLabel->getPosition());
    } else if (place == 1) {
        leftLabel->setScale(0.5f);
        leftLabel->setPosition(0, 0);
        gouSprite->setPosition(icon.x + 5, icon.y - 15);
    } else {
        // The HUD look: the icon on the left, the count beside it on the right, apart; a met
        // target's tick takes the count's place and leaves the icon in view.
        iconSprite->setScale(kHudIconScale);
        // A 64-point icon at half scale spans x = -33 to -1, and the count starts at 2.
        iconSprite->setPosition(-kHudIconHalf, 0);
        leftLabel->setScale(kHudCountScale);
        // Anchored on its left edge, so the count keeps its distance from the icon when it loses a
        // digit.
        leftLabel->setAnchorPoint({0, 0.5f});
        leftLabel->setPosition(kHudCountGap, -2);
        gouSprite->setScale(0.7f);
        gouSprite->setAnchorPoint({0, 0.5f});
        gouSprite->setPosition(kHudCountGap - 2, 0);
    }
    addChild(leftLabel);
    addChild(gouSprite);
    return true;
}

// Keeps the longer side at the size the old icon was drawn. A 64-point icon at 0.8 gives a box of
// 51.2, so a 128 x 96 picture gets scale 0.4 and shows as 51.2 x 38.4. The old size must be read
// before the frame changes.
void FruitMuBiao::showPicture(const std::string& frameName) {
    const engine::Size was = iconSprite->getContentSize();
    const float box = std::max(was.width, was.height) * iconSprite->getScale();
    ShowFrame(iconSprite, frameName);
    const engine::Size size = iconSprite->getContentSize();
    if (size.width > 0 && size.height > 0)
        iconSprite->setScale(box / std::max(size.width, size.height));
}

// The bump is decided before the count drops, so the last item still gets one: at 1 left the icon
// bumps, the count reaches 0 and the tick replaces the label. Further calls leave the count at 0.
void FruitMuBiao::SetAddFen() {
    // Drop items fly to their widget with their own arrival, so they get no bump.
    if (!IsWin() && !blScaling && type != DjMao) {
        // Blocks a second bump for the 0.4 s this one takes. ScaleBy multiplies the current scale,
        // so overlapping bumps could leave the icon at the wrong size.
        blScaling = true;
        auto* bump = engine::ScaleBy::create(0.2f, 1.6f);
        iconSprite->runAction(engine::Sequence::create(
            bump, bump->reverse(), engine::CallFunc::create([this] { blScaling = false; })));
    }
    if (leftCount > 0) {
        --leftCount;
        showLeftCount();
    }
    if (!gouSprite->isVisible() && IsWin()) {
        gouSprite->setVisible(true);
        leftLabel->setVisible(false);
    }
}

// Leaves startCount alone, so GetCount still returns the amount the target began with.
void FruitMuBiao::AddFen() {
    ++leftCount;
    showLeftCount();
}

void FruitMuBiao::showLeftCount() {
    leftLabel->setString(std::to_string(leftCount));
}
