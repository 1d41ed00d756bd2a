// Frame animations.
#include "engine/actions/Animate.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/TextureCache.h"

namespace engine {

// Plays a list of sprite frames by progress, so the frame shown depends on t and not on the number
// of ticks. An Animation holds the frames, the delay and the loop count; during update, Animate
// turns t into a frame index and hands that frame to the target sprite. startWithTarget has to run
// first, because it records the sprite's current frame for a later restore and clears the last
// shown index. A target that is not a Sprite is left alone.
Animation* Animation::create() {
    return createAndInit<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        log("Animation: cannot load frame image \"%s\"", filename.c_str());
        return;
    }
    addSpriteFrame(SpriteFrame::createWithTexture(texture));
}

Animate* Animate::create(Animation* animation) {
    return createAndInit<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation || animation->getFrames().empty()) {
        log("Animate: an animation without frames");
        return false;
    }
    animation_.reset(animation);
    // The length is fixed here: 4 frames at 0.1 s with 2 loops give 0.8 s. Later changes to the
    // animation's delay or loops do not alter it.
    setDuration(animation->getDuration() * float(animation->getLoops()));
    return true;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    original_.reset(sprite ? sprite->getSpriteFrame() : nullptr);
    shown_ = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    const auto& frames = animation_->getFrames();
    const int n = int(frames.size());
    const unsigned loops = animation_->getLoops();
    double pos = std::clamp(double(t), 0.0, 1.0) * loops;
    double within = pos - std::floor(pos);
    // At the end the fraction would wrap to 0 and show the first frame again, so it is forced to 1
    // and the index is capped at n - 1. Earlier, with 4 frames, 2 loops and t = 0.625, pos is
    // 1.25, within 0.25 and the index 1.
    if (t >= 1.0f) within = 1.0;
    // Frame k shows from k * delay on; the last frame stays to the end.
    int index = std::min(n - 1, int(within * n + ActionInterval::kEpsilon));
    if (index != shown_) {
        sprite->setSpriteFrame(frames[std::size_t(index)].get());
        shown_ = index;
    }
}

void Animate::stop() {
    // Restores on an early stop as well as at the natural end, and before the base stop because
    // target_ is still needed.
    if (animation_->getRestoreOriginalFrame() && original_)
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(original_.get());
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    return create(animation_.get());
}

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it)
        frames.push_back(it->get());
    Animation* a = Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit(),
                                                     animation_->getLoops());
    a->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(a);
}

}  // namespace engine
