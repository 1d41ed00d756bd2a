// WebAudioBackend: the calls into the page's sound code (WebAudio.js).
#include "engine/backend/web/WebAudioBackend.h"

#include <algorithm>

#include "engine/base/Log.h"

extern "C" {
// Flags cross this C boundary as int, paths as NUL-terminated strings, and every volume has been
// through gain() first.
int quenlar_audio_open(int voices);
void quenlar_audio_preload(const char* path);
void quenlar_audio_play_music(const char* path, int loop);
void quenlar_audio_stop_music();
void quenlar_audio_pause_music(int paused);
int quenlar_audio_music_playing();
void quenlar_audio_music_volume(float gain);
int quenlar_audio_play_effect(const char* path, float gain);
void quenlar_audio_effects_volume(float gain);
void quenlar_audio_stop_effects();
}

namespace engine {

std::unique_ptr<WebAudioBackend> WebAudioBackend::open() {
    if (!quenlar_audio_open(kVoices)) {
        log("WebAudio: the page has no Web Audio; playing silently");
        return nullptr;
    }
    // The constructor is private, which std::make_unique cannot reach, so the object is made with
    // new inside this member.
    return std::unique_ptr<WebAudioBackend>(new WebAudioBackend());
}

float WebAudioBackend::gain(float volume) {
    // Written as a negated test because every comparison with NaN is false: volume <= 0 would let
    // NaN through to std::min, which would return it. So -0.5 gives 0, 0.4 stays 0.4 and 1.7 gives
    // 1.
    if (!(volume > 0)) return 0;  // also NaN
    return std::min(volume, 1.0f);
}

void WebAudioBackend::playMusic(const std::string&, const std::string& fullPath, bool loop) {
    // An empty path is a request for silence: it stops the current music instead of leaving it on.
    if (fullPath.empty()) {
        stopMusic();
        return;
    }
    quenlar_audio_play_music(fullPath.c_str(), loop);
}

void WebAudioBackend::stopMusic() {
    quenlar_audio_stop_music();
}
void WebAudioBackend::pauseMusic() {
    quenlar_audio_pause_music(1);
}
void WebAudioBackend::resumeMusic() {
    quenlar_audio_pause_music(0);
}
bool WebAudioBackend::isMusicPlaying() const {
    return quenlar_audio_music_playing() != 0;
}
void WebAudioBackend::setMusicVolume(float volume) {
    quenlar_audio_music_volume(gain(volume));
}
void WebAudioBackend::preloadMusic(const std::string&, const std::string& fullPath) {
    // Music and effects preload through the same page call, which gets only the path.
    if (!fullPath.empty()) quenlar_audio_preload(fullPath.c_str());
}

void WebAudioBackend::preloadEffect(const std::string&, const std::string& fullPath) {
    if (!fullPath.empty()) quenlar_audio_preload(fullPath.c_str());
}

int WebAudioBackend::playEffect(const std::string&, const std::string& fullPath, float volume) {
    // An empty path answers -1 without reaching the page; otherwise the page's own number is
    // passed back unchanged.
    if (fullPath.empty()) return -1;
    return quenlar_audio_play_effect(fullPath.c_str(), gain(volume));
}

void WebAudioBackend::setEffectsVolume(float volume) {
    quenlar_audio_effects_volume(gain(volume));
}
void WebAudioBackend::stopAllEffects() {
    quenlar_audio_stop_effects();
}

}  // namespace engine
