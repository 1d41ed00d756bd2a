// SdlAudioBackend on SDL's dummy sound device: the mixer really loads and plays the game's .ogg.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "TestDisplay.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

// Runs the SDL audio backend on generated .ogg files and checks it from two sides: through
// SDL_mixer's own state, and through the samples SDL's disk device writes out. The fixture opens a
// fresh backend for each of its tests and skips when sounds or a device are absent. The mix test
// at the end stands outside the fixture because it has to choose the driver before opening; it
// plays on every channel, lets the capture grow in real time, then measures it.
const std::string kSound = std::string(QUENLAR_RES_DIR) + "/sound/";

class SdlAudioBackendTest : public ::testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running, so the tests can use audio_ without a
    // null check.
    void SetUp() override {
        if (!std::filesystem::exists(kSound + "bomb.ogg") ||
            !std::filesystem::exists(kSound + "gamemusic.ogg"))
            GTEST_SKIP() << "no generated sounds in " << kSound << " (build the assets target)";
        audio_ = SdlAudioBackend::open();
        if (!audio_) GTEST_SKIP() << "no sound device, not even SDL's dummy one";
    }
    std::unique_ptr<SdlAudioBackend> audio_;
};

TEST_F(SdlAudioBackendTest, VolumesClampToTheMixersRange) {
    // Inside 0..1 the result is volume * 128, so 0.5 gives 64; 1.5 and -1 are pinned to the ends.
    const std::pair<float, int> cases[] = {{0, 0}, {0.5f, 64}, {1, 128}, {1.5f, 128}, {-1, 0}};
    for (auto [volume, mixer] : cases) EXPECT_EQ(SdlAudioBackend::mixerVolume(volume), mixer);
}

TEST_F(SdlAudioBackendTest, EffectsPlayOnTheirOwnChannelsAndStopTogether) {
    audio_->setEffectsVolume(1.5f);
    audio_->preloadEffect("sound/bomb.ogg", kSound + "bomb.ogg");
    audio_->preloadEffect("sound/bomb.ogg", kSound + "bomb.ogg");
    EXPECT_EQ(audio_->cachedEffectCount(), 1u);
    const int a = audio_->playEffect("sound/bomb.ogg", kSound + "bomb.ogg", 1.5f);
    const int b = audio_->playEffect("sound/bomb.ogg", kSound + "bomb.ogg", 0.5f);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(Mix_Volume(a, -1), MIX_MAX_VOLUME);
    // The effects volume of 1.5 must not scale this up: 0.5 * 1.5 would read 96. Passing -1 to
    // Mix_Volume reads the volume without changing it.
    EXPECT_EQ(Mix_Volume(b, -1), 64);
    EXPECT_EQ(audio_->cachedEffectCount(), 1u);
    EXPECT_TRUE(Mix_Playing(a));
    audio_->stopAllEffects();
    // Channel -1 asks for the number of channels playing, so this covers both a and b.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioBackendTest, MusicLoopsPausesAndStops) {
    audio_->setMusicVolume(0.25f);
    audio_->playMusic("sound/gamemusic.ogg", kSound + "gamemusic.ogg", true);
    EXPECT_TRUE(audio_->isMusicPlaying());
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    audio_->pauseMusic();
    // Paused has to count as not playing here, though Mix_PlayingMusic itself still reports paused
    // music as playing.
    EXPECT_FALSE(audio_->isMusicPlaying());
    audio_->resumeMusic();
    EXPECT_TRUE(audio_->isMusicPlaying());
    audio_->stopMusic();
    EXPECT_FALSE(audio_->isMusicPlaying());
}

