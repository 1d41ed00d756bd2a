// SdlAudioBackend on SDL's dummy sound device: the mixer really loads and plays the game's .ogg.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestDisplay.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

const std::string kSound = std::string(QUENLAR_RES_DIR) + "/sound/";

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the generated files or a device the test is skipped, not failed. A skip in SetUp
        // also keeps the test body from running, so the tests may use audio_ without a null check.
        if (!std::filesystem::exists(kSound + "bomb.ogg") ||
            !std::filesystem::exists(kSound + "gamemusic.ogg"))
            GTEST_SKIP() << "no generated sounds in " << kSound << " (build the assets target)";
        audio_ = SdlAudioBackend::open();
        if (!audio_) GTEST_SKIP() << "no sound device, not even SDL's dummy one";
    }
    std::unique_ptr<SdlAudioBackend> audio_;
};

TEST_F(SdlAudioBackendTest, VolumesClampToTheMixersRange) {
    // The mixer counts from 0 to 128, so 0.5 gives 64, while 1.5 and -1 are held at the ends.
    const std::pair<float, int> cases[] = {{0, 0}, {0.5f, 64}, {1, 128}, {1.5f, 128}, {-1, 0}};
    for (auto [volume, mixer] : cases) EXPECT_EQ(SdlAudioBackend::mixerVolume(volume), mixer);
}

TEST_F(SdlAudioBackendTest, EffectsPlayOnTheirOwnChannelsAndStopTogether) {
    // Too loud on purpose. If this were not held at 1, the second effect below would come out at
    // 1.5 * 0.5 * 128 = 96 instead of 64.
    audio_->setEffectsVolume(1.5f);
    audio_->preloadEffect("sound/bomb.ogg", kSound + "bomb.ogg");
    // The same name a second time must reuse the cached sound, so the count stays at 1.
    audio_->preloadEffect("sound/bomb.ogg", kSound + "bomb.ogg");
    EXPECT_EQ(audio_->cachedEffectCount(), 1u);
    const int a = audio_->playEffect("sound/bomb.ogg", kSound + "bomb.ogg", 1.5f);
    const int b = audio_->playEffect("sound/bomb.ogg", kSound + "bomb.ogg", 0.5f);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    // A volume of -1 asks SDL_mixer for the current value without changing it.
    EXPECT_EQ(Mix_Volume(a, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(b, -1), 64);
    EXPECT_EQ(audio_->cachedEffectCount(), 1u);
    EXPECT_TRUE(Mix_Playing(a));
    audio_->stopAllEffects();
    // Channel -1 makes Mix_Playing count all the channels that are playing.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioBackendTest, MusicLoopsPausesAndStops) {
    audio_->setMusicVolume(0.25f);
    audio_->playMusic("sound/gamemusic.ogg", kSound + "gamemusic.ogg", true);
    EXPECT_TRUE(audio_->isMusicPlaying());
    // 0.25 * 128 = 32, which shows that a volume set before the music starts still applies to it.
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    audio_->pauseMusic();
    EXPECT_FALSE(audio_->isMusicPlaying());
    audio_->resumeMusic();
    EXPECT_TRUE(audio_->isMusicPlaying());
    audio_->stopMusic();
    EXPECT_FALSE(audio_->isMusicPlaying());
}

TEST_F(SdlAudioBackendTest, MissingFilesAreLoggedOnceAndPlayNothing) {
    LogCapture logs;
    // An empty path gives -1, the same answer as a file that cannot be loaded.
    EXPECT_EQ(audio_->playEffect("x.ogg", "", 1), -1);
    const std::string bad = kSound + "no-such.ogg";
    EXPECT_EQ(audio_->playEffect("no-such.ogg", bad, 1), -1);
    EXPECT_EQ(audio_->playEffect("no-such.ogg", bad, 1), -1);
    audio_->playMusic("none.ogg", bad, true);
    EXPECT_FALSE(audio_->isMusicPlaying());
    int lines = 0;
    // The comparison adds 1 for each line that names the file. Two effects and one piece of music
    // ask for this path, yet only one line may mention it.
    for (const auto& line : logs.lines()) lines += line.find("no-such.ogg") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
