// ParticleSystem: emission, integration in both emitter modes, and the quad batch.
#include "engine/nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/EffectRandom.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {

namespace {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Varies each channel on its own and clamps it: base 0.9 with var 0.3 and a factor of 1 gives 1.2,
// stored as 1.
Color4F randomColour(const Color4F& base, const Color4F& var) {
    // Drawn in the order r, g, b, a.
    const float r = clamp01(base.r + var.r * effectRandomMinus1To1());
    const float g = clamp01(base.g + var.g * effectRandomMinus1To1());
    const float b = clamp01(base.b + var.b * effectRandomMinus1To1());
    const float a = clamp01(base.a + var.a * effectRandomMinus1To1());
    return {r, g, b, a};
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    const ParticleTemplate read = ParticleTemplate::fromFile(plistFile);
    return read.valid() ? create(read) : nullptr;
}

ParticleSystem* ParticleSystem::createWithDictionary(const ValueMap& dictionary,
                                                     const std::string& textureDir) {
    const ParticleTemplate read(dictionary, textureDir);
    return read.valid() ? create(read) : nullptr;
}

// The other two create functions end here.
ParticleSystem* ParticleSystem::create(const ParticleTemplate& read) {
    return read.valid() ? createAndInit<ParticleSystem>(read) : nullptr;
}

// Copies the description, so later changes to this system do not reach the template it came from.
// The position starts at the description's source position.
bool ParticleSystem::init(const ParticleTemplate& read) {
    if (!read.valid()) return false;
    description_ = read.description();
    setTexture(read.texture());
    setAnchorPoint({0.5f, 0.5f});
    setPosition(description_.sourcePosition);
    scheduleUpdate();
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    texture_.reset(texture);
    // One u, v pair per corner in the order draw writes them: bottom left, bottom right, top
    // right, top left. v is 1 at the bottom, as image rows run downwards.
    const float whole[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    std::copy(&whole[0][0], &whole[0][0] + 8, &uv_[0][0]);
}

void ParticleSystem::setSpriteFrame(SpriteFrame* frame) {
    // Without a frame or its texture the present look is kept.
    if (!frame || !frame->getTexture()) return;
    texture_.reset(frame->getTexture());
    const Rect& r = frame->getRect();
    const float w = float(texture_->getPixelsWide()), h = float(texture_->getPixelsHigh());
    if (w <= 0 || h <= 0) return;
    // Pixel edges become fractions of the texture: a 32 by 32 frame at (32, 0) in a 128 by 64
    // texture spans u 0.25 to 0.5 and v 0 to 0.5.
    const float x0 = r.getMinX() / w, y0 = r.getMinY() / h;
    if (frame->isRotated()) {
        // Stored turned 90 degrees clockwise: the frame's bottom edge runs down the left side.
        const float x1 = (r.origin.x + r.size.height) / w, y1 = (r.origin.y + r.size.width) / h;
        // Width and height change places because the rect keeps the upright size: a frame 40 wide
        // and 20 high takes up 20 across and 40 down in the texture.
        const float rotated[4][2] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        std::copy(&rotated[0][0], &rotated[0][0] + 8, &uv_[0][0]);
    } else {
        const float x1 = r.getMaxX() / w, y1 = r.getMaxY() / h;
        const float upright[4][2] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
        std::copy(&upright[0][0], &upright[0][0] + 8, &uv_[0][0]);
    }
}

// Drops the live particles at once and starts the duration again from zero.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Ends emission only; live particles run out their time in update.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

// Makes one particle. Values that change over its life are stored as a start and a rate per
// second, which advance then adds up. The random draws are taken in a fixed sequence, so adding or
// moving one shifts the values that later fields receive.
void ParticleSystem::emit(const Vec2& worldOrigin) {
    const ParticleDescription& d = description_;
    Particle p;
    p.timeToLive = std::max(0.0f, d.life + d.lifeVar * effectRandomMinus1To1());
    p.pos = {d.sourcePositionVar.x * effectRandomMinus1To1(),
             d.sourcePositionVar.y * effectRandomMinus1To1()};
    p.color = randomColour(d.startColor, d.startColorVar);
    const Color4F end = randomColour(d.endColor, d.endColorVar);
    // A lifetime of 0 would divide by zero in the rates below. 1 stands in for it; such a particle
    // is dropped later in the same update anyway.
    const float life = p.timeToLive > 0 ? p.timeToLive : 1;
    // From red 1 to red 0 over 2 seconds gives -0.5 per second.
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life,
                    (end.b - p.color.b) / life, (end.a - p.color.a) / life};
    p.size = std::max(0.0f, d.startSize + d.startSizeVar * effectRandomMinus1To1());
    // Only exactly -1 means "keep the start size"; other negative end sizes are clamped to 0, so
    // the particle shrinks away.
    if (d.endSize == -1) {
        p.deltaSize = 0;
    } else {
        const float endSize = std::max(0.0f, d.endSize + d.endSizeVar * effectRandomMinus1To1());
        p.deltaSize = (endSize - p.size) / life;
    }
    p.spin = d.startSpin + d.startSpinVar * effectRandomMinus1To1();
    const float endSpin = d.endSpin + d.endSpinVar * effectRandomMinus1To1();
    p.deltaSpin = (endSpin - p.spin) / life;
    // Free keeps a point in world space, the other types the node's position within its parent.
    // nodeSpaceCentre must read it the same way.
    p.origin = positionType_ == PositionType::Free ? worldOrigin : getPosition();

    const float a = degreesToRadians(d.angle + d.angleVar * effectRandomMinus1To1());
    if (d.mode == ParticleDescription::Mode::Gravity) {
        const float s = d.speed + d.speedVar * effectRandomMinus1To1();
        p.velocity = Vec2(std::cos(a), std::sin(a)) * s;
        p.radialAccel = d.radialAccel + d.radialAccelVar * effectRandomMinus1To1();
        p.tangentialAccel = d.tangentialAccel + d.tangentialAccelVar * effectRandomMinus1To1();
    } else {
        p.radius = d.maxRadius + d.maxRadiusVar * effectRandomMinus1To1();
        const float endRadius = d.minRadius + d.minRadiusVar * effectRandomMinus1To1();
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = a;
        // Holds radians per second, since advance adds it to an angle that goes to cos and sin.
        p.degreesPerSecond =
            degreesToRadians(d.rotatePerSecond + d.rotatePerSecondVar * effectRandomMinus1To1());
        // Replaces the random offset set above, so sourcePositionVar has no effect in radius mode.
        // Angle 0 with radius 50 starts at (-50, 0).
        p.pos = {-std::cos(a) * p.radius, -std::sin(a) * p.radius};
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (description_.mode == ParticleDescription::Mode::Gravity) {
        const float len = p.pos.length();
        // A particle exactly at the centre has no outward direction; the zero vector avoids
        // dividing by zero and leaves only gravity acting on it.
        const Vec2 radial = len > 0 ? p.pos / len : Vec2();
        // The radial direction turned 90 degrees counter-clockwise.
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 accel =
            radial * p.radialAccel + tangential * p.tangentialAccel + description_.gravity;
        // Velocity changes first and the position then uses the new velocity; swapping the two
        // lines would alter every path.
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    // Colours may drift slightly outside 0 to 1 here; draw clamps them before use.
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.spin += p.deltaSpin * dt;
}

// Emits first, then ages all particles, new ones included, by the same dt, and last checks whether
// the finished system should leave its parent.
void ParticleSystem::update(float dt) {
    if (active_) {
        if (getParticleCount() < description_.maxParticles && description_.emissionRate > 0) {
            // Fractions carry over between frames: rate 90 at dt 1/60 adds 1.5, so one particle is
            // emitted and 0.5 is kept. The small tolerance in the loop lets a sum that rounding
            // left just under 1 count as whole.
            emitCounter_ += double(dt) * description_.emissionRate;
            // Where a particle was born only matters to its drawing.
            const Vec2 worldOrigin = Director::getInstance()->isDrawing()
                                         ? getNodeToWorldTransform().apply({0, 0})
                                         : Vec2();
            while (getParticleCount() < description_.maxParticles && emitCounter_ >= 1 - 1e-6) {
                emit(worldOrigin);
                emitCounter_ -= 1;
            }
            // A full system does not save up emissions for later.
            if (getParticleCount() >= description_.maxParticles) emitCounter_ = 0;
        }
        elapsed_ += dt;
        // Checked after emitting, so a duration of 0 still gets one update's worth of particles. A
        // negative duration does not stop by itself.
        if (description_.duration >= 0 && elapsed_ + 1e-6 >= description_.duration) stopSystem();
    }
    // With nothing drawn only the lifetimes matter: they decide when the system is finished.
    const bool moving = Director::getInstance()->isDrawing();
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            if (moving) advance(p, dt);
            ++i;
        } else {
            // The last particle fills the gap and i stays put, so the moved one is aged in this
            // pass too. This avoids shifting the array but does not keep the particles in order of
            // birth.
            p = particles_.back();
            particles_.pop_back();
        }
    }
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        // Removing drops the parent's reference; the pool keeps this alive until the frame ends.
        retain();
        autorelease();
        removeFromParent();
    }
}

