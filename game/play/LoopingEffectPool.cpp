// LoopingEffectPool: reuse of looping node-file effects by file.
#include "game/play/LoopingEffectPool.h"

#include <algorithm>

#include "engine/actions/ActionTimeline.h"
#include "engine/nodes/NodeReader.h"
#include "game/platform/MyClass.h"

using namespace engine;

void LoopingEffectPool::dropLost() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return !e.spare && !e.node->getParent(); }),
                   entries_.end());
}

Node* LoopingEffectPool::take(Node* parent, const std::string& file, Vec2 position, int zOrder,
                              float rotation) {
    dropLost();
    auto spare = std::find_if(entries_.begin(), entries_.end(),
                              [&file](const Entry& e) { return e.spare && e.file == file; });
    if (spare == entries_.end()) {
        Node* node = MyClass::RunCsbAction(parent, file, position, true, 0, 1.0f, zOrder, rotation,
                                           nullptr, nullptr);
        if (node) entries_.push_back({file, node, false});
        return node;
    }
    Node* node = spare->node.get();
    spare->spare = false;
    node->setPosition(position);
    node->setRotation(rotation);
    parent->addChild(node, zOrder);
    if (ActionTimeline* timeline = NodeReader::createTimeline(file)) {
        timeline->gotoFrameAndPlay(0, true);
        node->runAction(timeline);
    }
    return node;
}

void LoopingEffectPool::give(Node* node) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [node](const Entry& e) { return e.node.get() == node; });
    // The removal stops its timeline; take starts a fresh one.
    node->removeFromParent();
    if (it != entries_.end()) it->spare = true;
}

std::size_t LoopingEffectPool::spareCount() const {
    return std::size_t(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.spare; }));
}
