// Particle textures and particle descriptions (XML plists with the common emitter keys).
#include <cmath>
#include <map>
#include <sstream>

#include "assetgen/Painters.h"
#include "assetgen/Palette.h"

namespace assetgen {

namespace {

// Draws the small textures used by particles and writes the particle descriptions that refer to
// them. Each description starts from a base with all keys filled in, then overrides the values
// that differ through chained setters, and is copied into a list. The closing loop turns each list
// entry into an XML plist and adds it to the asset set under its file name. Values sit in sorted
// maps, so the order of the setter calls does not affect the text, though a later call for the
// same key wins.
struct Emitter {
    std::map<std::string, double> values;
    // Kept apart from the numbers because it is written as a string.
    std::string texture;

    // Overwrites the key or adds it. A misspelt key would not be rejected: it would appear in the
    // file as an extra entry while the intended one kept its base value.
    Emitter& set(const std::string& k, double v) {
        values[k] = v;
        return *this;
    }
    // Expands one prefix into four keys: "startColor" sets startColorRed, startColorGreen,
    // startColorBlue and startColorAlpha. Components are fractions, with 1 as full.
    Emitter& colour(const std::string& prefix, double r, double g, double b, double a) {
        return set(prefix + "Red", r)
            .set(prefix + "Green", g)
            .set(prefix + "Blue", b)
            .set(prefix + "Alpha", a);
    }
};

// Every key present, so a reader never falls back to an implicit default.
Emitter base(const std::string& texture, bool additive) {
    Emitter e;
    e.texture = texture;
    // Keys whose neutral value is zero. Colours and blend factors follow separately because zero
    // would not suit them.
    for (const char* k : {"angle",
                          "angleVariance",
                          "duration",
                          "emitterType",
                          "gravityx",
                          "gravityy",
                          "maxParticles",
                          "maxRadius",
                          "maxRadiusVariance",
                          "minRadius",
                          "minRadiusVariance",
                          "particleLifespan",
                          "particleLifespanVariance",
                          "radialAccelVariance",
                          "radialAcceleration",
                          "rotatePerSecond",
                          "rotatePerSecondVariance",
                          "rotationEnd",
                          "rotationEndVariance",
                          "rotationStart",
                          "rotationStartVariance",
                          "sourcePositionVariancex",
                          "sourcePositionVariancey",
                          "sourcePositionx",
                          "sourcePositiony",
                          "speed",
                          "speedVariance",
                          "startParticleSize",
                          "startParticleSizeVariance",
                          "finishParticleSize",
                          "finishParticleSizeVariance",
                          "tangentialAccelVariance",
                          "tangentialAcceleration"})
        e.values[k] = 0;
    // Opaque white at birth and transparent white at the end, so a particle fades out unless a
    // description changes the finish alpha.
    e.colour("startColor", 1, 1, 1, 1).colour("startColorVariance", 0, 0, 0, 0);
    e.colour("finishColor", 1, 1, 1, 0).colour("finishColorVariance", 0, 0, 0, 0);
    // The flag changes only the destination factor; the source factor is the same either way.
    e.set("blendFuncSource", 770).set("blendFuncDestination", additive ? 1 : 771);
    return e;
}

// These four are written as integer elements and the remaining numbers as real. A new whole-number
// key has to be listed here as well.
bool integerKey(const std::string& k) {
    return k == "emitterType" || k == "maxParticles" || k == "blendFuncSource" ||
           k == "blendFuncDestination";
}

// Names and texture are placed into the XML unescaped, so they must not contain an ampersand or a
// less-than sign.
std::string plist(const Emitter& e, const std::string& configName) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n";
    // Numbers and strings are gathered in one sorted map before printing, so configName lands
    // between blendFuncSource and duration instead of at the end.
    std::map<std::string, std::string> all;
    for (const auto& [k, v] : e.values) {
        // A fresh stream per value with default formatting: 0.35 prints as 0.35 and -650 as -650,
        // with up to six significant digits.
        std::ostringstream val;
        if (integerKey(k))
            val << "<integer>" << static_cast<long>(std::lround(v)) << "</integer>";
        else
            val << "<real>" << v << "</real>";
        all[k] = val.str();
    }
    all["configName"] = "<string>" + configName + "</string>";
    all["textureFileName"] = "<string>" + e.texture + "</string>";
    for (const auto& [k, v] : all) o << "    <key>" << k << "</key>\n    " << v << "\n";
    o << "</dict>\n</plist>\n";
    return o.str();
}

// An uneven four-cornered outline spanning 4 to 29 across and 2 to 30 down, which leaves a margin
// of at least 2 px on the 32 px canvas.
Canvas shard(Rgb colour) {
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 16, 2);
    cairo_line_to(cr, 29, 14);
    cairo_line_to(cr, 18, 30);
    cairo_line_to(cr, 4, 17);
    cairo_close_path(cr);
    glossyFill(cr, colour, 16, 16, 15, 1.5);
    highlight(cr, 14, 10, 12, 8, 0.8);
    return c;
}

