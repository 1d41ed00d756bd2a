// SilentAudioBackend: the call record, bounded.
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

// Keeps a bounded log of calls and just enough music state to answer queries. Playback and preload
// methods pass a text line to this helper, which cuts a list of 4096 entries to its newest 2048
// before appending.
void SilentAudioBackend::record(std::vector<std::string>& list, std::string entry) {
    // Dropping the older half at once keeps the cost of a call constant on average.
    if (list.size() >= 2 * kRecordKept) list.erase(list.begin(), list.end() - kRecordKept);
    list.push_back(std::move(entry));
}

void SilentAudioBackend::playMusic(const std::string& file, const std::string&, bool loop) {
    lastMusic_ = file;
    lastMusicLoops_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
    record(calls_, "playMusic " + file + (loop ? " loop" : ""));
}

void SilentAudioBackend::stopMusic() {
    musicPlaying_ = false;
    musicPaused_ = false;
    record(calls_, "stopMusic");
}

void SilentAudioBackend::pauseMusic() {
    // Pausing with nothing playing leaves no flag behind, though the call is still logged.
    if (musicPlaying_) musicPaused_ = true;
    record(calls_, "pauseMusic");
}

void SilentAudioBackend::resumeMusic() {
    musicPaused_ = false;
    record(calls_, "resumeMusic");
}

void SilentAudioBackend::preloadMusic(const std::string& file, const std::string&) {
    record(calls_, "preloadMusic " + file);
}

void SilentAudioBackend::preloadEffect(const std::string& file, const std::string&) {
    preloaded_.insert(file);
    record(calls_, "preloadEffect " + file);
}

int SilentAudioBackend::playEffect(const std::string& file, const std::string&, float) {
    record(effects_, file);
    record(calls_, "playEffect " + file);
    // Ids count up from 1, so a played effect is not mistaken for the -1 of a failed one.
    return nextEffectId_++;
}

void SilentAudioBackend::stopAllEffects() {
    record(calls_, "stopAllEffects");
}

// Forgets the history only: playing and paused flags, volumes and the next effect id carry on.
void SilentAudioBackend::clearRecord() {
    lastMusic_.clear();
    lastMusicLoops_ = false;
    effects_.clear();
    calls_.clear();
    preloaded_.clear();
}

}  // namespace engine
