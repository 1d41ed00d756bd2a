// TestDisplay: gives the window tests a display: the one in $DISPLAY, else a private Xvfb.
#pragma once

#include <string>

namespace sdltest {

// True when a window can be opened; otherwise skipNote() says why, for GTEST_SKIP.
bool haveDisplay();
const std::string& skipNote();

}  // namespace sdltest

// Skips the calling test with a clear message when no display could be found or started.
#define SDLTEST_REQUIRE_DISPLAY()                                         \
    do {                                                                  \
        if (!sdltest::haveDisplay()) GTEST_SKIP() << sdltest::skipNote(); \
    } while (0)
