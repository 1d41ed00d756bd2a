// MenuLife: what moves on the main menu: pieces drifting up behind the logo and the buttons, and
// a sparkle that runs over the play button now and then. Cheap to draw: a dozen sprites.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// The drifting pieces go into `root` behind everything but its background `background`.
void addDriftingPieces(engine::Node* root, engine::Node* background, engine::Size visible);
// A sparkle sweeps across `button` from left to right every few seconds.
void addGlint(engine::Node* button);

inline constexpr int kDriftingPieces = 10;
inline constexpr float kGlintPeriod = 3.2f;
