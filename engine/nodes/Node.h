// Node: the scene-graph element: transform, children, z-order, actions, schedules, drawing.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;
struct ActionEntry;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    // A subclass with an init of its own arguments keeps this one visible (`using Base::init;`).
    virtual bool init() { return true; }

    // Hierarchy. A child is retained by its parent; local z-order ties keep insertion order.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // cleanup stops the removed node's actions and schedules (recursively).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void sortAllChildren();

    // Identity.
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // Transform. Rotation is in degrees, clockwise; the anchor is normalised to the content size.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float s) { setScale(s, scaleY_); }
    void setScaleY(float s) { setScale(scaleX_, s); }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // Scenes and layers place their bottom-left corner at the position, whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const {
        return getNodeToParentTransform().inverse();
    }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // Look. Opacity and colour cascade: a child shows its own times its parents' (a parent that
    // turns cascading off keeps its look to itself; colour layers do, their look is their fill).
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // Running state: a node runs while it is in the running scene.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and schedules of this node and its subtree.
    virtual void cleanup();

    // Actions (run on the Director's action manager; paused while the node is not running).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Scheduling. A callback with interval N runs every N seconds, the first time after N s.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    template <class T>
    void schedule(void (T::*member)(float), float interval) {
        T* self = static_cast<T*>(this);
        schedule([self, member](float dt) { (self->*member)(dt); }, interval, memberKey(member));
    }
    template <class T>
    void scheduleOnce(void (T::*member)(float), float delay) {
        T* self = static_cast<T*>(this);
        scheduleOnce([self, member](float dt) { (self->*member)(dt); }, delay, memberKey(member));
    }
    template <class T>
    void unschedule(void (T::*member)(float)) {
        unschedule(memberKey(member));
    }
    template <class T>
    bool isScheduled(void (T::*member)(float)) const {
        return isScheduled(memberKey(member));
    }

    // Pauses this node's actions, schedules and event listeners (also while not running).
    void pause();
    void resume();
    bool isPaused() const { return paused_ || !running_; }

    // Drawing: visit draws children with negative z-order, then this node, then the rest.
    // Not virtual: nodes draw in draw(); the walk itself is the same for all.
    void visit(Renderer& renderer, const AffineTransform& parentTransform,
               std::uint8_t parentOpacity, Color3B parentColor);
    virtual void draw(Renderer& /*renderer*/, const AffineTransform& /*world*/,
                      std::uint8_t /*opacity*/, Color3B /*color*/) {}
    // Asks the memory system for what draw() reads outside the node itself; the walk calls it a
    // few children ahead. Only a hint: it changes nothing.
    virtual void prefetchDrawData() const {}

    // Order of this node in the last draw-order numbering (higher = drawn later, on top).
    int getEventOrder() const { return eventOrder_; }
    // Numbers the subtree in draw order from last + 1 (for touch priority); returns the last
    // number given.
    int numberInDrawOrder(int last);
    // What a visit does to the tree without drawing: visible nodes sort their children, so
    // code that walks children in order sees the same order whether anything is drawn or not.
    void sortAsVisit();

protected:
    Node() = default;
    ~Node() override;
    template <class T, class... A>
    friend T* createAndInit(A&&...);
    friend class ActionManager;

    template <class T>
    static std::string memberKey(void (T::*member)(float)) {
        char bytes[sizeof member];
        std::memcpy(bytes, &member, sizeof member);
        return std::string("@member:") + std::string(bytes, sizeof member);
    }

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(std::size_t index, bool cleanup);
    void markSortPending();

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int tag_ = kInvalidTag;
    std::string name_;
    void* userData_ = nullptr;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    bool childrenSorted_ = true;
    // This node or one below it has children to sort; every ancestor of such a node has it
    // set too, so sortAsVisit walks only the paths that lead to unsorted lists.
    bool sortPending_ = false;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = true;

    bool running_ = false;
    bool paused_ = false;
    int eventOrder_ = 0;
    ActionEntry* actionEntry_ = nullptr;
};

// Bumped whenever a node is added, removed or reordered; lets the event dispatcher cache order.
std::uint64_t sceneGraphGeneration();

}  // namespace engine
