// AudioEngine: volumes kept as given, calls reaching the device, swapping devices.
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

// Checks the AudioEngine through its silent device, which notes calls instead of sounding them.
// The engine is one shared instance, so the fixture drops the device before and after a test and
// puts both volumes back to 1; otherwise one test's settings would leak into the next. A null
// device makes the engine fall back to the silent one, which the tests then inspect.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override { audio->setBackend(nullptr); }
    void TearDown() override {
        audio->setBackend(nullptr);
        audio->setEffectsVolume(1);
        audio->setBackgroundMusicVolume(1);
    }
    AudioEngine* audio = AudioEngine::getInstance();
};

TEST_F(AudioEngineTest, SilentDeviceRecordsCalls) {
    SilentAudioBackend* silent = audio->getSilentBackend();
    ASSERT_NE(silent, nullptr);
    // Must be in place before the music call, whose message is checked at the end.
    LogCapture logs;
    audio->preloadEffect("sound/select01.ogg");
    audio->playBackgroundMusic("sound/gamemusic.ogg", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    int a = audio->playEffect("sound/select01.ogg");
    int b = audio->playEffect("sound/effect-button.ogg");
    EXPECT_NE(a, b);
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Stopping doesn't wipe the record: the last music and effect can still be read.
    EXPECT_EQ(silent->lastMusic(), "sound/gamemusic.ogg");
    EXPECT_TRUE(silent->lastMusicLoops());
    EXPECT_EQ(silent->lastEffect(), "sound/effect-button.ogg");
    // The list is exact, so it also shows that asking whether music plays adds no entry.
    EXPECT_EQ(silent->calls(),
              (std::vector<std::string>{
                  "preloadEffect sound/select01.ogg", "playMusic sound/gamemusic.ogg loop",
                  "playEffect sound/select01.ogg", "playEffect sound/effect-button.ogg",
                  "stopAllEffects", "stopMusic"}));
    // The missing file is logged, yet the call still reached the device, as the list above shows.
    EXPECT_TRUE(logs.contains("sound file not found: sound/gamemusic.ogg"));
}

// A long run without a sound device (a playtest of hundreds of plays) must not keep every call.
TEST_F(AudioEngineTest, SilentRecordKeepsTheNewestCallsOnly) {
    SilentAudioBackend* silent = audio->getSilentBackend();
    ASSERT_NE(silent, nullptr);
    // Far past the limit, so the record is trimmed repeatedly, and the extra 7 keeps the count off
    // an exact multiple.
    const int played = int(5 * SilentAudioBackend::kRecordKept + 7);
    auto file = [](int i) {
        std::string name = "e";
        name += std::to_string(i);
        name += ".ogg";
        return name;
    };
    for (int i = 0; i < played; ++i) audio->playEffect(file(i));
    // The range leaves the device free to trim in batches: it may grow to twice kRecordKept but
    // must not drop below it.
    for (const std::vector<std::string>* record : {&silent->effectsPlayed(), &silent->calls()}) {
        ASSERT_GE(record->size(), SilentAudioBackend::kRecordKept);
        EXPECT_LE(record->size(), 2 * SilentAudioBackend::kRecordKept);
    }
    // What is kept is the newest run of calls, in order.
    const std::vector<std::string>& effects = silent->effectsPlayed();
    // With 507 played and 150 kept, the first entry must be e357.ogg and the last e506.ogg.
    for (std::size_t i = 0; i < effects.size(); ++i)
        EXPECT_EQ(effects[i], file(played - int(effects.size()) + int(i)));
    EXPECT_EQ(silent->calls().back(), "playEffect " + file(played - 1));
    EXPECT_EQ(silent->lastEffect(), effects.back());
}

TEST_F(AudioEngineTest, VolumesAreStoredAsGivenAndPassedToANewDevice) {
    // Above 1 on purpose: the engine must not clamp it.
    audio->setEffectsVolume(1.5f);
    audio->setBackgroundMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.5f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio->getSilentBackend()->effectsVolume(), 1.5f);

    // Differs from the silent device in name alone, so the test can tell which one is in use.
    struct Probe : SilentAudioBackend {
        const char* name() const override { return "probe"; }
    };
    audio->setBackend(std::make_unique<Probe>());
    auto* probe = static_cast<Probe*>(audio->getBackend());
    EXPECT_STREQ(probe->name(), "probe");
    // No volume was set since the swap, so these values can only have come from the engine.
    EXPECT_FLOAT_EQ(probe->effectsVolume(), 1.5f);
    EXPECT_FLOAT_EQ(probe->musicVolume(), 0.5f);
    // end() brings back the silent device but keeps the volumes. The device is fetched anew below,
    // as `probe` may no longer be valid.
    audio->end();
    EXPECT_STREQ(audio->getBackend()->name(), "silent");
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.5f);
}

}  // namespace
