// ParticleSystem: textures from descriptions, emission over time, position types, radius mode,
// reproducible variance and bad descriptions.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "WidgetFixture.h"
#include "engine/base/EffectRandom.h"
#include "engine/base/Log.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/resources/PlistReader.h"

using namespace engine;

namespace {

// add puts a system on the scene, which is what lets the runner step it and draw show it.
// description gives the same file as a map, so that a test can change single keys before making a
// system from it.
class ParticleTest : public testutil::WidgetFixture {
protected:
    ParticleSystem* add(const char* file) {
        ParticleSystem* p = ParticleSystem::create(file);
        // A refused description passes through as null, for the test to check.
        if (p) scene->addChild(p);
        return p;
    }
    ValueMap description(const char* file) {
        return PlistReader::readMapFile(FileUtils::getInstance()->fullPathForFilename(file));
    }
};

TEST_F(ParticleTest, TextureFromEmbeddedDataOrFile) {
    const std::pair<const char*, BlendMode> cases[] = {
        {"burst.plist", BlendMode::Additive},             // gzip inside base64
        {"burst_plain_data.plist", BlendMode::Additive},  // plain PNG inside base64
        {"burst_file.plist", BlendMode::Additive},        // textureFileName next to the file
    };
    for (const auto& [file, blend] : cases) {
        ParticleSystem* p = ParticleSystem::create(file);
        ASSERT_NE(p, nullptr) << file;
        ASSERT_NE(p->getTexture(), nullptr) << file;
        EXPECT_EQ(p->getTexture()->getPixelsWide(), 8) << file;
        // Pixels are four bytes each with alpha last. Column 3 of row 3 in an 8-wide image is
        // pixel 27, so its alpha is byte 4 * 27 + 3 = 111.
        EXPECT_EQ(p->getTexture()->getPixels()[4 * (3 * 8 + 3) + 3], 255) << file;  // opaque centre
        EXPECT_EQ(p->getTexture()->getPixels()[3], 0) << file;                      // clear corner
        EXPECT_EQ(p->getBlendMode(), blend) << file;
    }
    // A second system of the same description shares the decoded texture.
    EXPECT_EQ(ParticleSystem::create("burst.plist")->getTexture(),
              ParticleSystem::createWithDictionary(description("burst.plist"))->getTexture());
}

TEST_F(ParticleTest, EmitsMaxOverLifespanPerSecondUpToMax) {
    ParticleSystem* p = add("burst.plist");  // 10 particles living 1 s: 10 per second
    ASSERT_NE(p, nullptr);
    // The rate is worked out, not given: 10 particles over a life of 1 s keep the system just
    // full.
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 10);
    runner.advance(0.5);
    EXPECT_EQ(p->getParticleCount(), 5);
    runner.advance(0.3);
    EXPECT_EQ(p->getParticleCount(), 8);
    // By now the oldest particles are dying while new ones replace them. The count can dip to 9
    // between a death and the next birth, but must not pass the maximum.
    for (int i = 0; i < 5; ++i) {
        runner.advance(0.5);
        EXPECT_LE(p->getParticleCount(), 10);
        EXPECT_GE(p->getParticleCount(), 9);
    }
    EXPECT_TRUE(p->isActive());
    draw();
}

TEST_F(ParticleTest, FinishedSystemRemovesItselfWhenAsked) {
    ParticleSystem* p = add("burst_once.plist");  // 0.5 s of 20 per second, each living 0.25 s
    ASSERT_NE(p, nullptr);
    p->setAutoRemoveOnFinish(true);
    runner.advance(0.25);
    // 0.25 s at 20 a second also makes 5, so the system is full just as its first particle comes
    // to its end.
    EXPECT_EQ(p->getParticleCount(), 5);  // capped at maxParticles
    runner.advance(0.25);
    // Inactive means that emitting has ended, not that the system is empty: the last particles
    // still have up to 0.25 s to live.
    EXPECT_FALSE(p->isActive());
    runner.advance(0.5);
    // The scene is asked rather than p, because the system may be destroyed once it has removed
    // itself.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, StopAndResetSystem) {
    ParticleSystem* p = add("burst.plist");
    runner.advance(0.5);
    // At this point the oldest particle has lived about half of its 1 s, so 0.3 s later the five
    // are still there and 1.3 s later they are gone.
    p->stopSystem();
    runner.advance(0.3);
    EXPECT_EQ(p->getParticleCount(), 5);  // the living ones run out their lives
    runner.advance(1.0);
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // no auto-remove asked for
    p->resetSystem();
    runner.advance(0.2);
    // 0.2 s at 10 a second gives 2: emission starts again from nothing, with no particles made up
    // for the stopped time.
    EXPECT_EQ(p->getParticleCount(), 2);
}

