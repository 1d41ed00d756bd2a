// Button: images, press tracking and the press zoom.
#include "engine/nodes/Button.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace engine {

// A touch button: init registers a swallowing touch listener whose callbacks follow one press at a
// time through tracking_ and touchId_. highlighted_ tells whether that finger is inside, and it
// selects the image and the zoom. A release while highlighted fires the click, whereas cancelling,
// disabling or leaving the scene ends the press through endPress without one. Touches are taken
// only while the button and its ancestors are visible, which isShownInTree finds by walking up the
// parents.
bool isShownInTree(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

Button* Button::create() {
    return createAndInit<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, ImageSource source) {
    return createAndInit<Button>(normal, pressed, disabled, source);
}

bool Button::init() {
    setAnchorPoint({0.5f, 0.5f});
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed,
                  const std::string& disabled, ImageSource source) {
    init();
    return loadTextures(normal, pressed, disabled, source);
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, ImageSource source) {
    SpriteFrame* frame = findWidgetImage(normal, source);
    // A missing normal image returns before anything is changed, so the images already loaded stay
    // in use.
    if (!frame) return false;
    normal_.reset(Sprite::createWithSpriteFrame(frame));
    auto load = [&](const std::string& name) -> RefPtr<Sprite> {
        // Sharing the normal sprite gives each state something to draw when its image is unnamed
        // or not found.
        if (name.empty() || name == normal) return normal_;
        SpriteFrame* f = findWidgetImage(name, source);
        return f ? RefPtr<Sprite>(Sprite::createWithSpriteFrame(f)) : normal_;
    };
    pressed_ = load(pressed);
    disabled_ = load(disabled);
    // This is the override below, so the pressed and disabled sprites take the normal image's size
    // too.
    setContentSize(normal_->getContentSize());
    return true;
}

void Button::setContentSize(const Size& size) {
    Node::setContentSize(size);
    for (Sprite* s : {normal_.get(), pressed_.get(), disabled_.get()})
        if (s) s->setContentSize(size);
}

void Button::setPressedActionEnabled(bool enabled) {
    // A zoom in progress has to be undone here, because setHighlighted leaves the scale alone once
    // pressedAction_ is false.
    if (!enabled && highlighted_ && pressedAction_) setScale(baseScaleX_, baseScaleY_);
    pressedAction_ = enabled;
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    // With tracking_ cleared, the later release of that finger is ignored and gives no click.
    if (!enabled) endPress();
}

void Button::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) endPress();
}

bool Button::isShown() const {
    return isShownInTree(this);
}

bool Button::hitTest(Vec2 worldPoint) const {
    // The box is tested in the node's own units, so scaling the button scales its touch area as
    // well; the edges count as inside.
    const Vec2 p = convertToNodeSpace(worldPoint);
    const Size& s = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

void Button::setHighlighted(bool highlighted) {
    // A repeated highlight must stop here, or it would store the zoomed scale as the base and the
    // button would keep growing.
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    if (!pressedAction_) return;
    if (highlighted) {
        baseScaleX_ = getScaleX();
        baseScaleY_ = getScaleY();
        // A base scale of 2 with a zoomScale_ of 0.1 gives 2.2.
        setScale(baseScaleX_ * (1 + zoomScale_), baseScaleY_ * (1 + zoomScale_));
    } else {
        setScale(baseScaleX_, baseScaleY_);
    }
}

void Button::endPress() {
    setHighlighted(false);
    tracking_ = false;
}

bool Button::onTouchBegan(Touch* touch) {
    // Refusing touches while tracking_ is set keeps a second finger from taking over the press.
    if (tracking_ || !enabled_ || !touchEnabled_ || !isShown()) return false;
    if (!hitTest(touch->getLocation())) return false;
    tracking_ = true;
    touchId_ = touch->getId();
    setHighlighted(true);
    return true;
}

void Button::onTouchMoved(Touch* touch) {
    if (!tracking_ || touch->getId() != touchId_) return;
    // The hit test uses the unzoomed box so a press does not flicker at the edge.
    const float sx = getScaleX(), sy = getScaleY();
    // A button 100 wide with a zoom of 0.1 covers 110, so around its centre anchor a finger up to
    // 5 past either side would still count as inside.
    if (highlighted_ && pressedAction_) setScale(baseScaleX_, baseScaleY_);
    const bool inside = hitTest(touch->getLocation());
    if (highlighted_ && pressedAction_) setScale(sx, sy);
    setHighlighted(inside);
}

void Button::onTouchEnded(Touch* touch) {
    if (!tracking_ || touch->getId() != touchId_) return;
    // Read before endPress, which clears highlighted_.
    const bool clicked = highlighted_;
    endPress();
    if (!clicked || !enabled_) return;
    // The callback may remove (and free) this button: nothing of it is used afterwards.
    ClickCallback callback = click_;
    if (callback) callback(this);
}

void Button::onTouchCancelled() {
    endPress();
}

void Button::onExit() {
    // A press left open here would keep tracking_ set, and onTouchBegan would refuse new touches
    // after the button returns.
    endPress();
    Node::onExit();
}

void Button::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
                  Color3B color) {
    // Disabled takes precedence over pressed. A button created without images has null sprites, so
    // it draws nothing itself.
    Sprite* look = !enabled_ ? disabled_.get() : highlighted_ ? pressed_.get() : normal_.get();
    if (look) look->drawPart(renderer, world, opacity, color, 0, 0, 1, 1);
}

}  // namespace engine
