// NativeGame: the activity-driven game's one host, ended here when the library unloads.
#pragma once

// Writes the store and frees the running game, if any (the activity's shutdown does the same).
void stopNativeGame();