TEST_F(ParticleTest, FreeParticlesStayWhereTheyWereEmitted) {
    // Straight up at 100 points per second from (100, 100); then the system jumps right.
    const std::pair<ParticleSystem::PositionType, float> cases[] = {
        {ParticleSystem::PositionType::Free, 100},
        {ParticleSystem::PositionType::Relative, 100},
        {ParticleSystem::PositionType::Grouped, 300},
    };
    for (const auto& [type, expectedX] : cases) {
        ParticleSystem* p = add("burst.plist");
        p->setPositionType(type);
        p->setPosition(100, 100);
        // 0.1 s at 10 a second makes one particle, so the drawing has a single centre to look at.
        runner.advance(0.1);
        ASSERT_EQ(p->getParticleCount(), 1);
        // No time passes between the jump and the drawing, so a change in x comes from the
        // position type alone. Grouped particles go along to 300, the others stay at 100.
        p->setPosition(300, 100);
        const auto centres = draw().quadCentres();
        ASSERT_EQ(centres.size(), 1u);
        EXPECT_NEAR(centres[0].x, expectedX, 1e-3) << int(type);
        // The particle moves in the frame that emits it, so it has already risen 100 / 60 points.
        EXPECT_NEAR(centres[0].y, 100 + 100 * (1.0 / 60), 1e-2) << int(type);
        // The system goes before the next case, or its particle would be drawn as a second centre.
        p->removeFromParent();
    }
}

TEST_F(ParticleTest, RadiusModeCirclesInwardFromMaxRadius) {
    ParticleSystem* p = add("ring.plist");  // radius 50 shrinking to 0 over 1 s, 90 degrees/s
    p->setPosition(200, 200);
    runner.advance(0.1);
    runner.advance(0.5);
    const auto centres = draw().quadCentres();
    ASSERT_FALSE(centres.empty());
    // The oldest particle is emitted once 0.1 s has added up one particle's worth, and it moves
    // in that frame too: it has lived 0.5 s and one frame.
    const float lived = 0.5f + 1.0f / 60;
    // After about 0.517 s the radius has shrunk to 50 * 0.483, about 24.2 points.
    EXPECT_NEAR(centres[0].distance({200, 200}), 50 * (1 - lived), 0.05f);
    const float angle = std::atan2(centres[0].y - 200, centres[0].x - 200);
    // The turn so far is 90 * 0.517, or 46.5 degrees, counted from the side opposite angle 0.
    // Taking off half a turn gives -133.5 degrees, which is also in the range atan2 returns.
    EXPECT_NEAR(angle, degreesToRadians(90 * lived) - kPi, 1e-3);
}

TEST_F(ParticleTest, VarianceFollowsTheSeededEffectsGenerator) {
    ValueMap d = description("burst.plist");
    d["angleVariance"] = Value(45.0);
    d["speedVariance"] = Value(50.0);
    d["startParticleSizeVariance"] = Value(4.0);
    auto run = [&](unsigned seed) {
        // The seed is set before the system exists, so whatever it draws from the generator, from
        // its making on, is the same in two runs with one seed.
        seedEffectRandom(seed);
        ParticleSystem* p = ParticleSystem::createWithDictionary(d);
        scene->addChild(p);
        runner.advance(0.5);
        const auto centres = draw().quadCentres();
        // Runs share the scene, so a system left on it would add its centres to the next run's
        // drawing.
        p->removeFromParent();
        return centres;
    };
    // The repeated seed must give the same centres, and the different one must not. Without the
    // second check, variance that had no effect at all would pass.
    const auto a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), 5u);
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].equals(b[i], 1e-5f)) << i;
    EXPECT_FALSE(a[0].equals(c[0], 1e-3f));
}

// With drawing off particles stop moving, but each lives as long as it would on screen, so a
// system finishes (and removes itself) on the same frame, and the effects generator ends where
// it would.
TEST_F(ParticleTest, WithoutDrawingLifetimesAndRemovalStay) {
    ValueMap d = description("burst_once.plist");
    d["particleLifespanVariance"] = Value(0.2);
    d["angleVariance"] = Value(45.0);
    // What one run looked like from outside: the particle count after each frame, the frame that
    // found the system gone (-1 if none did) and the number the generator gives next.
    struct Run {
        std::vector<int> counts;
        int removedAt = -1;
        int nextRandom = 0;
    };
    auto run = [&](bool drawing) {
        runner.setDrawing(drawing);
        seedEffectRandom(11);
        ParticleSystem* p = ParticleSystem::createWithDictionary(d);
        p->setAutoRemoveOnFinish(true);
        p->setPosition(120, 80);
        scene->addChild(p);
        Run r;
        // 90 frames are 1.5 s. Emission lasts 0.5 s and a life at most 0.25 + 0.2 s, so the system
        // should be gone well before the loop gives up.
        for (int frame = 0; frame < 90 && r.removedAt < 0; ++frame) {
            runner.step();
            // The scene is checked first because p may no longer exist once the system has removed
            // itself.
            if (scene->getChildrenCount() == 0)
                r.removedAt = frame;
            else
                r.counts.push_back(p->getParticleCount());
        }
        // The next number shows how far the generator has moved. A hidden system must therefore
        // still draw its angles and other unused values, or effects made later would differ from
        // those on screen.
        r.nextRandom = effectRandom();
        return r;
    };
    const Run drawn = run(true), hidden = run(false);
    runner.setDrawing(true);
    // Two runs that did not finish would both hold -1 and compare equal, so a real removal is
    // required first.
    ASSERT_GT(drawn.removedAt, 0);
    EXPECT_EQ(hidden.removedAt, drawn.removedAt);
    EXPECT_EQ(hidden.counts, drawn.counts);
    EXPECT_EQ(hidden.nextRandom, drawn.nextRandom);
}

