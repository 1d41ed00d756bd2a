// Scheduler: timers with removal-safe iteration.
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/nodes/Node.h"

namespace engine {

// Runs the per-frame node updates first and then the timers, both in the order they were added.
// Removing an entry only flags it while update runs, because a callback may cancel entries, its
// own included, while the loops index the vectors; compact erases the flagged ones when the pass
// ends. Outside a pass the removal calls compact at once. Targets are plain pointers that are
// dereferenced each frame, so a node has to be unscheduled before it is freed.
Scheduler::~Scheduler() {
    unscheduleAll();
}

void Scheduler::schedule(std::function<void(float)> callback, Node* target, float interval,
                         unsigned repeat, float delay, const std::string& key) {
    for (auto& t : timers_) {
        // A flagged timer does not match, so a callback can cancel its own key and schedule it
        // afresh in the same pass.
        if (!t->removed && t->target == target && t->key == key) {
            // Same key again: only the interval changes (the callback may be running now).
            t->interval = std::max(0.0f, interval);
            return;
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->inDelay = timer->delay > 0;
    timer->repeat = repeat;
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    for (auto& t : timers_)
        if (t->target == target && t->key == key) t->removed = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    for (const auto& t : timers_)
        if (!t->removed && t->target == target && t->key == key) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    // Null would match the global timers, so it is ignored; those go by key or with unscheduleAll.
    if (!target) return;
    for (auto& t : timers_)
        if (t->target == target) t->removed = true;
    for (auto& u : updates_)
        if (u.target == target) u.removed = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_) t->removed = true;
    for (auto& u : updates_) u.removed = true;
    if (!updating_) compact();
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target) return;
    for (auto& u : updates_)
        if (u.target == target && !u.removed) return;
    updates_.push_back({target, false});
}

void Scheduler::unscheduleUpdate(const Node* target) {
    for (auto& u : updates_)
        if (u.target == target) u.removed = true;
    if (!updating_) compact();
}

void Scheduler::runTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    if (timer.inDelay) {
        // The small tolerance keeps rounding in the summed frame times from putting the call off
        // by a frame.
        if (timer.elapsed + 1e-6 < timer.delay) return;
        // Time past the delay is kept: delay 1, interval 0.5 and elapsed 1.6 leave 0.6, so the
        // loop below fires in this same frame and 0.1 remains.
        timer.elapsed -= timer.delay;
        timer.inDelay = false;
        if (timer.interval <= 0) {
            // A one-shot (or per-frame) timer fires as its delay ends.
            ++timer.timesFired;
            timer.callback(timer.delay);
            // repeat counts the calls after the first, so a repeat of 2 removes the timer at its
            // third call.
            if (timer.repeat != kRepeatForever && timer.timesFired > timer.repeat)
                timer.removed = true;
            return;
        }
    }
    if (timer.interval <= 0) {
        ++timer.timesFired;
        timer.callback(dt);
        if (timer.repeat != kRepeatForever && timer.timesFired > timer.repeat) timer.removed = true;
        return;
    }
    // Fire once for each whole interval that has passed (a long frame catches up).
    while (!timer.removed && timer.elapsed + 1e-6 >= timer.interval) {
        timer.elapsed -= timer.interval;
        ++timer.timesFired;
        timer.callback(timer.interval);
        if (timer.repeat != kRepeatForever && timer.timesFired > timer.repeat) timer.removed = true;
    }
}

void Scheduler::update(float dt) {
    updating_ = true;
    const std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        // Copied because the node's update may schedule another one, and the push can reallocate
        // updates_.
        UpdateEntry entry = updates_[i];
        if (entry.removed || entry.target->isPaused()) continue;
        entry.target->update(dt);
    }
    // Timers added during this pass start counting from the next frame.
    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        // The timer lives on the heap, so this pointer stays valid when a callback adds timers and
        // the vector grows.
        Timer* timer = timers_[i].get();
        // A paused target's timer gains no elapsed time, so it resumes where it stopped and has
        // nothing to catch up.
        if (timer->removed || (timer->target && timer->target->isPaused())) continue;
        runTimer(*timer, dt);
    }
    updating_ = false;
    compact();
}

void Scheduler::compact() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const std::unique_ptr<Timer>& t) { return t->removed; }),
                  timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                  [](const UpdateEntry& u) { return u.removed; }),
                   updates_.end());
}

}  // namespace engine
