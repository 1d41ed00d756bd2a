// JavaStoragePath: the external storage path as the app's activity reports it.
#pragma once

#include <string>

// "" (and a logged line) when the activity or its method cannot be found.
std::string javaStoragePath();
