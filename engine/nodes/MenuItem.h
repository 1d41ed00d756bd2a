// MenuItem, MenuItemSprite and MenuItemImage: the entries of a Menu, with a click callback.
#pragma once

#include <functional>
#include <string>

#include "engine/nodes/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create(Callback callback = {});
    bool init() override { return init(Callback{}); }
    bool init(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Calls the callback with this item (when enabled).
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item's box in world points.
    bool containsWorldPoint(Vec2 worldPoint) const;

protected:
    MenuItem() = default;
    template <class T, class... A>
    friend T* createAndInit(A&&...);

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// Shows the normal image, the selected one while pressed, the disabled one while disabled.
// Images become children with anchor (0, 0) and keep their positions; the item's content size
// is the normal image's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    using MenuItem::init;
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    template <class T, class... A>
    friend T* createAndInit(A&&...);

private:
    void updateLook();
    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

// A MenuItemSprite of image files (a loaded sprite-sheet frame of that name is used when no
// such file exists). Null (logged) when the normal image cannot be found.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 Callback callback);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, Callback callback);
    bool init(const std::string& normalImage, const std::string& selectedImage,
              const std::string& disabledImage, Callback callback);

protected:
    MenuItemImage() = default;
    template <class T, class... A>
    friend T* createAndInit(A&&...);
};

}  // namespace engine