TEST_F(SdlAudioBackendTest, MissingFilesAreLoggedOnceAndPlayNothing) {
    LogCapture logs;
    EXPECT_EQ(audio_->playEffect("x.ogg", "", 1), -1);
    const std::string bad = kSound + "no-such.ogg";
    EXPECT_EQ(audio_->playEffect("no-such.ogg", bad, 1), -1);
    EXPECT_EQ(audio_->playEffect("no-such.ogg", bad, 1), -1);
    // Third try at the same missing path, now as music under another key; all three together may
    // leave one line naming it.
    audio_->playMusic("none.ogg", bad, true);
    EXPECT_FALSE(audio_->isMusicPlaying());
    int lines = 0;
    for (const auto& line : logs.lines()) lines += line.find("no-such.ogg") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace

namespace {

// Sets an environment variable for the scope, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // An empty optional means the variable was unset, which differs from set but empty.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

// How many samples of a raw capture sit at full scale, and the loudest one (1 is full scale).
std::pair<long, float> fullScaleSamples(const std::string& path, Uint16 format) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    long full = 0;
    float peak = 0;
    const bool f32 = format == AUDIO_F32SYS;
    // A trailing partial sample is left out: 10 bytes of floats give two samples.
    for (std::size_t at = 0; at + (f32 ? 4 : 2) <= bytes.size(); at += f32 ? 4 : 2) {
        float level;
        if (f32) {
            std::memcpy(&level, bytes.data() + at, 4);
            full += std::fabs(level) >= 1;
        } else {
            std::int16_t s;
            std::memcpy(&s, bytes.data() + at, 2);
            level = s / 32768.0f;
            // Tested on the integer because 32767 / 32768 stays just below 1.
            full += s >= 32767 || s <= -32768;
        }
        peak = std::max(peak, std::fabs(level));
    }
    return {full, peak};
}

}  // namespace

// A big prop chain's moment: the loudest effects on every channel at once over the music, as SDL's
// disk device writes what a speaker would get. It comes out lowered, not cut at full scale.
TEST(SdlAudioMix, ManyLoudEffectsAtOnceNeverReachFullScale) {
    const char* loud[] = {"bomb.ogg",        "music_heng.ogg",   "flylizi.ogg",  "timeover3.ogg",
                          "gameover.ogg",    "nikuaiclear.ogg",  "select08.ogg", "fruitclear08.ogg",
                          "props2music.ogg", "progress_star.ogg"};
    for (const char* name : loud)
        if (!std::filesystem::exists(kSound + name))
            GTEST_SKIP() << "no generated sounds in " << kSound << " (build the assets target)";
    const std::string capture = std::string(QUENLAR_BINARY_DIR) + "/test-data/mix-capture-" +
                                std::to_string(::getpid()) + ".raw";
    std::filesystem::create_directories(std::filesystem::path(capture).parent_path());
    Uint16 format = 0;
    {
        // Declared in this inner block so the backend is gone before the capture is read.
        std::unique_ptr<SdlAudioBackend> audio;
        {
            // The variables matter only while the device opens; both are restored before the test
            // goes on.
            ScopedEnv driver("SDL_AUDIODRIVER", "disk");
            ScopedEnv file("SDL_DISKAUDIOFILE", capture);
            audio = SdlAudioBackend::open();
        }
        if (!audio) GTEST_SKIP() << "SDL has no disk sound device here";
        // The raw capture has no header, so the sample format is asked for while the device is
        // open.
        Mix_QuerySpec(nullptr, &format, nullptr);
        audio->setMusicVolume(0.5f);
        audio->setEffectsVolume(1.5f);
        audio->playMusic("sound/gamemusic.ogg", kSound + "gamemusic.ogg", true);
        for (int channel = 0; channel < SdlAudioBackend::kChannels; ++channel) {
            // The names repeat when there are more channels than files: channel 10 plays bomb.ogg
            // again.
            const char* name = loud[channel % std::size(loud)];
            ASSERT_GE(audio->playEffect(name, kSound + name, 1.5f), 0) << name;
        }
        SDL_Delay(600);
    }
    const auto [full, peak] = fullScaleSamples(capture, format);
    // Removed before the checks, so a failed one leaves no file behind.
    std::filesystem::remove(capture);
    // Silence would pass the full-scale check too; an empty capture gives a peak of 0 and fails
    // here.
    EXPECT_GT(peak, 0.3f) << "the capture is nearly silent";
    EXPECT_EQ(full, 0) << "samples at full scale";
}
