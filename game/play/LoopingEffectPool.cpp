// LoopingEffectPool: reuse of looping node-file effects by file.
#include "game/play/LoopingEffectPool.h"

#include <algorithm>

#include "engine/actions/ActionTimeline.h"
#include "engine/nodes/NodeReader.h"
#include "game/platform/MyClass.h"

using namespace engine;

// Moves effect nodes between a list of those handed out and per-file stacks of spares. A live
// entry points at a key inside spares_, which stays valid because unordered_map does not move its
// elements on a rehash and no key is erased here.
void LoopingEffectPool::dropLost() {
    live_.erase(std::remove_if(live_.begin(), live_.end(),
                               [](const Live& l) { return !l.node->getParent(); }),
                live_.end());
}

Node* LoopingEffectPool::take(Node* parent, const std::string& file, Vec2 position, int zOrder,
                              float rotation) {
    dropLost();
    auto& [key, spares] = *spares_.try_emplace(file).first;
    if (spares.empty()) {
        Node* node = MyClass::RunCsbAction(parent, file, position, true, 0, 1.0f, zOrder, rotation,
                                           nullptr, nullptr);
        if (node) live_.push_back({&key, node});
        return node;
    }
    // The reference is moved out before the pop, so the node, which has no parent now, stays alive
    // until addChild.
    RefPtr<Node> node = std::move(spares.back());
    spares.pop_back();
    node->setPosition(position);
    node->setRotation(rotation);
    parent->addChild(node.get(), zOrder);
    if (ActionTimeline* timeline = NodeReader::createTimeline(file)) {
        timeline->gotoFrameAndPlay(0, true);
        node->runAction(timeline);
    }
    live_.push_back({&key, node});
    return node.get();
}

void LoopingEffectPool::give(Node* node) {
    auto it = std::find_if(live_.begin(), live_.end(),
                           [node](const Live& l) { return l.node.get() == node; });
    // The removal stops its timeline; take starts a fresh one.
    node->removeFromParent();
    // A node not listed as live is still taken off its parent but not kept. A listed one survives
    // the removal through the reference in live_.
    if (it == live_.end()) return;
    spares_[*it->file].push_back(std::move(it->node));
    live_.erase(it);
}

std::size_t LoopingEffectPool::spareCount() const {
    std::size_t n = 0;
    for (const auto& [file, spares] : spares_) n += spares.size();
    return n;
}
