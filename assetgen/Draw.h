// Drawing helpers shared by every painter: colours, paths, glossy fills, outlined text.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

struct Rgb {
    double r, g, b;
};

Rgb hex(unsigned value);
Rgb mix(Rgb a, Rgb b, double t);
inline Rgb lighter(Rgb c, double t) {
    return mix(c, {1, 1, 1}, t);
}
inline Rgb darker(Rgb c, double t) {
    return mix(c, {0, 0, 0}, t);
}
void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);

// The six piece silhouettes plus four spare ones for the unused colour codes.
enum class Shape { Circle, Heart, Leaf, Star, Drop, Diamond, Hexagon, Square, Triangle, Octagon };

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation = 0);
void polygonPath(cairo_t* cr, double cx, double cy, double radius, int sides, double rotation);
// A shape fitting a square of side `size` centred on (cx, cy).
void shapePath(cairo_t* cr, Shape shape, double cx, double cy, double size);

// Fills the current path with a radial gradient of `base` lit from the upper left, strokes a
// dark rim of `rim` width and keeps the path clear afterwards.
void glossyFill(cairo_t* cr, Rgb base, double cx, double cy, double radius, double rim);
// A soft white crescent highlight in the upper part of a box.
void highlight(cairo_t* cr, double cx, double cy, double w, double h, double alpha = 0.75);
// A radial glow of a colour fading to transparent.
void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha = 1.0);

// The game's rounded display face (Quicksand Bold, fonts-quicksand) for every title, button,
// caption and number; the plain face only for the contact sheet's small print.
enum class Face { Display, Plain };
inline constexpr const char* kDisplayFamily = "Quicksand";
// True when fontconfig finds the display face itself, not a stand-in.
bool displayFaceInstalled();

// Text centred on (cx, cy), filled, optionally outlined.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill,
          Rgb outline, double outlineWidth, Face face = Face::Display);
// The width of the text's ink at that font size.
double textWidth(cairo_t* cr, const std::string& s, double size, Face face = Face::Display);

}  // namespace assetgen
