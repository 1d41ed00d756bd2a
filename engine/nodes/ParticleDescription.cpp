// ParticleDescription: reading the description keys and its texture.
#include "engine/nodes/ParticleDescription.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/base/Log.h"
#include "engine/base/Numeric.h"
#include "engine/resources/Codec.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/resources/TextureCache.h"

namespace engine {

namespace {

// A number of the map, 0 when absent, and never NaN or infinite.
float number(const ValueMap& map, const std::string& key, float fallback = 0) {
    const Value& v = valueAt(map, key);
    if (v.isNull()) return fallback;
    // The text or number in the file may convert to NaN or infinity, and one such value would
    // spread through every position and colour computed from it, so it is replaced by the fallback
    // just as a missing key is.
    const float f = v.asFloat();
    return std::isfinite(f) ? f : fallback;
}

// Builds the four key names from the prefix, so "startColor" reads startColorRed, startColorGreen,
// startColorBlue and startColorAlpha. A missing channel reads as 0, alpha included, which makes a
// colour without an alpha key fully transparent.
Color4F colour(const ValueMap& map, const std::string& prefix, const std::string& suffix) {
    return {number(map, prefix + "Red" + suffix), number(map, prefix + "Green" + suffix),
            number(map, prefix + "Blue" + suffix), number(map, prefix + "Alpha" + suffix)};
}

// Encoded image data larger than this is refused before decoding.
constexpr std::size_t kMaxEmbeddedText = 16u * 1024u * 1024u;
// Limits the inflated size separately from the text limit, because a short compressed text can
// expand to far more than its own length.
constexpr std::size_t kMaxEmbeddedImage = 32u * 1024u * 1024u;

}  // namespace

// Fills the fields from the map, giving each absent key its default. The particle count is checked
// first, so when this returns false no field has been changed.
bool ParticleDescription::read(const ValueMap& map, const std::string& source) {
    const float total = number(map, "maxParticles");
    // A fraction below one counts as no particles: 0.5 is refused here, where the conversion to
    // int would have turned it into 0.
    if (!(total >= 1)) {
        log("ParticleSystem: %s has no particles (maxParticles %g)", source.c_str(), total);
        return false;
    }
    // The comparison is made in float before converting, since converting a float beyond the range
    // of int is undefined. 12.7 gives 12 particles and 1e12 gives the cap of 5000.
    maxParticles = total > float(kMaxParticlesCap) ? kMaxParticlesCap : int(total);
    if (total > float(kMaxParticlesCap))
        log("ParticleSystem: %s asks for %g particles, clamped to %d", source.c_str(), total,
            kMaxParticlesCap);

    // Only the value 1 selects radius mode; an absent key or any other number means gravity mode.
    mode = number(map, "emitterType") == 1 ? Mode::Radius : Mode::Gravity;
    duration = number(map, "duration", -1);
    life = std::max(0.0f, number(map, "particleLifespan"));
    lifeVar = number(map, "particleLifespanVariance");
    // At this rate a system fills up in one average lifespan: 100 particles living 2 seconds give
    // 50 per second. It uses the clamped count. A lifespan of 0 gives rate 0, which avoids the
    // division and makes ParticleSystem::update() emit nothing.
    emissionRate = life > 0 ? float(maxParticles) / life : 0;
    angle = number(map, "angle");
    angleVar = number(map, "angleVariance");
    sourcePosition = {number(map, "sourcePositionx"), number(map, "sourcePositiony")};
    sourcePositionVar = {number(map, "sourcePositionVariancex"),
                         number(map, "sourcePositionVariancey")};
    startColor = colour(map, "startColor", "");
    startColorVar = colour(map, "startColorVariance", "");
    endColor = colour(map, "finishColor", "");
    endColorVar = colour(map, "finishColorVariance", "");
    startSize = number(map, "startParticleSize");
    startSizeVar = number(map, "startParticleSizeVariance");
    // The default is -1, not 0, because emit() takes exactly -1 as "keep the start size", while 0
    // makes particles shrink to nothing.
    endSize = number(map, "finishParticleSize", -1);
    endSizeVar = number(map, "finishParticleSizeVariance");
    startSpin = number(map, "rotationStart");
    startSpinVar = number(map, "rotationStartVariance");
    endSpin = number(map, "rotationEnd");
    endSpinVar = number(map, "rotationEndVariance");

    // The settings of both modes are read whatever the mode is; emit() and advance() use only
    // those of the chosen one.
    gravity = {number(map, "gravityx"), number(map, "gravityy")};
    speed = number(map, "speed");
    speedVar = number(map, "speedVariance");
    radialAccel = number(map, "radialAcceleration");
    radialAccelVar = number(map, "radialAccelVariance");
    tangentialAccel = number(map, "tangentialAcceleration");
    tangentialAccelVar = number(map, "tangentialAccelVariance");

    maxRadius = number(map, "maxRadius");
    maxRadiusVar = number(map, "maxRadiusVariance");
    minRadius = number(map, "minRadius");
    minRadiusVar = number(map, "minRadiusVariance");
    rotatePerSecond = number(map, "rotatePerSecond");
    rotatePerSecondVar = number(map, "rotatePerSecondVariance");

    blendSource = truncToInt(number(map, "blendFuncSource", 770));
    blendDestination = truncToInt(number(map, "blendFuncDestination", 771));
    // Drawing uses only this derived mode. ParticleSystem::setBlendMode() changes it without
    // touching the two stored factors.
    blend = blendModeFromFactors(blendSource, blendDestination);
    textureFileName = valueAt(map, "textureFileName").asString();
    return true;
}

namespace {

// Tries the description's own directory before the plain name, so a texture next to the
// description wins over one of the same name elsewhere. A candidate that exists but does not load
// is passed over for the next one. Returns null without logging, as the caller still has the
// embedded data to try.
Texture2D* textureFromFile(const std::string& name, const std::string& dir) {
    FileUtils* files = FileUtils::getInstance();
    for (const std::string& candidate : {FileUtils::joinPath(dir, name), name}) {
        if (candidate.empty() || !files->isFileExist(candidate)) continue;
        if (Texture2D* t = TextureCache::getInstance()->addImage(candidate)) return t;
    }
    return nullptr;
}

// Turns the embedded text into a texture in stages: base64 to bytes, inflating if the bytes are
// compressed, decoding as an image, then adding to the cache under key. Each stage that fails logs
// its own reason and returns null.
Texture2D* textureFromData(const std::string& text, const std::string& key,
                           const std::string& source) {
    if (text.size() > kMaxEmbeddedText) {
        log("ParticleSystem: %s: textureImageData too large (%zu bytes)", source.c_str(),
            text.size());
        return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    if (!base64Decode(text, bytes) || bytes.empty()) {
        // A <data> element arrives already decoded.
        const auto* raw = reinterpret_cast<const std::uint8_t*>(text.data());
        // Failing base64 is accepted only if the text itself starts like compressed data or like a
        // PNG; rfind with position 0 tests just the prefix. Anything else is reported as bad
        // base64 here rather than later as a bad image.
        if (!looksCompressed(raw, text.size()) && text.rfind("\x89PNG", 0) != 0) {
            log("ParticleSystem: %s: textureImageData is not valid base64", source.c_str());
            return nullptr;
        }
        bytes.assign(raw, raw + text.size());
    }
    // This runs for both routes, so decoded base64 and raw bytes may each be compressed or plain.
    if (looksCompressed(bytes.data(), bytes.size())) {
        std::vector<std::uint8_t> plain;
        if (!inflateBytes(bytes.data(), bytes.size(), kMaxEmbeddedImage, plain)) {
            log("ParticleSystem: %s: textureImageData does not inflate", source.c_str());
            return nullptr;
        }
        bytes.swap(plain);
    }
    Image* image = Image::create();
    if (!image->initWithImageData(bytes.data(), bytes.size())) {
        log("ParticleSystem: %s: textureImageData is not an image", source.c_str());
        return nullptr;
    }
    return TextureCache::getInstance()->addImage(image, key);
}

}  // namespace

// The file has priority, and the embedded data is used when there is no file name or the named
// file does not load. The final log line is therefore reached only after both have failed,
// possibly following a more exact message from textureFromData().
Texture2D* loadParticleTexture(const ValueMap& map, const std::string& descriptionDir,
                               const std::string& source) {
    const std::string name = valueAt(map, "textureFileName").asString();
    if (!name.empty())
        if (Texture2D* t = textureFromFile(name, descriptionDir)) return t;
    const std::string data = valueAt(map, "textureImageData").asString();
    if (!data.empty()) {
        // Cached under its name (or, without one, under its content) so every system made
        // from the description shares one decode.
        char hash[32];
        std::snprintf(hash, sizeof hash, "%016zx", std::hash<std::string>{}(data));
        const std::string key = "particle-data:" + (name.empty() ? std::string(hash) : name);
        // Looking in the cache before decoding is what saves the work; textureFromData() stores
        // its result under this same key.
        if (Texture2D* cached = TextureCache::getInstance()->getTextureForKey(key)) return cached;
        if (Texture2D* t = textureFromData(data, key, source)) return t;
    }
    log("ParticleSystem: %s: no texture (textureFileName \"%s\")", source.c_str(), name.c_str());
    return nullptr;
}

}  // namespace engine