// FNV-1a over every vertex's bits; a zero's sign draws the same and is left out.
std::uint64_t digest(const testutil::RecordingRenderer& r) {
    // The calls run together into one number, and neither their textures nor their blend modes go
    // in, so a caller has to check the number of calls by itself.
    std::uint64_t h = 1469598103934665603ull;
    auto add = [&h](const void* data, std::size_t size) {
        const auto* b = static_cast<const unsigned char*>(data);
        // Each byte is mixed in before the multiplication, so the order of the bytes counts as
        // well as their values. Unsigned overflow wraps, which the hash relies on.
        for (std::size_t i = 0; i < size; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    for (const testutil::DrawCall& c : r.calls)
        for (const Vertex& v : c.vertices) {
            for (float f : {v.position.x, v.position.y, v.u, v.v}) {
                // Adding 0 turns -0 into +0 and leaves other values as they are.
                const float unsignedZero = f + 0.0f;
                add(&unsignedZero, sizeof unsignedZero);
            }
            add(&v.color, sizeof v.color);
        }
    return h;
}

TEST_F(ParticleTest, DrawnQuadsKeepEveryBit) {
    // Under a turned and scaled parent, system and parent moved after emitting: every position
    // type, spinning and still. The digests were taken from the drawing before it was made
    // faster; a change in the order of its arithmetic shows here.
    struct Case {
        ParticleSystem::PositionType type;
        bool spin;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {ParticleSystem::PositionType::Free, false, 4288161301322075355ull},
        {ParticleSystem::PositionType::Free, true, 11467408841241661000ull},
        {ParticleSystem::PositionType::Relative, false, 4878884984506718994ull},
        {ParticleSystem::PositionType::Relative, true, 13921593233925720744ull},
        {ParticleSystem::PositionType::Grouped, false, 14933017891607075436ull},
        {ParticleSystem::PositionType::Grouped, true, 16398269674056940139ull},
    };
    for (const Case& c : cases) {
        // Variance gives the particles different directions, speeds, sizes and alphas, so that
        // exchanging two of them changes the digest.
        ValueMap d = description("burst.plist");
        d["angleVariance"] = Value(180.0);
        d["speedVariance"] = Value(40.0);
        d["startParticleSizeVariance"] = Value(6.0);
        d["startColorVarianceAlpha"] = Value(0.5);
        if (c.spin) {
            d["rotationStart"] = Value(30.0);
            d["rotationStartVariance"] = Value(90.0);
            d["rotationEnd"] = Value(-200.0);
        }
        seedEffectRandom(11);
        Node* parent = Node::create();
        parent->setPosition(130, 210);
        parent->setRotation(23);
        // Unequal scales on a turned parent make the order of turning and scaling matter; with
        // equal ones a swap could go unseen.
        parent->setScale(1.3f, 0.7f);
        scene->addChild(parent);
        ParticleSystem* p = ParticleSystem::createWithDictionary(d);
        ASSERT_NE(p, nullptr);
        p->setPositionType(c.type);
        p->setPosition(20, -15);
        // The system's own colour has to be multiplied into the particles' colours, and the digest
        // covers the result.
        p->setColor({250, 200, 120});
        parent->addChild(p);
        runner.advance(0.45);
        // System and parent both move while particles are alive, so the three position types part
        // ways: some particles were made before the move and some after it.
        p->setPosition(-35, 40);
        parent->setPosition(160, 190);
        runner.advance(0.3);
        const testutil::RecordingRenderer frame = draw();
        // The digest hides where one call ends and the next begins, so the single call is checked
        // here.
        ASSERT_EQ(frame.calls.size(), 1u);
        // 0.75 s at 10 a second makes about 7 particles. At least 5 quads of four corners rules
        // out a digest over next to nothing.
        EXPECT_GE(frame.calls[0].vertices.size(), 4u * 5);
        EXPECT_EQ(digest(frame), c.expected) << int(c.type) << " spin " << c.spin;
        parent->removeFromParent();
    }
}

TEST_F(ParticleTest, ReplacedTextureOrFrameIsDrawn) {
    ParticleSystem* p = add("burst.plist");
    Texture2D* sheet = TextureCache::getInstance()->addImage("button.png");  // 60 x 30
    // Two particles are alive after 0.2 s, and no time passes after that, so a replacement must
    // reach particles that already exist.
    runner.advance(0.2);
    struct Case {
        const char* what;
        std::function<void()> replace;
        float uv[4][2];  // bottom-left, bottom-right, top-right, top-left
    };
    // The frame starts at 12 / 60 and 6 / 30 and ends at 36 / 60 and 18 / 30, so it spans 0.2 to
    // 0.6 both ways. Rotated, it takes 12 x 24 pixels of the sheet: u ends at 24 / 60 = 0.4, v at
    // 30 / 30 = 1, and the corners move round by one.
    const Case cases[] = {
        {"texture", [&] { p->setTexture(sheet); }, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
        {"frame",
         [&] { p->setSpriteFrame(SpriteFrame::create(sheet, Rect(12, 6, 24, 12))); },
         {{0.2f, 0.6f}, {0.6f, 0.6f}, {0.6f, 0.2f}, {0.2f, 0.2f}}},
        {"rotated frame",
         [&] { p->setSpriteFrame(SpriteFrame::create(sheet, Rect(12, 6, 24, 12), true)); },
         {{0.2f, 0.2f}, {0.2f, 1.0f}, {0.4f, 1.0f}, {0.4f, 0.2f}}},
    };
    for (const Case& c : cases) {
        c.replace();
        const auto frame = draw();
        ASSERT_EQ(frame.calls.size(), 1u) << c.what;
        EXPECT_EQ(frame.calls[0].texture, sheet) << c.what;
        // A new texture or frame does not reset the blend mode that came with the description.
        EXPECT_EQ(frame.calls[0].blend, BlendMode::Additive) << c.what;
        // The first four vertices are one particle's quad.
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(frame.calls[0].vertices[k].u, c.uv[k][0], 1e-6) << c.what << k;
            EXPECT_NEAR(frame.calls[0].vertices[k].v, c.uv[k][1], 1e-6) << c.what << k;
        }
    }
}

TEST_F(ParticleTest, BadDescriptionsAreLoggedAndClampedOrRefused) {
    {
        LogCapture log;
        ParticleSystem* p = ParticleSystem::create("bad_truncated_data.plist");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getTexture(), nullptr);
        EXPECT_TRUE(log.contains("textureImageData"));
        scene->addChild(p);
        runner.advance(0.5);
        // A system without a texture still emits and ages as usual: 0.5 s at 10 a second is 5. It
        // has just nothing to draw.
        EXPECT_EQ(p->getParticleCount(), 5);
        EXPECT_TRUE(draw().calls.empty());
    }
    {
        LogCapture log;
        ParticleSystem* p = add("bad_huge.plist");
        ASSERT_NE(p, nullptr);
        // Too many particles are cut to the cap, not refused, so the effect still plays.
        EXPECT_EQ(p->getTotalParticles(), ParticleDescription::kMaxParticlesCap);
        EXPECT_TRUE(log.contains("clamped"));
        runner.advance(0.1);
        EXPECT_LE(p->getParticleCount(), ParticleDescription::kMaxParticlesCap);
    }
    // Three ways to be refused: a description without particles, a file that does not exist, and a
    // file of another kind.
    for (const char* file : {"bad_no_particles.plist", "nowhere.plist", "ui.csb"}) {
        LogCapture log;
        EXPECT_EQ(ParticleSystem::create(file), nullptr) << file;
        EXPECT_FALSE(log.lines().empty()) << file;
    }
    LogCapture log;
    // An empty map has no particle count, so it gives null as a file without particles does.
    EXPECT_EQ(ParticleSystem::createWithDictionary(ValueMap{}), nullptr);
}

TEST_F(ParticleTest, BlendFactorsPastIntSaturate) {
    ValueMap map = PlistReader::readMapFile(std::string(QUENLAR_TEST_DATA) +
                                            "/fuzz-regressions/particle/blend-factors-1e30.plist");
    ParticleDescription d;
    // The read succeeds: a blend factor out of range is limited and does not make the description
    // bad.
    ASSERT_TRUE(d.read(map, "blend-factors-1e30.plist"));
    // Converting a floating-point number beyond int's range is undefined in C++, so the limit has
    // to be applied before the conversion. One factor ends at the top of the range and the other
    // at the bottom.
    EXPECT_EQ(d.blendSource, INT_MAX);
    EXPECT_EQ(d.blendDestination, INT_MIN);
}

}  // namespace
