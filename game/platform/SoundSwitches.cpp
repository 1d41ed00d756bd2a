// SoundSwitches: the stored switches read and turned into volumes.
#include "game/platform/SoundSwitches.h"

#include "engine/audio/AudioEngine.h"
#include "game/platform/StoredKeys.h"

void applyStoredSoundSwitches() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(StoredKeys::getSoundSwitch() == 1 ? kMusicOnVolume : 0);
    audio->setEffectsVolume(StoredKeys::getMusicSwitch() == 1 ? kEffectsOnVolume : 0);
}
