// ParticleSystem: textures from descriptions, emission over time, position types, radius mode,
// reproducible variance and bad descriptions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "WidgetFixture.h"
#include "engine/base/EffectRandom.h"
#include "engine/base/Log.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/resources/PlistReader.h"

using namespace engine;

namespace {

class ParticleTest : public testutil::WidgetFixture {
protected:
    ParticleSystem* add(const char* file) {
        ParticleSystem* p = ParticleSystem::create(file);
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
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 10);
    runner.advance(0.5);
    EXPECT_EQ(p->getParticleCount(), 5);
    runner.advance(0.3);
    EXPECT_EQ(p->getParticleCount(), 8);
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
    EXPECT_EQ(p->getParticleCount(), 5);  // capped at maxParticles
    runner.advance(0.25);
    EXPECT_FALSE(p->isActive());
    runner.advance(0.5);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, StopAndResetSystem) {
    ParticleSystem* p = add("burst.plist");
    runner.advance(0.5);
    p->stopSystem();
    runner.advance(0.3);
    EXPECT_EQ(p->getParticleCount(), 5);  // the living ones run out their lives
    runner.advance(1.0);
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // no auto-remove asked for
    p->resetSystem();
    runner.advance(0.2);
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
        runner.advance(0.1);
        ASSERT_EQ(p->getParticleCount(), 1);
        p->setPosition(300, 100);
        const auto centres = draw().quadCentres();
        ASSERT_EQ(centres.size(), 1u);
        EXPECT_NEAR(centres[0].x, expectedX, 1e-3) << int(type);
        EXPECT_NEAR(centres[0].y, 100 + 100 * (1.0 / 60), 1e-2) << int(type);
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
    EXPECT_NEAR(centres[0].distance({200, 200}), 50 * (1 - lived), 0.05f);
    const float angle = std::atan2(centres[0].y - 200, centres[0].x - 200);
    EXPECT_NEAR(angle, degreesToRadians(90 * lived) - kPi, 1e-3);
}

TEST_F(ParticleTest, VarianceFollowsTheSeededEffectsGenerator) {
    ValueMap d = description("burst.plist");
    d["angleVariance"] = Value(45.0);
    d["speedVariance"] = Value(50.0);
    d["startParticleSizeVariance"] = Value(4.0);
    auto run = [&](unsigned seed) {
        seedEffectRandom(seed);
        ParticleSystem* p = ParticleSystem::createWithDictionary(d);
        scene->addChild(p);
        runner.advance(0.5);
        const auto centres = draw().quadCentres();
        p->removeFromParent();
        return centres;
    };
    const auto a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), 5u);
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].equals(b[i], 1e-5f)) << i;
    EXPECT_FALSE(a[0].equals(c[0], 1e-3f));
}

TEST_F(ParticleTest, ReplacedTextureOrFrameIsDrawn) {
    ParticleSystem* p = add("burst.plist");
    Texture2D* sheet = TextureCache::getInstance()->addImage("button.png");  // 60 x 30
    runner.advance(0.2);
    struct Case {
        const char* what;
        std::function<void()> replace;
        float uv[4][2];  // bottom-left, bottom-right, top-right, top-left
    };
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
        EXPECT_EQ(frame.calls[0].blend, BlendMode::Additive) << c.what;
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
        EXPECT_EQ(p->getParticleCount(), 5);
        EXPECT_TRUE(draw().calls.empty());
    }
    {
        LogCapture log;
        ParticleSystem* p = add("bad_huge.plist");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getTotalParticles(), ParticleDescription::kMaxParticlesCap);
        EXPECT_TRUE(log.contains("clamped"));
        runner.advance(0.1);
        EXPECT_LE(p->getParticleCount(), ParticleDescription::kMaxParticlesCap);
    }
    for (const char* file : {"bad_no_particles.plist", "nowhere.plist", "ui.csb"}) {
        LogCapture log;
        EXPECT_EQ(ParticleSystem::create(file), nullptr) << file;
        EXPECT_FALSE(log.lines().empty()) << file;
    }
    LogCapture log;
    EXPECT_EQ(ParticleSystem::createWithDictionary(ValueMap{}), nullptr);
}

TEST_F(ParticleTest, BlendFactorsPastIntSaturate) {
    ValueMap map = PlistReader::readMapFile(std::string(QUENLAR_TEST_DATA) +
                                            "/fuzz-regressions/particle/blend-factors-1e30.plist");
    ParticleDescription d;
    ASSERT_TRUE(d.read(map, "blend-factors-1e30.plist"));
    EXPECT_EQ(d.blendSource, INT_MAX);
    EXPECT_EQ(d.blendDestination, INT_MIN);
}

}  // namespace