Vec2 ParticleSystem::nodeSpaceCentre(const Particle& p, const AffineTransform& worldToNode) const {
    switch (positionType_) {
        case PositionType::Free:
            // Takes the birth point back into node space, so that when draw applies the world
            // transform it lands where it was, however the node has moved since.
            return worldToNode.apply(p.origin) + p.pos;
        case PositionType::Relative:
            // Cancels the node's own movement: born at x 100 with the node now at 130, the
            // particle is shifted by -30. Movement of the parent still carries it along.
            return p.pos + (p.origin - getPosition());
        case PositionType::Grouped:
            break;
    }
    return p.pos;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
                          Color3B color) {
    if (!texture_ || particles_.empty() || opacity == 0) return;
    // Four corners a particle, written in place (the buffer keeps its size between frames).
    vertices_.resize(particles_.size() * 4);
    Vertex* out = vertices_.data();
    // Inverted once for the whole batch rather than for each particle.
    const AffineTransform worldToNode = world.inverse();
    for (const Particle& p : particles_) {
        const Vec2 c = nodeSpaceCentre(p, worldToNode);
        const float h = p.size / 2;
        // The particle's colour is multiplied by the node's colour and its alpha by the node's
        // opacity. The clamp keeps the product within a byte.
        const Color4B k{
            std::uint8_t(clamp01(p.color.r) * color.r), std::uint8_t(clamp01(p.color.g) * color.g),
            std::uint8_t(clamp01(p.color.b) * color.b), std::uint8_t(clamp01(p.color.a) * opacity)};
        if (p.spin == 0) {
            // Unturned, the corners sit straight around the centre (the same sums as turning by
            // cos 1, sin 0 gives).
            out[0] = {world.apply({c.x - h, c.y - h}), k, uv_[0][0], uv_[0][1]};
            out[1] = {world.apply({c.x + h, c.y - h}), k, uv_[1][0], uv_[1][1]};
            out[2] = {world.apply({c.x + h, c.y + h}), k, uv_[2][0], uv_[2][1]};
            out[3] = {world.apply({c.x - h, c.y + h}), k, uv_[3][0], uv_[3][1]};
        } else {
            // Spin turns clockwise.
            const float r = -degreesToRadians(p.spin);
            const float cr = std::cos(r), sr = std::sin(r);
            auto corner = [&](float x, float y, const float* uv) {
                const Vec2 local{c.x + x * cr - y * sr, c.y + x * sr + y * cr};
                return Vertex{world.apply(local), k, uv[0], uv[1]};
            };
            out[0] = corner(-h, -h, uv_[0]);
            out[1] = corner(h, -h, uv_[1]);
            out[2] = corner(h, h, uv_[2]);
            out[3] = corner(-h, h, uv_[3]);
        }
        out += 4;
    }
    // All particles share one texture and blend mode, so they go out in a single call.
    renderer.drawQuads(texture_.get(), vertices_.data(), int(particles_.size()),
                       description_.blend);
}

}  // namespace engine
