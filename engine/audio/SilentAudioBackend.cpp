// SilentAudioBackend: the call record.
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

// Stands in for a sound device by writing each playback or preload request into a call list and
// keeping the playing and paused flags a real device would have. Starting or stopping music clears
// the paused flag, so a pause never carries over to the next track.
void SilentAudioBackend::playMusic(const std::string& file, const std::string&, bool loop) {
    lastMusic_ = file;
    lastMusicLoops_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
    calls_.push_back("playMusic " + file + (loop ? " loop" : ""));
}

void SilentAudioBackend::stopMusic() {
    musicPlaying_ = false;
    musicPaused_ = false;
    calls_.push_back("stopMusic");
}

void SilentAudioBackend::pauseMusic() {
    // Pausing while nothing plays is recorded but changes no state.
    if (musicPlaying_) musicPaused_ = true;
    calls_.push_back("pauseMusic");
}

void SilentAudioBackend::resumeMusic() {
    musicPaused_ = false;
    calls_.push_back("resumeMusic");
}

void SilentAudioBackend::preloadMusic(const std::string& file, const std::string&) {
    calls_.push_back("preloadMusic " + file);
}

void SilentAudioBackend::preloadEffect(const std::string& file, const std::string&) {
    preloaded_.insert(file);
    calls_.push_back("preloadEffect " + file);
}

int SilentAudioBackend::playEffect(const std::string& file, const std::string&, float) {
    effects_.push_back(file);
    calls_.push_back("playEffect " + file);
    // Ids start at 1 and rise with each effect, so they never collide with the -1 that means
    // failure.
    return nextEffectId_++;
}

void SilentAudioBackend::stopAllEffects() {
    calls_.push_back("stopAllEffects");
}

// Forgets the history only: playing state, volumes and the next effect id carry on.
void SilentAudioBackend::clearRecord() {
    lastMusic_.clear();
    lastMusicLoops_ = false;
    effects_.clear();
    calls_.clear();
    preloaded_.clear();
}

}  // namespace engine
