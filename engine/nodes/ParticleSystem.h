// ParticleSystem: a point emitter of textured particles driven by a particle description.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Renderer.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/ParticleDescription.h"
#include "engine/nodes/ParticleTemplate.h"
#include "engine/resources/SpriteFrame.h"

namespace engine {

// Emits from its origin (its content size is zero) at maxParticles / particleLifespan particles
// per second, never holding more than maxParticles, for `duration` seconds (for ever when
// negative). The description's sourcePosition is the system's initial position;
// sourcePositionVariance spreads the emission points around the origin. Variances draw on the
// effects' generator (EffectRandom.h), so a seeded run repeats exactly.
class ParticleSystem : public Node {
public:
    // Free: a particle stays where it was emitted in the world when the system moves.
    // Relative: particles follow the system's parent but not the system's own position.
    // Grouped: particles move with the system.
    enum class PositionType { Free, Relative, Grouped };

    // From a particle description file; null (logged) when it cannot be read.
    static ParticleSystem* create(const std::string& plistFile);
    // From an already-read description; textureDir is where textureFileName is looked for first.
    static ParticleSystem* createWithDictionary(const ValueMap& dictionary,
                                                const std::string& textureDir = "");
    // From a description read once (the cheap way to make the same system many times); null
    // for an invalid template.
    static ParticleSystem* create(const ParticleTemplate& read);
    using Node::init;
    bool init(const ParticleTemplate& read);

    // Replaces the texture (the description's own one stays in the texture cache); particles
    // show all of it.
    void setTexture(Texture2D* texture);
    // Particles show one frame of a sheet (rotated frames included); null is ignored.
    void setSpriteFrame(SpriteFrame* frame);
    Texture2D* getTexture() const { return texture_.get(); }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    // When finished (stopped and every particle gone) the system removes itself from its parent.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setBlendMode(BlendMode mode) { description_.blend = mode; }
    BlendMode getBlendMode() const { return description_.blend; }

    // Kills every particle and emits again from the start of the duration.
    void resetSystem();
    // Stops emitting; live particles run out their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    int getParticleCount() const { return int(particles_.size()); }
    int getTotalParticles() const { return description_.maxParticles; }
    float getDuration() const { return description_.duration; }
    void setDuration(float seconds) { description_.duration = seconds; }
    float getEmissionRate() const { return description_.emissionRate; }
    void setEmissionRate(float perSecond) { description_.emissionRate = perSecond; }
    const ParticleDescription& getDescription() const { return description_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
              Color3B color) override;

protected:
    ParticleSystem() = default;
    template <class T, class... A>
    friend T* createAndInit(A&&...);

private:
    struct Particle {
        Vec2 pos;     // relative to the emitter origin, node units
        Vec2 origin;  // emitter origin at birth: world (Free) or parent space (Relative)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float spin = 0, deltaSpin = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 velocity;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    void emit(const Vec2& worldOrigin);
    void advance(Particle& p, float dt) const;
    Vec2 nodeSpaceCentre(const Particle& p, const AffineTransform& worldToNode) const;

    ParticleDescription description_;
    RefPtr<Texture2D> texture_;
    std::vector<Particle> particles_;
    PositionType positionType_ = PositionType::Free;
    bool active_ = true;
    bool autoRemove_ = false;
    double elapsed_ = 0;
    double emitCounter_ = 0;
    float uv_[4][2] = {
        {0, 1}, {1, 1}, {1, 0}, {0, 0}};  // bottom-left, bottom-right, top-right, top-left
    std::vector<Vertex> vertices_;
};

}  // namespace engine
