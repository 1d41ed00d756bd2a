// JavaCallbacks: what the game does when the Java side reports back (video watched, signed in).
#pragma once

#include <functional>

// Both run on the engine's main thread; the JNI layer hands the Java calls over to it.
class JavaCallbacks {
public:
    // The rewarded video was watched to the end: grants the reward when an offer is open.
    static void videoOK();
    // The player signed in to the ranking service: posts the progress with SetLevelValue.
    static void signInSucceeded();
    // The highest level from 2 to 170 with stored stars, or 1 when none has any.
    static int signInProgress();

    // The open video offer dialog, if any. The dialog installs these (null functions: no
    // offer is ever open).
    struct VideoOffer {
        std::function<bool()> isOpen;
        std::function<void()> playOk;
    };
    static void setVideoOffer(VideoOffer offer);
};
