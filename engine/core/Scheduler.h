// Scheduler: timed callbacks and per-frame updates of nodes, run from the Director's clock.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls callback every `interval` seconds (0 = every frame) after an initial `delay`,
    // `repeat` more times after the first (kRepeatForever for ever). The first call comes after
    // delay + interval. Scheduling the same key on the same target again updates the interval.
    // A null target makes a global timer, never paused with a node.
    void schedule(std::function<void(float)> callback, Node* target, float interval,
                  unsigned repeat, float delay, const std::string& key);
    void unschedule(const std::string& key, const Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    void unscheduleAllForTarget(const Node* target);
    void unscheduleAll();

    // The node's virtual update(dt), every frame.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(const Node* target);

    void update(float dt);

private:
    struct Timer {
        std::function<void(float)> callback;
        Node* target = nullptr;
        std::string key;
        float interval = 0;
        float delay = 0;
        unsigned repeat = kRepeatForever;
        unsigned timesFired = 0;
        double elapsed = 0;
        bool inDelay = false;
        bool removed = false;
    };
    struct UpdateEntry {
        Node* target = nullptr;
        bool removed = false;
    };

    void runTimer(Timer& timer, float dt);
    void compact();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<UpdateEntry> updates_;
    bool updating_ = false;
};

}  // namespace engine
