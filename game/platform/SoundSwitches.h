// SoundSwitches: the volumes the two stored sound switches stand for.
#pragma once

// What each switch sets when it is on; off is volume 0.
inline constexpr float kMusicOnVolume = 0.5f;
inline constexpr float kEffectsOnVolume = 1.5f;

// Sets the music and effects volumes from the stored switches ("QuenlirSound" for the music,
// "QuenlirMusic" for the effects), as every screen with the switches does when it is built.
void applyStoredSoundSwitches();