Canvas softStar() {
    Canvas c(32, 32);
    // The glow goes down first so that the solid star lies on top of it.
    glow(c.cr(), 16, 16, 16, tone::white, 0.7);
    starPath(c.cr(), 16, 16, 15, 3.5, 4);
    setColour(c.cr(), tone::white);
    cairo_fill(c.cr());
    return c;
}

Canvas softGlow() {
    Canvas c(32, 32);
    glow(c.cr(), 16, 16, 16, tone::white, 1.0);
    return c;
}

// Five faint glows with centres on a ring of 7 px around the middle: the first at (31, 24), the
// next 72 degrees on at about (26.2, 30.7). Where they overlap the puff gets denser, which gives a
// soft, slightly lumpy rim.
Canvas smoke() {
    Canvas c(48, 48);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5;
        glow(cr, 24 + std::cos(a) * 7, 24 + std::sin(a) * 7, 16, tone::white, 0.35);
    }
    return c;
}

}  // namespace

void paintParticles(AssetSet& set) {
    // One shard per colour in play. The file name is built from the palette's colour word, so kind
    // 1 gives tie_pink.png, the texture the jewel description below names; renaming a palette
    // entry renames the file.
    for (int k = 1; k <= 6; ++k)
        set.addImage(std::string("tie_") + pieceLook(k).name + ".png", shard(pieceLook(k).colour),
                     0, std::string("clear burst shard texture, ") + pieceLook(k).name);
    set.addImage("particle_star.png", softStar(), 0, "particle texture: sparkle");
    set.addImage("particle_glow.png", softGlow(), 0, "particle texture: glow");
    set.addImage("particle_smoke.png", smoke(), 0, "particle texture: smoke puff");

    // Holds the emitter by value, so each push below takes a copy and later changes to the local
    // variable would not reach the list.
    struct Named {
        const char* name;
        const char* role;
        Emitter e;
    };
    std::vector<Named> list;

    // A variance spreads evenly to both sides of its value: speed 230 with 70 gives 160 to 300,
    // size 26 with 8 gives 18 to 34. An angle variance of 180 covers the full circle. Gravity of
    // -650 pulls down, so a shard thrown straight up at 230 turns after about 0.35 s.
    Emitter jewel = base("tie_pink.png", false);
    jewel.set("duration", 0.1)
        .set("maxParticles", 14)
        .set("particleLifespan", 0.6)
        .set("particleLifespanVariance", 0.15)
        .set("angle", 90)
        .set("angleVariance", 180)
        .set("speed", 230)
        .set("speedVariance", 70)
        .set("gravityy", -650)
        .set("startParticleSize", 26)
        .set("startParticleSizeVariance", 8)
        .set("finishParticleSize", 10)
        .set("rotationStart", 0)
        .set("rotationStartVariance", 180)
        .set("rotationEnd", 360)
        .set("rotationEndVariance", 180)
        .set("sourcePositionVariancex", 8)
        .set("sourcePositionVariancey", 8);
    list.push_back({"play_particle_xiaochu_jewel.plist",
                    "clear burst: shards (texture replaced by tie_<colour>.png)", jewel});

    // The angle stays at the base's 0, and the variance of 180 still sends sparkles all ways. They
    // shrink to nothing while making half a turn.
    Emitter white = base("particle_star.png", true);
    white.set("duration", 0.1)
        .set("maxParticles", 10)
        .set("particleLifespan", 0.35)
        .set("particleLifespanVariance", 0.1)
        .set("angleVariance", 180)
        .set("speed", 120)
        .set("speedVariance", 40)
        .set("startParticleSize", 30)
        .set("startParticleSizeVariance", 10)
        .set("finishParticleSize", 0)
        .set("rotationEnd", 180);
    list.push_back({"play_particle_xiaochu_white_01.plist", "clear burst: white sparkles", white});

    // The puff grows from 40 to 72 while it fades from 0.55 to the base's finish alpha of 0.
    // Setting the alpha key alone leaves the start colour white.
    Emitter smokeE = base("particle_smoke.png", false);
    smokeE.set("duration", 0.1)
        .set("maxParticles", 6)
        .set("particleLifespan", 0.5)
        .set("particleLifespanVariance", 0.1)
        .set("angleVariance", 180)
        .set("speed", 40)
        .set("speedVariance", 15)
        .set("startParticleSize", 40)
        .set("finishParticleSize", 72)
        .set("startColorAlpha", 0.55);
    list.push_back({"play_particle_xiaochu_yanwu.plist", "clear burst: smoke", smokeE});

    // A duration of -1 means the emitter has no end of its own and runs until it is stopped. Speed
    // stays 0, so each glow remains where it was born, within 18 of the source on both axes.
    Emitter glowE = base("particle_glow.png", true);
    glowE.set("duration", -1)
        .set("maxParticles", 6)
        .set("particleLifespan", 0.6)
        .set("particleLifespanVariance", 0.2)
        .set("sourcePositionVariancex", 18)
        .set("sourcePositionVariancey", 18)
        .set("startParticleSize", 26)
        .set("finishParticleSize", 8)
        .colour("startColor", 1, 0.95, 0.6, 0.9);
    list.push_back({"play_particle_xuanze_star.plist", "selected piece: glow (lasts)", glowE});

    // Stops emitting after 0.15 s, unlike the glow it accompanies. Speeds run from 65 to 125, and
    // the sparkles shrink from 20 to 4.
    Emitter burst = base("particle_star.png", true);
    burst.set("duration", 0.15)
        .set("maxParticles", 12)
        .set("particleLifespan", 0.4)
        .set("particleLifespanVariance", 0.1)
        .set("angleVariance", 180)
        .set("speed", 95)
        .set("speedVariance", 30)
        .set("startParticleSize", 20)
        .set("finishParticleSize", 4)
        .colour("startColor", 1, 1, 0.8, 1);
    list.push_back({"play_particle_xuanze_star02.plist", "selected piece: burst (once)", burst});

    // The one description with emitterType 1, and the only one to set the radius keys. Particles
    // circle the centre while drifting in from 34 to 28; at 180 degrees a second a life of 0.8 s
    // covers 144 degrees.
    Emitter spark = base("particle_star.png", true);
    spark.set("duration", -1)
        .set("emitterType", 1)
        .set("maxParticles", 8)
        .set("particleLifespan", 0.8)
        .set("particleLifespanVariance", 0.2)
        .set("maxRadius", 34)
        .set("minRadius", 28)
        .set("rotatePerSecond", 180)
        .set("angleVariance", 180)
        .set("startParticleSize", 14)
        .set("finishParticleSize", 4)
        .colour("startColor", 1, 0.9, 0.4, 1);
    list.push_back(
        {"play_particle_xuanze_star03.plist", "selected piece: orbiting sparks (lasts)", spark});

    // At speed 12 for 0.5 s a particle travels only about 6, so the tail comes from the emitter
    // being moved, not from the particles. The colour runs from gold to a transparent orange.
    Emitter fly = base("particle_glow.png", true);
    fly.set("duration", -1)
        .set("maxParticles", 40)
        .set("particleLifespan", 0.5)
        .set("particleLifespanVariance", 0.15)
        .set("angleVariance", 180)
        .set("speed", 12)
        .set("sourcePositionVariancex", 4)
        .set("sourcePositionVariancey", 4)
        .set("startParticleSize", 34)
        .set("startParticleSizeVariance", 6)
        .set("finishParticleSize", 6)
        .colour("startColor", 1, 0.85, 0.3, 1)
        .colour("finishColor", 1, 0.5, 0.1, 0);
    list.push_back({"play_particle_fly_01.plist", "flying prop comet", fly});

    // The start colour varies per particle: red between 0.6 and 1, green between 0.2 and 1, blue
    // fixed at 1. This gives a mix of violet, pink, pale blue and white.
    Emitter flyColour = base("particle_star.png", true);
    flyColour.set("duration", -1)
        .set("maxParticles", 30)
        .set("particleLifespan", 0.4)
        .set("particleLifespanVariance", 0.1)
        .set("angleVariance", 180)
        .set("speed", 15)
        .set("startParticleSize", 26)
        .set("finishParticleSize", 4)
        .colour("startColor", 0.8, 0.6, 1, 1)
        .colour("startColorVariance", 0.2, 0.4, 0, 0);
    list.push_back({"play_particle_wuxiao_fly.plist", "same-colour flight comet", flyColour});

    // Uses the non-additive blend, unlike the other descriptions with the star texture. A star
    // thrown straight up at 200 against gravity of -300 turns after about 0.67 s, within its usual
    // life of 1 s, so it is seen to fall again.
    Emitter stars = base("particle_star.png", false);
    stars.set("duration", 0.2)
        .set("maxParticles", 30)
        .set("particleLifespan", 1.0)
        .set("particleLifespanVariance", 0.3)
        .set("angle", 90)
        .set("angleVariance", 180)
        .set("speed", 200)
        .set("speedVariance", 80)
        .set("gravityy", -300)
        .set("startParticleSize", 28)
        .set("startParticleSizeVariance", 8)
        .set("finishParticleSize", 8)
        .set("rotationEnd", 360)
        .set("rotationEndVariance", 180)
        .colour("startColor", 1, 0.85, 0.2, 1)
        .colour("finishColor", 1, 0.95, 0.6, 0);
    list.push_back({"win_particle_xingxing.plist", "win dialog star burst", stars});

    for (const auto& n : list) {
        std::string config = n.name;
        // Drops the six characters of ".plist", so win_particle_xingxing.plist gets the configName
        // win_particle_xingxing. Each name in the list must end in that extension.
        config = config.substr(0, config.size() - 6);
        set.addText(n.name, "particle", plist(n.e, config), n.role);
    }
}

}  // namespace assetgen
