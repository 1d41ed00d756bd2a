// ActionManager: per-node action lists, stepped with removal-safe iteration.
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/nodes/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

// The node is retained once, when its entry is made, and the action once per slot. The node's
// actionEntry_ points straight at the entry, so later calls find it without a search.
void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    ActionEntry* entry = target->actionEntry_;
    if (!entry) {
        entry = new ActionEntry;
        entry->target = target;
        target->retain();
        target->actionEntry_ = entry;
        entries_.push_back(entry);
    }
    action->retain();
    entry->actions.push_back(action);
    // Started last, when the list already holds the action, so a lookup made from startWithTarget
    // finds it.
    action->startWithTarget(target);
}

// Empties the slot but leaves it in place, so the indices used by a running stepEntry stay valid.
// The slot is nulled before stop and release, so a call that comes back in here finds nothing left
// to clear.
void ActionManager::clearSlot(ActionEntry* entry, std::size_t index) {
    Action* action = entry->actions[index];
    if (!action) return;
    entry->actions[index] = nullptr;
    action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action, Node* target) {
    if (!action || !target || !target->actionEntry_) return;
    ActionEntry* entry = target->actionEntry_;
    for (std::size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i] == action) {
            clearSlot(entry, i);
            break;
        }
    // During a step the tidying waits for the compact at the end of update. Outside one,
    // compactEntry may delete the entry, so it must not be used after this call.
    if (!updating_) compactEntry(entry);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    // kInvalidTag is the tag of every action that was never given one, so accepting it would
    // remove an arbitrary untagged action. Otherwise the first match in the order of adding is
    // removed, and just that one.
    if (tag == Action::kInvalidTag || !target || !target->actionEntry_) return;
    ActionEntry* entry = target->actionEntry_;
    for (std::size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            clearSlot(entry, i);
            break;
        }
    if (!updating_) compactEntry(entry);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target || !target->actionEntry_) return;
    ActionEntry* entry = target->actionEntry_;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) clearSlot(entry, i);
    if (!updating_) compactEntry(entry);
}

void ActionManager::removeAllActions() {
    for (ActionEntry* entry : entries_)
        for (std::size_t i = 0; i < entry->actions.size(); ++i) clearSlot(entry, i);
    // The entries can't be deleted while update is walking them, so in a step they stay behind
    // with null slots until it ends.
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::kInvalidTag || !target || !target->actionEntry_) return nullptr;
    for (Action* action : target->actionEntry_->actions)
        if (action && action->getTag() == tag) return action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    if (!target || !target->actionEntry_) return 0;
    const auto& actions = target->actionEntry_->actions;
    // Null slots are actions removed during the current step and must not be counted.
    return std::size_t(std::count_if(actions.begin(), actions.end(),
                                     [](const Action* a) { return a != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (const ActionEntry* entry : entries_) n += getNumberOfRunningActionsInTarget(entry->target);
    return n;
}

void ActionManager::stepEntry(ActionEntry* entry, float dt) {
    // The count is fixed first, so actions added by a callback wait for the next frame. The loop
    // goes by index because such an addition may reallocate the vector.
    const std::size_t count = entry->actions.size();
    for (std::size_t i = 0; i < count; ++i) {
        Action* action = entry->actions[i];
        if (!action) continue;
        // Checked before each action, since an earlier one may have paused the node; the rest then
        // wait until it is resumed.
        if (entry->target->isPaused()) break;
        action->retain();  // a callback inside may remove the action that runs it
        action->step(dt);
        // If the step removed the action, its slot is null by now and clearing was already done.
        // Slots aren't reused during a step, so an equal pointer means the action is still listed.
        if (entry->actions[i] == action && action->isDone()) clearSlot(entry, i);
        action->release();
    }
}

void ActionManager::update(float dt) {
    // While this is set, removals only null their slots, so neither entries_ nor an entry's list
    // shrinks under the loops.
    updating_ = true;
    // Entries added during the step are stepped from the next frame on.
    const std::size_t count = entries_.size();
    for (std::size_t e = 0; e < count; ++e) {
        ActionEntry* entry = entries_[e];
        if (entry->target->isPaused()) continue;
        stepEntry(entry, dt);
    }
    updating_ = false;
    compact();
}

// Outside a step only the entry that lost an action needs tidying, not every entry.
void ActionManager::compactEntry(ActionEntry* entry) {
    auto& a = entry->actions;
    a.erase(std::remove(a.begin(), a.end(), nullptr), a.end());
    if (!a.empty()) return;
    entries_.erase(std::find(entries_.begin(), entries_.end(), entry));
    Node* target = entry->target;
    // Cleared before the entry is deleted, so calls made by the node's destructor see a node
    // without actions.
    target->actionEntry_ = nullptr;
    delete entry;
    target->release();  // may destroy the node, whose destructor calls back in here
}

// Closes the gaps in one pass, keeping the order: keep is the place for the next surviving entry
// and never runs ahead of the one being read. With A, B and C where B is empty, C moves into B's
// place and the tail is cut off.
void ActionManager::compact() {
    std::vector<Node*> toRelease;
    auto keep = entries_.begin();
    for (ActionEntry* entry : entries_) {
        auto& a = entry->actions;
        a.erase(std::remove(a.begin(), a.end(), nullptr), a.end());
        if (a.empty()) {
            entry->target->actionEntry_ = nullptr;
            toRelease.push_back(entry->target);
            delete entry;
        } else {
            *keep++ = entry;
        }
    }
    entries_.erase(keep, entries_.end());
    // Releasing may destroy nodes, whose destructors call back in here: do it last.
    for (Node* node : toRelease) node->release();
}

}  // namespace engine
