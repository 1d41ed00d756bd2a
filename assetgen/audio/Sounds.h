// Synthesises every sound effect and music loop the game plays into <resDir>/sound/*.ogg.
#pragma once

#include <string>

// Writes every file of kSoundFiles under resDir; the same bytes on every run. Prints the
// problem and exits with a failure status if a file cannot be written.
void generateSounds(const std::string& resDir);
