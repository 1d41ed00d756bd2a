// The two background music loops, rendered so that the last sample runs on into the first.
#pragma once

#include "Synth.h"

namespace synth {

// A stereo loop of whole bars; playing it again from the start continues it seamlessly.
struct MusicLoop {
    Mono left;
    Mono right;
};

MusicLoop menuMusic();
MusicLoop gameMusic();

}  // namespace synth
