// RunChuanChongAction: the portal gate sprite and its endless twelve-frame loop.
#include "game/pieces/ChuanChongAction.h"

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "game/pieces/FrameNames.h"

namespace {
// Puts an animated gate sprite beside a portal cell and returns it. The first frame gives the
// sprite its image, then the frames found in the sprite frame cache loop on it without end. The
// sheet has to be loaded before the call, or there is no gate to return.
constexpr int kGateFrames = 12;
constexpr float kGateFrameDelay = 0.08f;
constexpr float kGateOffset = 34.0f;
constexpr int kGateZOrder = 35;
}  // namespace

engine::Sprite* RunChuanChongAction(engine::Node* boardNode, engine::Vec2 cellCentre, int end) {
    if (!boardNode) return nullptr;
    engine::Sprite* gate = engine::Sprite::createWithSpriteFrameName("map_gate0.png");
    if (!gate) return nullptr;
    // Any end other than 1 counts as an exit: for a cell centre at y 200, end 1 gives 166 and the
    // rest 234.
    float dy = end == 1 ? -kGateOffset : kGateOffset;
    gate->setPosition(cellCentre.x, cellCentre.y + dy);
    gate->setScale(0.6f);
    boardNode->addChild(gate, kGateZOrder);

    std::vector<engine::SpriteFrame*> frames;
    auto* cache = engine::SpriteFrameCache::getInstance();
    for (int i = 0; i < kGateFrames; ++i) {
        // A missing frame is left out, which shortens the loop: 12 frames take 0.96 s, 11 take
        // 0.88 s.
        if (engine::SpriteFrame* f = cache->getSpriteFrameByName(FrameName("map_gate%d.png", i)))
            frames.push_back(f);
    }
    auto* animation = engine::Animation::createWithSpriteFrames(frames, kGateFrameDelay);
    gate->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    return gate;
}
