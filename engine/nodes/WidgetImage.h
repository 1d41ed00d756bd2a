// WidgetImage: finds the image a widget shows, as a sprite-sheet frame or a plain image file.
#pragma once

#include <string>

#include "engine/resources/SpriteFrame.h"

namespace engine {

// Frame: a frame of the sprite-frame cache, falling back to a file of that name.
// File: only the image file.
enum class ImageSource { Frame, File };

// The frame to show, or null (logged) when the name is empty or nothing of that name loads.
// A frame made for a file is autoreleased; callers retain it.
SpriteFrame* findWidgetImage(const std::string& name, ImageSource source);

}  // namespace engine
