// SdlAudioBackend: AudioEngine's sound device on SDL2_mixer (Ogg Vorbis music and effects).
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PeakLimiter.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    // Opens the sound device; null (the reason logged) when there is none.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;

    const char* name() const override { return "sdl_mixer"; }

    void playMusic(const std::string& file, const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& file, const std::string& fullPath) override;
    int playEffect(const std::string& file, const std::string& fullPath, float volume) override;
    void setEffectsVolume(float volume) override;
    void stopAllEffects() override;

    // Effects that may sound at once, each on its own mixer channel.
    static constexpr int kChannels = 16;
    static constexpr int kRate = 44100;
    // A volume as the mixer takes it: 0..1 scaled to 0..128, above 1 is full.
    static int mixerVolume(float volume);
    std::size_t cachedEffectCount() const { return chunks_.size(); }

private:
    explicit SdlAudioBackend(int rate) : limiter_(rate) {}
    Mix_Chunk* chunkFor(const std::string& fullPath);
    void logOnce(const std::string& fullPath, const char* what);
    static void limitMix(void* limiter, Uint8* stream, int bytes);

    Mix_Music* music_ = nullptr;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> failed_;
    int effectsVolume_ = MIX_MAX_VOLUME;
    // Keeps the mixed output below full scale (the mixer's thread is its only user).
    PeakLimiter limiter_;
};

}  // namespace engine
