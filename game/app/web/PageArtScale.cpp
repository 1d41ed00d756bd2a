// The art set a page of this size draws with, by the game's own rule, for the page to choose
// its download before the game is there: the build compiles this file alone into a small module
// that the page's first script runs (engine/backend/web/shell.html).
#include <algorithm>

#include "engine/backend/web/WebRunner.h"
#include "game/app/AppDelegate.h"
#include "game/platform/ArtSets.h"

// The canvas's size in CSS pixels and the device's pixel ratio, as the launch will see them.
extern "C" int quenlar_page_art_scale(double cssWidth, double cssHeight, double devicePixelRatio) {
    const engine::Size frame(float(std::max(1.0, cssWidth)), float(std::max(1.0, cssHeight)));
    const engine::Size design = AppDelegate::designSizeForFrame(frame);
    // The design area shown all, at the drawing buffer's pixels per CSS pixel.
    const float fit = std::min(frame.width / design.width, frame.height / design.height);
    return artScaleFor(fit * float(engine::WebRunner::bufferPixelRatio(devicePixelRatio)));
}
