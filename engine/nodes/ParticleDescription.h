// ParticleDescription: the emitter settings of a particle description (.plist value map).
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/core/Renderer.h"
#include "engine/resources/Texture2D.h"

namespace engine {

struct ParticleDescription {
    enum class Mode { Gravity = 0, Radius = 1 };

    Mode mode = Mode::Gravity;
    int maxParticles = 0;
    float duration = -1;     // seconds; negative: emits for ever
    float emissionRate = 0;  // particles per second: maxParticles / particleLifespan
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;  // degrees, counter-clockwise from +x
    Vec2 sourcePosition, sourcePositionVar;
    Color4F startColor, startColorVar, endColor, endColorVar;
    float startSize = 0, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  // endSize -1: same as the start size
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;  // degrees, clockwise
    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    // Radius mode.
    float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;  // degrees per second

    int blendSource = 770, blendDestination = 771;  // GL constants as the files store them
    BlendMode blend = BlendMode::Alpha;
    std::string textureFileName;

    // More particles than this are clamped (and logged).
    static constexpr int kMaxParticlesCap = 5000;

    // Reads the widely used keys. False (logged) when the map holds no particles at all.
    bool read(const ValueMap& map, const std::string& source);
};

// The texture a description names: the file textureFileName (next to the description, then on
// the search paths), else the embedded textureImageData (base64 of a PNG, gzip- or
// zlib-compressed or plain), cached under textureFileName. Null (logged) when neither loads.
Texture2D* loadParticleTexture(const ValueMap& map, const std::string& descriptionDir,
                               const std::string& source);

}  // namespace engine
