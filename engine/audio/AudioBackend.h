// AudioBackend: the sound device behind AudioEngine (silent for headless runs, SDL on desktop).
#pragma once

#include <string>

namespace engine {

// Each call gets the file as the game named it and its resolved full path ("" when it was not
// found). Volumes arrive as the game set them; a device clamps them to what it can play.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    virtual void playMusic(const std::string& file, const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    // Readies a music file before it is first played; a device that streams music need not.
    virtual void preloadMusic(const std::string& /*file*/, const std::string& /*fullPath*/) {}

    virtual void preloadEffect(const std::string& file, const std::string& fullPath) = 0;
    // An id for the playing effect, or -1 when it cannot play.
    virtual int playEffect(const std::string& file, const std::string& fullPath, float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void stopAllEffects() = 0;
};

}  // namespace engine
