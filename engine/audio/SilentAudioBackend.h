// SilentAudioBackend: plays nothing and remembers the recent calls, for headless runs and tests.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "silent"; }

    void playMusic(const std::string& file, const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    void setMusicVolume(float volume) override { musicVolume_ = volume; }
    void preloadMusic(const std::string& file, const std::string& fullPath) override;

    void preloadEffect(const std::string& file, const std::string& fullPath) override;
    int playEffect(const std::string& file, const std::string& fullPath, float volume) override;
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }
    void stopAllEffects() override;

    // What was asked of the device, file names as the game gave them. The effects and calls
    // records keep the newest kRecordKept entries at least and never more than twice that, so
    // a long run without sound (a playtest, a machine with no device) does not grow with it.
    static constexpr std::size_t kRecordKept = 2048;
    const std::string& lastMusic() const { return lastMusic_; }
    bool lastMusicLoops() const { return lastMusicLoops_; }
    const std::string& lastEffect() const { return effects_.empty() ? none_ : effects_.back(); }
    const std::vector<std::string>& effectsPlayed() const { return effects_; }
    const std::set<std::string>& preloaded() const { return preloaded_; }
    // The calls in order, e.g. "playMusic sound/gamemusic.ogg loop", "playEffect x.ogg",
    // "stopAllEffects".
    const std::vector<std::string>& calls() const { return calls_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    void clearRecord();

private:
    static void record(std::vector<std::string>& list, std::string entry);

    std::string lastMusic_, none_;
    bool lastMusicLoops_ = false, musicPlaying_ = false, musicPaused_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    int nextEffectId_ = 1;
    std::vector<std::string> effects_, calls_;
    std::set<std::string> preloaded_;
};

}  // namespace engine
