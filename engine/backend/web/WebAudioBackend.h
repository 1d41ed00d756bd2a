// WebAudioBackend: AudioEngine's sound device on the page's Web Audio (Ogg Vorbis decoded by the
// browser, music looped from memory, effects as one-shot sources).
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class WebAudioBackend : public AudioBackend {
public:
    // Null (logged) when the page has no Web Audio. The sound starts with the first touch, click
    // or key: browsers keep a page silent until then.
    static std::unique_ptr<WebAudioBackend> open();

    const char* name() const override { return "webaudio"; }

    void playMusic(const std::string& file, const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    void preloadMusic(const std::string& file, const std::string& fullPath) override;

    void preloadEffect(const std::string& file, const std::string& fullPath) override;
    int playEffect(const std::string& file, const std::string& fullPath, float volume) override;
    void setEffectsVolume(float volume) override;
    void stopAllEffects() override;

    // Effects that may sound at once; one more is dropped, as on the desktop's mixer.
    static constexpr int kVoices = 16;
    // A volume as a gain: 0..1, above 1 is full, NaN is silent.
    static float gain(float volume);

private:
    WebAudioBackend() = default;
};

}  // namespace engine
