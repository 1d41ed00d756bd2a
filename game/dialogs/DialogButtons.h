// DialogButtons: what the pause, win, game-over and video dialogs share: buttons, the jelly pop,
// the touch barrier, the ad frame and the play scene they stand on.
#pragma once

#include <functional>

#include "engine/base/Ref.h"

namespace engine {
class Button;
class EventListenerTouchOneByOne;
class Node;
class Sequence;
}  // namespace engine

class PlayDialogHost;

namespace dialogs {

// The named direct child of root as a button that zooms when pressed (-0.1) and calls onClick;
// null (logged) when the layout has no such button.
engine::Button* wireButton(engine::Node* root, const char* name,
                           std::function<void(engine::Ref*)> onClick);

// Shows value ("%d") in the layout's digit label `name`, when it has one.
void setNumber(engine::Node* root, const char* name, int value);

// The jelly pop every dialog button enters with, around the base scale b: wait `delay`, scale
// 0, grow to 0.5 eased, wobble in x and y three times smaller each, settle on b elastically,
// then `done`.
engine::Sequence* jellyPop(float delay, float base, std::function<void()> done);

// A listener on the dialog that claims every touch, so nothing under it reacts. logLine is
// written on each touch begin (null writes nothing).
engine::EventListenerTouchOneByOne* addTouchBarrier(engine::Node* dialog, const char* logLine);
void removeTouchBarrier(engine::EventListenerTouchOneByOne* listener);

// The banner sprite's height: the hidden "adBanner.png" at (w / 2, its height / 2) on the dialog.
float addHiddenBanner(engine::Node* dialog);
// Hides the layout's "adkuang" frame and asks for the native ad over it: its width, its top
// edge in the world less the banner's height, and the banner's height.
void showNativeAdOverFrame(engine::Node* root, float bannerHeight);

// The ad layout is used when the dialog's counter asked for it or the Java side asks for it,
// and only while a native ad can be shown.
bool chooseAdLayout(bool fromCounter);

// The win and loss dialogs share one opening counter ("QuenlarDlgCount"): below `adEvery` it
// counts up and the ad layout is asked for (true); at `adEvery` it restarts and the interstitial
// shows instead (false). `count` gets the value read before the step.
bool stepDialogAdCounter(int adEvery, int* count);

// The play scene the dialog stands on: its parent, or the play layer beside it in the scene.
PlayDialogHost* playHostOf(engine::Node* dialog);

}  // namespace dialogs
