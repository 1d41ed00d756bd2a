// Frame-name helpers shared by the board objects: "%d" names and showing a frame by name.
#pragma once

#include <cstdio>
#include <string>

#include "engine/nodes/Sprite.h"

// A frame name with one int filled in, e.g. FrameName("ice%d.png", 2) is "ice2.png".
inline std::string FrameName(const char* format, int value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Shows the loaded sheet frame `name`; an empty name (a kind without an image) changes nothing.
inline void ShowFrame(engine::Sprite* sprite, const std::string& name) {
    if (!name.empty()) sprite->setSpriteFrame(name);
}
