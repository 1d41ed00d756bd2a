// AudioEngine: path resolution, stored volumes and forwarding to the device.
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {

// Plays sound for the game through one shared engine that hands each request to the current
// device. File names are resolved to full paths on the way, and the volumes are kept here so that
// they outlast any device. Swapping or ending the device always leaves another in place, which is
// why the forwarding calls need no null check.
AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<SilentAudioBackend>()) {}

// A missing file is logged, yet the empty path still goes to the device, which decides what to do
// with it.
std::string AudioEngine::resolve(const std::string& file) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    if (full.empty()) log("AudioEngine: sound file not found: %s", file.c_str());
    return full;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    backend_->playMusic(file, resolve(file), loop);
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    backend_->preloadMusic(file, resolve(file));
}

void AudioEngine::stopBackgroundMusic() {
    backend_->stopMusic();
}
void AudioEngine::pauseBackgroundMusic() {
    backend_->pauseMusic();
}
void AudioEngine::resumeBackgroundMusic() {
    backend_->resumeMusic();
}
bool AudioEngine::isBackgroundMusicPlaying() const {
    return backend_->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = volume;
    backend_->setMusicVolume(volume);
}

void AudioEngine::preloadEffect(const std::string& file) {
    backend_->preloadEffect(file, resolve(file));
}

// Passes the stored volume along with every effect, so a device can set it on the channel it
// picks.
int AudioEngine::playEffect(const std::string& file) {
    return backend_->playEffect(file, resolve(file), effectsVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    backend_->setEffectsVolume(volume);
}

void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<SilentAudioBackend>();
    // Destroys the old device here, after the new one has been built; both exist for a moment.
    backend_ = std::move(backend);
    // A new device knows nothing of earlier settings: if the game had set effects to 1.5, it is
    // given 1.5 again.
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
    log("AudioEngine: sound device \"%s\"", backend_->name());
}

SilentAudioBackend* AudioEngine::getSilentBackend() const {
    return dynamic_cast<SilentAudioBackend*>(backend_.get());
}

void AudioEngine::end() {
    // Playback is stopped while the old device still exists; the assignment below then destroys
    // it.
    if (backend_) backend_->stopAllEffects();
    if (backend_) backend_->stopMusic();
    backend_ = std::make_unique<SilentAudioBackend>();
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace engine
