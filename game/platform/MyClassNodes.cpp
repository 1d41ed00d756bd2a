// MyClass: the two-image menu button and playing a node file with its timeline.
#include "engine/base/Log.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "game/platform/MyClass.h"

engine::MenuItemSprite* MyClass::CreateMenuItemImage_Scale(
    const std::string& normal, const std::string& selected,
    const std::function<void(engine::Ref*)>& callback, int /*n*/) {
    engine::Sprite* a = engine::Sprite::create(normal);
    engine::Sprite* b = engine::Sprite::create(selected);
    if (!a || !b) {
        engine::log("CreateMenuItemImage_Scale: missing %s or %s", normal.c_str(),
                    selected.c_str());
        return nullptr;
    }
    // Both images sample nearest-neighbour.
    for (engine::Sprite* s : {a, b})
        if (s->getTexture()) s->getTexture()->setAliasTexParameters();
    engine::Size sa = a->getContentSize();
    engine::Size sb = b->getContentSize();
    b->setPosition((sa.width - sb.width) / 2, (sa.height - sb.height) / 2);
    return engine::MenuItemSprite::create(a, b, callback);
}
