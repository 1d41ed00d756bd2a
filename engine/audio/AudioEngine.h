// AudioEngine: background music and sound effects, played through the current AudioBackend.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend;

class AudioEngine {
public:
    static AudioEngine* getInstance();

    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void preloadBackgroundMusic(const std::string& file);
    // Volumes are kept as given (the game sets effects to 1.5); the device clamps.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    void preloadEffect(const std::string& file);
    // The effect's id, or -1 when it cannot play.
    int playEffect(const std::string& file);
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void stopAllEffects();

    // Replaces the device (null restores the silent one); the new device gets the current
    // volumes.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return backend_.get(); }
    // The recording device when it is the one in use, else null.
    SilentAudioBackend* getSilentBackend() const;
    // Drops the device (the SDL one must close before SDL quits) and goes back to silent.
    void end();

private:
    AudioEngine();
    std::string resolve(const std::string& file) const;

    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1, effectsVolume_ = 1;
};

}  // namespace engine
