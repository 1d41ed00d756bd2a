// The UI kit: panels, ribbons, buttons and captions in one style for every screen and dialog.
#pragma once

#include <functional>
#include <string>

#include "assetgen/Canvas.h"
#include "assetgen/Draw.h"

namespace assetgen {

Canvas panelImage(int w, int h);
Canvas ribbonImage(const std::string& label, int w);
Canvas wideButtonImage(const std::string& label, Rgb colour, int w, int h);
// A round glossy button with an icon drawn by `icon` around the centre (cx, cy, radius).
Canvas roundButtonImage(Rgb colour, int size,
                        const std::function<void(cairo_t*, double, double, double)>& icon);
Canvas captionImage(const std::string& label, int w, int h, double fontSize, Rgb fill, Rgb outline);
// A soft vertical gradient backdrop with bubbles, for the two full-screen backgrounds.
Canvas backdropImage(int w, int h, Rgb top, Rgb bottom, unsigned seed);

// Icons for round buttons.
void iconRestart(cairo_t* cr, double cx, double cy, double r);
void iconGrid(cairo_t* cr, double cx, double cy, double r);
void iconClose(cairo_t* cr, double cx, double cy, double r);
void iconPause(cairo_t* cr, double cx, double cy, double r);
void iconMusic(cairo_t* cr, double cx, double cy, double r, bool on);
void iconSound(cairo_t* cr, double cx, double cy, double r, bool on);
// A pointing hand: the idle hint's switch.
void iconHint(cairo_t* cr, double cx, double cy, double r, bool on);
void iconBack(cairo_t* cr, double cx, double cy, double r);
void iconTrophy(cairo_t* cr, double cx, double cy, double r);
void iconHeart(cairo_t* cr, double cx, double cy, double r);
void iconGift(cairo_t* cr, double cx, double cy, double r);

}  // namespace assetgen
