// DaoJu: the marker image and the looping overlay of its prop.
#include "game/pieces/DaoJu.h"

#include "game/pieces/FrameNames.h"
#include "game/pieces/FruitMode.h"
#include "game/platform/MyClass.h"

// Builds a marker sprite for one prop, with a backing image and, for row, column and area props, a
// looping effect on top. The prop kind decides both: getImgName picks the image and init adds the
// effect. The same-colour marker is created hidden and gets no effect.
DaoJu* DaoJu::create(FruitDJ dj, FruitType kind) {
    if (dj == DjNone) return nullptr;
    return engine::createAndInit<DaoJu>(dj, kind);
}

std::string DaoJu::getImgName(FruitDJ dj) {
    switch (dj) {
        case Heng:
        case Shu:
        case ZhouWei:
            return "daojubk.png";
        case TongSe:
            return "color.png";
        default:
            return "";
    }
}

bool DaoJu::init(FruitDJ dj, FruitType kind) {
    if (!Sprite::init()) return false;
    type = dj;
    fruitType = kind;
    // The image has to be set before the size is read, because the effect's centre is worked out
    // from the frame's content size.
    ShowFrame(this, getImgName(dj));
    setAnchorPoint({0.5f, 0.5f});
    const engine::Size& size = getContentSize();
    const engine::Vec2 c(size.width / 2, size.height / 2);
    switch (dj) {
        case Heng:
        case Shu:
            // One column effect serves both line props; a row turns it by 90 degrees. The tag is
            // the one FruitMode uses for its own overlays.
            MyClass::RunCsbAction(this, "effect_shubaozha_xunhuan_daiji.csb", c, true,
                                  FruitMode::kOverlayTag, 1.0f, 10, dj == Heng ? 90.0f : 0.0f,
                                  nullptr, nullptr);
            break;
        case ZhouWei:
            MyClass::RunCsbAction(this, "effect_fanweibaozha_xunhuan_daiji.csb", c, true,
                                  FruitMode::kOverlayTag, 1.0f, 10, 0.0f, nullptr, nullptr);
            break;
        case TongSe:
            // It stands on the same-colour piece itself, which keeps showing.
            setVisible(false);
            break;
        default:
            break;
    }
    return true;
}
