// SdlAudioBackend: one music stream, a chunk cache by path and a channel per playing effect,
// mixed in floating point and limited on the way out.
#include "engine/backend/sdl/SdlAudioBackend.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Sound libraries probing for a device write their own complaints to stderr (ALSA on a machine
// without a sound card); unless the log is on, they are muted while the device opens.
class QuietStderr {
public:
    QuietStderr() {
        if (isLogEnabled()) return;
        // Flushed first so that text already buffered still reaches the real stderr.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        // Redirects only if the original was saved, since otherwise it could not be restored. The
        // extra descriptor can be closed afterwards because stderr now holds its own copy.
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        // Still -1 when logging was on or dup() failed, in which case nothing was redirected.
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }

private:
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("SdlAudio: no sound device (%s); playing silently", SDL_GetError());
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        log("SdlAudio: no Ogg Vorbis decoder (%s)", Mix_GetError());
    // Float samples do not saturate while the channels are summed (16-bit ones do, at every
    // channel added), so a loud moment reaches the limiter whole and comes out lowered, not cut.
    // SDL converts to what the device plays; only the rate may differ from the one asked for.
    if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        log("SdlAudio: cannot open the sound device (%s); playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    int rate = kRate;
    Mix_QuerySpec(&rate, nullptr, nullptr);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(rate));
    Mix_SetPostMix(&SdlAudioBackend::limitMix, &backend->limiter_);
    return backend;
}

// On the mixer's thread, after music and effects are summed into the device's buffer.
void SdlAudioBackend::limitMix(void* limiter, Uint8* stream, int bytes) {
    static_assert(sizeof(float) == 4);
    auto* samples = reinterpret_cast<float*>(stream);
    static_cast<PeakLimiter*>(limiter)->process(samples, std::size_t(bytes) / (2 * sizeof(float)));
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Maps 0 to 1 onto SDL_mixer's 0 to 128: 0.5 gives 64, and 1.5 is capped at 128.
int SdlAudioBackend::mixerVolume(float volume) {
    if (!(volume > 0)) return 0;  // also NaN
    return int(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudioBackend::logOnce(const std::string& fullPath, const char* what) {
    // insert() reports whether the path is new, so a file that keeps failing is logged once.
    if (failed_.insert(fullPath).second)
        log("SdlAudio: cannot load %s \"%s\": %s", what, fullPath.c_str(), Mix_GetError());
}

void SdlAudioBackend::playMusic(const std::string&, const std::string& fullPath, bool loop) {
    // Done before the path is checked, so asking for a missing file still silences the previous
    // track.
    stopMusic();
    if (fullPath.empty()) return;
    music_ = Mix_LoadMUS(fullPath.c_str());
    if (!music_) {
        logOnce(fullPath, "music");
        return;
    }
    // For SDL_mixer -1 loops without end and 1 plays the track once.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
        log("SdlAudio: cannot play music \"%s\": %s", fullPath.c_str(), Mix_GetError());
}

void SdlAudioBackend::stopMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    // Cleared so that a second stop, or the destructor, does not free the same music again.
    music_ = nullptr;
}

void SdlAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}
void SdlAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}
bool SdlAudioBackend::isMusicPlaying() const {
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}
void SdlAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

// Loads each effect once and keeps it until the destructor; callers borrow the pointer and must
// not free it. A path that failed is remembered and not read from disk again.
Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& fullPath) {
    if (fullPath.empty()) return nullptr;
    auto it = chunks_.find(fullPath);
    if (it != chunks_.end()) return it->second;
    if (failed_.count(fullPath)) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) {
        logOnce(fullPath, "effect");
        return nullptr;
    }
    chunks_.emplace(fullPath, chunk);
    return chunk;
}

void SdlAudioBackend::preloadEffect(const std::string&, const std::string& fullPath) {
    chunkFor(fullPath);
}

int SdlAudioBackend::playEffect(const std::string&, const std::string& fullPath, float volume) {
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (!chunk) return -1;
    // -1 picks the first free channel, and 0 means no extra loops, so the effect plays once.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return -1;  // every channel busy: the effect is dropped
    // A channel keeps its volume from the effect before, so it is set for each play.
    Mix_Volume(channel, mixerVolume(volume));
    return channel;
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = mixerVolume(volume);
    // -1 addresses all channels, so effects already playing change too.
    Mix_Volume(-1, effectsVolume_);
}

void SdlAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
}

}  // namespace engine
