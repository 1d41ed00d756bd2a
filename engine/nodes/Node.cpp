// Node: hierarchy, transforms, running state and the bridges to actions and schedules.
#include "engine/nodes/Node.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"

namespace engine {
namespace {
// Goes up whenever a child is added, removed or reordered anywhere, so a caller that keeps the
// value from sceneGraphGeneration() can tell by comparing whether the tree has changed. It does
// not move for changes of position, size or scale.
std::uint64_t g_generation = 1;
// One counter for all parents. Each insertion or reorder takes the next number, which settles the
// order of siblings with equal z.
std::uint64_t g_arrival = 0;

// How many children ahead the walk asks for a node's memory, and how much of it: a node with the
// fields of a sprite or similar spans about four cache lines.
constexpr std::size_t kPrefetchAhead = 4;
constexpr std::size_t kPrefetchBytes = 256, kCacheLine = 64;

// Touches offsets 0, 64, 128 and 192. A prefetch is only a hint, so running past the end of a
// smaller node does no harm.
void prefetchNode(const Node* node) {
    const char* p = reinterpret_cast<const char*>(node);
    for (std::size_t at = 0; at < kPrefetchBytes; at += kCacheLine) __builtin_prefetch(p + at);
}
}  // namespace

std::uint64_t sceneGraphGeneration() {
    return g_generation;
}

Node* Node::create() {
    return createAndInit<Node>();
}

// Actions, schedules and listeners are registered under this node's address, so they must go
// before the memory does. A child that someone else has retained lives on, hence its parent_ is
// cleared before the release.
Node::~Node() {
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::addChild(Node* child) {
    // Keeps the z order the child already has.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node::addChild: null child");
        return;
    }
    // A node has one parent at a time: to move it, remove it from the old parent first.
    if (child->parent_) {
        log("Node::addChild: child already has a parent");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    insertChild(child, localZOrder);
    // Entering comes after the insertion, so the child's onEnter already finds its parent. Under a
    // parent that is not running, the child waits for that parent's onEnter.
    if (running_) child->onEnter();
}

void Node::insertChild(Node* child, int localZOrder) {
    // This reference is given back by detachChild or by the destructor.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = ++g_arrival;
    children_.push_back(child);
    // The child is only appended; sorting waits for sortAllChildren, so adding many children costs
    // one sort.
    childrenSorted_ = false;
    markSortPending();
    ++g_generation;
}

Node* Node::getChildByTag(int tag) const {
    if (tag == kInvalidTag) return nullptr;
    // When several children share a tag, the first in the list wins, and sorting can change which
    // one that is.
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(std::size_t(it - children_.begin()), cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = children_[index];
    // onExit and cleanup run while parent_ is still set, so they can reach the parent. The release
    // comes last because it may free the child. Erasing keeps the others in order, so the list
    // needs no new sort.
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(children_.begin() + std::ptrdiff_t(index));
    ++g_generation;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node may be gone when the call returns.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // Even with an unchanged z the child gets a new arrival number, which puts it after, and so on
    // top of, its siblings of equal z.
    child->orderOfArrival_ = ++g_arrival;
    childrenSorted_ = false;
    markSortPending();
    ++g_generation;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        // The parent has to learn of the change to sort its list again; without a parent the value
        // is just stored for a later addChild.
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::sortAllChildren() {
    if (childrenSorted_) return;
    // Lower z comes first, then earlier arrival. Children with (z, arrival) of (0, 5), (0, 6) and
    // (-1, 7) end up in the order 7, 5, 6.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenSorted_ = true;
}

void Node::setPosition(const Vec2& position) {
    position_ = position;
    // Each setter of a value that goes into the transform must set this flag, or
    // getNodeToParentTransform goes on returning the old matrix.
    transformDirty_ = true;
}
void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    transformDirty_ = true;
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    // The size matters to the transform because the anchor is a fraction of it.
    transformDirty_ = true;
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

AffineTransform Node::getNodeToParentTransform() const {
    // Kept until the position, anchor, size, scale or rotation changes: most nodes stand still.
    if (!transformDirty_) return transform_;
    // parent = position (+ anchor when ignored) + R * S * (p - anchorInPoints)
    const Vec2 ap = getAnchorPointInPoints();
    const float rad = degreesToRadians(rotation_);
    const float c = std::cos(rad), s = std::sin(rad);
    AffineTransform t;
    // Clockwise rotation in a y-up space: x' = x c + y s, y' = -x s + y c.
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    // When the anchor is ignored, adding it here cancels the subtraction below for an unscaled,
    // unrotated node, so its corner sits at the position. Scale and rotation still work around the
    // anchor.
    Vec2 origin = ignoreAnchor_ ? position_ + ap : position_;
    // Chosen so that the anchor lands on origin. With position (100, 50), size 40 x 20, anchor
    // (0.5, 0.5), scale 2 and no rotation, ap is (20, 10), tx is 100 - 40 = 60 and ty is 50 - 20 =
    // 30; the point (20, 10) then maps to (100, 50).
    t.tx = origin.x - (t.a * ap.x + t.c * ap.y);
    t.ty = origin.y - (t.b * ap.x + t.d * ap.y);
    transform_ = t;
    transformDirty_ = false;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so the node's own transform applies first and the
    // root's last. Only the single steps are cached; the product is built anew on each call.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return applyToRect(getNodeToParentTransform(),
                       Rect(0, 0, contentSize_.width, contentSize_.height));
}

std::uint8_t Node::getDisplayedOpacity() const {
    unsigned value = opacity_;
    for (const Node* p = parent_; p; p = p->parent_)
        if (p->cascadeOpacity_) value = value * p->opacity_ / 255;
    return std::uint8_t(value);
}

Color3B Node::getDisplayedColor() const {
    unsigned r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p; p = p->parent_) {
        if (!p->cascadeColor_) continue;
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)};
}

void Node::onEnter() {
    // Set before the walk, so a child added by a callback is entered by addChild at once. The walk
    // then skips children that are already running and those removed meanwhile, which the extra
    // reference keeps alive until their turn.
    running_ = true;
    // Children may be added or removed by a child's onEnter; walk a retained copy.
    std::vector<Node*> copy = children_;
    for (Node* child : copy) child->retain();
    for (Node* child : copy) {
        if (child->parent_ == this && !child->running_) child->onEnter();
        child->release();
    }
}

void Node::onExit() {
    // Cleared first, so a child added during the walk is not entered. A child removed during it
    // gets no onExit from detachChild, but the copy still holds it and it exits here.
    running_ = false;
    std::vector<Node*> copy = children_;
    for (Node* child : copy) child->retain();
    for (Node* child : copy) {
        if (child->running_) child->onExit();
        child->release();
    }
}

void Node::cleanup() {
    // Covers actions and schedules for the whole subtree; event listeners stay until the
    // destructor.
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* child : children_) child->cleanup();
}

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action");
        return nullptr;
    }
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::getInstance()->getActionManager()->removeAction(action, this);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() {
    Director::getInstance()->getScheduler()->scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, repeat,
                                                      delay, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Repeat 0 asks for no runs after the first.
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void Node::pause() {
    // Sets the flag of this node alone; the children keep theirs.
    paused_ = true;
}
void Node::resume() {
    paused_ = false;
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform,
                 std::uint8_t parentOpacity, Color3B parentColor) {
    if (!visible_) return;
    // Must come before the two loops below, which split the list at z 0 and count on it being
    // sorted.
    sortAllChildren();
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    const std::uint8_t opacity = std::uint8_t(unsigned(opacity_) * parentOpacity / 255);
    const Color3B color{std::uint8_t(unsigned(color_.r) * parentColor.r / 255),
                        std::uint8_t(unsigned(color_.g) * parentColor.g / 255),
                        std::uint8_t(unsigned(color_.b) * parentColor.b / 255)};
    // Without cascading, the children get what this node was given, as if it were not there, while
    // the node itself is still drawn with its own opacity. With opacity 200 under 128, the node
    // draws at 25600 / 255 = 100.
    const std::uint8_t childOpacity = cascadeOpacity_ ? opacity : parentOpacity;
    // Chosen channel by channel: picking the whole colour goes through memory, and reading
    // three bytes written one by one stalls the walk at every node.
    const Color3B childColor{cascadeColor_ ? color.r : parentColor.r,
                             cascadeColor_ ? color.g : parentColor.g,
                             cascadeColor_ ? color.b : parentColor.b};
    // The children lie apart on the heap, and a frame finds them out of the cache (the previous
    // frame's drawing pushed them out): waiting for each in turn was most of the walk. Each step
    // asks for the node a few places ahead, and for what the one halfway there will draw.
    const std::size_t n = children_.size();
    // visitChild only asks for nodes four places ahead, so the first four are asked for here. With
    // 10 children, visiting child 0 asks for node 4 and for the draw data of child 2, whose own
    // memory was requested earlier.
    for (std::size_t k = 0; k < n && k < kPrefetchAhead; ++k) prefetchNode(children_[k]);
    auto visitChild = [&](std::size_t k) {
        if (k + kPrefetchAhead < n) prefetchNode(children_[k + kPrefetchAhead]);
        if (k + kPrefetchAhead / 2 < n) children_[k + kPrefetchAhead / 2]->prefetchDrawData();
        if (children_[k]->visible_) children_[k]->visit(renderer, world, childOpacity, childColor);
    };
    // i runs on through both loops: children with negative z are drawn behind this node, the rest
    // over it. n is read once, so the child list must not change during the walk.
    std::size_t i = 0;
    for (; i < n && children_[i]->localZOrder_ < 0; ++i) visitChild(i);
    draw(renderer, world, opacity, color);
    for (; i < n; ++i) visitChild(i);
}

void Node::markSortPending() {
    // The climb stops at the first flagged node, relying on the rule that the ancestors of a
    // flagged node are flagged too. Whatever clears the flag has to keep that rule.
    for (Node* n = this; n && !n->sortPending_; n = n->parent_) n->sortPending_ = true;
}

void Node::sortAsVisit() {
    // Sorts the lists that visit would sort, without drawing, and passes over subtrees with
    // nothing pending.
    if (!visible_ || !sortPending_) return;
    sortAllChildren();
    bool pending = false;
    for (Node* child : children_) {
        // The child goes first, since its flag is only up to date after its own pass.
        child->sortAsVisit();
        pending = pending || child->sortPending_;
    }
    // A hidden subtree keeps its unsorted lists, and this node stays on the way to them.
    sortPending_ = pending;
}

// Takes the last number used and returns the new last one, following the order of visit: children
// with negative z, the node, then the rest. From 0, a node with leaf children at z -1 and 0 gets
// 2, and they get 1 and 3. Hidden nodes are numbered too.
int Node::numberInDrawOrder(int last) {
    sortAllChildren();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        last = children_[i]->numberInDrawOrder(last);
    eventOrder_ = ++last;
    for (; i < children_.size(); ++i) last = children_[i]->numberInDrawOrder(last);
    return last;
}

}  // namespace engine
