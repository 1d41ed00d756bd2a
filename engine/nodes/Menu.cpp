// Menu: item lookup under the finger and the press-release cycle.
#include "engine/nodes/Menu.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Button.h"

namespace engine {

Menu* Menu::create() {
    return createAndInit<Menu>(std::vector<MenuItem*>{});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAndInit<Menu>(items);
}

bool Menu::init(const std::vector<MenuItem*>& items) {
    const Size win = Director::getInstance()->getWinSize();
    // With the anchor ignored, the unscaled menu's origin lands on its position. In a 960 x 640
    // window that is (480, 320), the middle, from which item positions are counted.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(win);
    setPosition(win.width / 2, win.height / 2);
    // The index becomes the z order, so later items lie on top. A null entry is skipped but still
    // uses up its index.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]) addChild(items[i], int(i));

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The callbacks hold a bare `this`; ~Node removes the listeners registered for the node, so
    // they don't outlive the menu.
    listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
    return true;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) {
    // The reverse walk finds the topmost item only in a sorted list, and items may have been added
    // or reordered since the last draw.
    sortAllChildren();
    const auto& children = getChildren();
    // The item drawn last is on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // One finger is followed at a time: while tracking_ is set, a second touch is refused.
    if (tracking_ || !enabled_ || !isShownInTree(this)) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    tracking_ = true;
    touchId_ = touch->getId();
    selected_.reset(item);
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking_ || touch->getId() != touchId_) return;
    // Sliding moves the selection from item to item. Off all items selected_ becomes null, but
    // tracking goes on, so the finger can come back.
    MenuItem* item = itemAt(touch->getLocation());
    if (item == selected_.get()) return;
    if (selected_) selected_->unselected();
    selected_.reset(item);
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracking_ || touch->getId() != touchId_) return;
    // The press is closed before the callback runs. If the callback removes this menu, onExit
    // calls onTouchCancelled, which then finds no selected item to unselect a second time.
    tracking_ = false;
    RefPtr<MenuItem> item = selected_;
    selected_.reset();
    if (!item) return;
    item->unselected();
    // The item's callback may remove this menu; the item is kept alive by `item` meanwhile.
    item->activate();
}

void Menu::onExit() {
    onTouchCancelled();
    Node::onExit();
}

void Menu::onTouchCancelled() {
    // Also runs from onExit with no press under way, when it changes nothing.
    tracking_ = false;
    if (selected_) selected_->unselected();
    selected_.reset();
}

}  // namespace engine
