// GameVersion: the game's version, written into replays so a report says which build made it.
#pragma once

inline constexpr const char* kGameVersion = "0.4.0";
