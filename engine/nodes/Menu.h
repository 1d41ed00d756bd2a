// Menu: a full-screen layer of menu items that takes the touches landing on an item.
#pragma once

#include <vector>

#include "engine/core/Events.h"
#include "engine/nodes/MenuItem.h"

namespace engine {

// The menu's content is the window size and its origin sits at its position, which starts at
// the window's centre: an item at (0, 0) shows in the middle of the screen. A touch that begins
// on an enabled, visible item is swallowed; the item looks selected while the finger is on it
// and activates when the finger is lifted on it.
class Menu : public Node {
public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <class... Items>
    static Menu* create(MenuItem* first, Items*... rest) {
        return createWithArray(std::vector<MenuItem*>{first, rest...});
    }
    bool init() override { return init(std::vector<MenuItem*>{}); }
    bool init(const std::vector<MenuItem*>& items);

    // A menu taken off the screen mid-press never hears the release: the press ends here.
    void onExit() override;
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

protected:
    Menu() = default;
    template <class T, class... A>
    friend T* createAndInit(A&&...);

private:
    MenuItem* itemAt(Vec2 worldPoint);
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();

    RefPtr<MenuItem> selected_;
    bool enabled_ = true;
    bool tracking_ = false;
    int touchId_ = 0;
};

}  // namespace engine
