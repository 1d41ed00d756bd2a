// MenuItem: activation and the looks of the sprite and image items.
#include "engine/nodes/MenuItem.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/WidgetImage.h"
#include "engine/resources/FileUtils.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    return createAndInit<MenuItem>(std::move(callback));
}

bool MenuItem::init(Callback callback) {
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    // Tested here as well as in the menu's lookup, because an item can be disabled between the
    // press and the release.
    if (!enabled_) return;
    // The callback may remove (and free) this item: nothing of it is used afterwards.
    Callback callback = callback_;
    if (callback) callback(this);
}

bool MenuItem::containsWorldPoint(Vec2 worldPoint) const {
    // Testing in the item's own space takes its rotation and scale, and those of its ancestors,
    // into account. The edges count as inside, so two items that touch both contain their shared
    // border.
    const Vec2 p = convertToNodeSpace(worldPoint);
    const Size& s = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
    return createAndInit<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!normal) {
        log("MenuItemSprite: no normal image");
        return false;
    }
    MenuItem::init(std::move(callback));
    // These are the image pointers of this class; the selected_ here is not the private flag of
    // that name in MenuItem, which is read through isSelected().
    normal_ = normal;
    selected_ = selected;
    disabled_ = disabled;
    for (Node* image : {normal_, selected_, disabled_}) {
        if (!image) continue;
        image->setAnchorPoint({0, 0});
        // addChild retains the image, and that is what keeps the plain pointers above valid: an
        // image must stay a child as long as the item uses it. If one node is passed for two
        // looks, the second addChild is refused with a log line, and updateLook still works
        // because it compares pointers.
        addChild(image);
    }
    setContentSize(normal_->getContentSize());
    updateLook();
    return true;
}

void MenuItemSprite::updateLook() {
    // Without a selected (or disabled) image the normal one stands in.
    Node* shown = normal_;
    // Being disabled outranks being selected: a disabled item that is still selected shows the
    // disabled image, or the normal one when there is none, but not the selected one.
    if (!isEnabled() && disabled_)
        shown = disabled_;
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_;
    for (Node* image : {normal_, selected_, disabled_})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    // The base call comes first in these three overrides, because updateLook reads the flag that
    // it changes.
    MenuItem::selected();
    updateLook();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateLook();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateLook();
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage, Callback callback) {
    return create(normalImage, selectedImage, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage,
                                     const std::string& disabledImage, Callback callback) {
    return createAndInit<MenuItemImage>(normalImage, selectedImage, disabledImage,
                                        std::move(callback));
}

namespace {

Sprite* spriteFor(const std::string& name) {
    // Null means "no such image" to the caller, which is how an optional look is left out.
    if (name.empty()) return nullptr;
    // A file of that name first, as menu images usually are; else a loaded frame.
    const bool isFile = FileUtils::getInstance()->isFileExist(name);
    SpriteFrame* frame = findWidgetImage(name, isFile ? ImageSource::File : ImageSource::Frame);
    return frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
}

}  // namespace

bool MenuItemImage::init(const std::string& normalImage, const std::string& selectedImage,
                         const std::string& disabledImage, Callback callback) {
    Sprite* normal = spriteFor(normalImage);
    if (!normal) {
        log("MenuItemImage: cannot load \"%s\"", normalImage.c_str());
        return false;
    }
    // Only the normal image is required. A selected or disabled image that is not found arrives as
    // null, and updateLook shows the normal one instead.
    return MenuItemSprite::init(normal, spriteFor(selectedImage), spriteFor(disabledImage),
                                std::move(callback));
}

}  // namespace engine
