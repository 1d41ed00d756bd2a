// ActionManager: steps every running action once per frame, target by target.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// The actions of one node. The node is retained while it has actions.
struct ActionEntry {
    Node* target = nullptr;
    std::vector<Action*> actions;  // null slots are removed actions, compacted after a step
    bool stepping = false;
};

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target);
    void removeAction(Action* action, Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    // Steps every action of every running, unpaused target. Actions added during the step start
    // on the next frame.
    void update(float dt);

private:
    void stepEntry(ActionEntry* entry, float dt);
    void clearSlot(ActionEntry* entry, std::size_t index);
    void compactEntry(ActionEntry* entry);
    void compact();

    std::vector<ActionEntry*> entries_;
    bool updating_ = false;
};

}  // namespace engine
