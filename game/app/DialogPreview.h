// DialogPreview: the desktop's --dialog NAME opens one dialog over the level once play starts.
#pragma once

#include <string>

// The names --dialog takes, as help text.
inline constexpr const char* kDialogPreviewNames = "pause, win, loss or video";

bool isDialogPreviewName(const std::string& name);

// Watches for the first play scene with play started and opens the dialog over it once, so a
// screenshot run can show it. False for a name it does not know.
bool startDialogPreview(const std::string& name);
