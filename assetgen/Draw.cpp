// Drawing helpers: paths and fills built on Cairo.
#include "assetgen/Draw.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstring>

namespace assetgen {

// Builds Cairo paths for shapes, paints them with gradients and sets outlined text. The path
// builders append one closed subpath to the current path, so a caller can combine several before
// painting. The painting helpers leave the path empty, but they differ in what they expect: the
// glossy fill uses up the caller's path, the highlight and the glow need an empty one because they
// add their own circle to it, and text discards what was there. Cairo's y axis points down, so
// growing angles turn clockwise and -pi/2 is straight up.
Rgb hex(unsigned v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius beyond half the shorter side would make the corner arcs overlap. A 40 x 12 box
    // asked for radius 10 gets 6, which turns its short ends into half circles.
    r = std::fmin(r, std::fmin(w, h) / 2);
    cairo_new_sub_path(cr);
    // The straight edges come from cairo_arc itself, which draws a line from the current point to
    // the start of each arc.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Vertices lie pi / points apart and alternate between the two radii, starting with an
        // outer one at the top. Five points give ten vertices, 36 degrees apart.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, double cx, double cy, double radius, int sides, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        double a = rotation - M_PI / 2 + i * 2 * M_PI / sides;
        double x = cx + radius * std::cos(a), y = cy + radius * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Runs from the bottom tip up the left side to the notch, then down the right. The right-hand
// curves mirror the left ones, so a changed number on one side needs its twin changed on the
// other.
static void heartPath(cairo_t* cr, double cx, double cy, double s) {
    double h = s / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + h * 0.92);
    cairo_curve_to(cr, cx - h * 0.35, cy + h * 0.55, cx - h * 1.02, cy + h * 0.2, cx - h * 0.98,
                   cy - h * 0.3);
    cairo_curve_to(cr, cx - h * 0.95, cy - h * 0.85, cx - h * 0.2, cy - h * 1.0, cx, cy - h * 0.5);
    cairo_curve_to(cr, cx + h * 0.2, cy - h * 1.0, cx + h * 0.95, cy - h * 0.85, cx + h * 0.98,
                   cy - h * 0.3);
    cairo_curve_to(cr, cx + h * 1.02, cy + h * 0.2, cx + h * 0.35, cy + h * 0.55, cx,
                   cy + h * 0.92);
    cairo_close_path(cr);
}

// Two curves between a tip at the lower left and one at the upper right; the second returns to the
// start.
static void leafPath(cairo_t* cr, double cx, double cy, double s) {
    double h = s / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - h * 0.78, cy + h * 0.78);
    cairo_curve_to(cr, cx - h * 1.05, cy - h * 0.3, cx - h * 0.2, cy - h * 0.95, cx + h * 0.9,
                   cy - h * 0.9);
    cairo_curve_to(cr, cx + h * 0.95, cy + h * 0.2, cx + h * 0.3, cy + h * 1.05, cx - h * 0.78,
                   cy + h * 0.78);
    cairo_close_path(cr);
}

static void dropPath(cairo_t* cr, double cx, double cy, double s) {
    double h = s / 2;
    double r = h * 0.66;
    double by = cy + h * 0.3;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - h * 0.98);
    // The last control point sits straight above the arc's start, so the side runs into the round
    // bottom without a kink. The arc from 0 to pi is the lower half, reaching 0.3h + 0.66h = 0.96h
    // below the centre.
    cairo_curve_to(cr, cx + h * 0.25, cy - h * 0.6, cx + r, by - r * 0.75, cx + r, by);
    cairo_arc(cr, cx, by, r, 0, M_PI);
    cairo_curve_to(cr, cx - r, by - r * 0.75, cx - h * 0.25, cy - h * 0.6, cx, cy - h * 0.98);
    cairo_close_path(cr);
}

// The factors below are fractions of h, half the box side, and keep each silhouette slightly
// inside the box or just touching it.
void shapePath(cairo_t* cr, Shape shape, double cx, double cy, double size) {
    double h = size / 2;
    switch (shape) {
        case Shape::Circle:
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, h * 0.88, 0, 2 * M_PI);
            cairo_close_path(cr);
            break;
        case Shape::Heart:
            heartPath(cr, cx, cy + h * 0.04, size);
            break;
        case Shape::Leaf:
            leafPath(cr, cx, cy, size);
            break;
        case Shape::Star:
            starPath(cr, cx, cy + h * 0.06, h * 1.0, h * 0.5, 5);
            break;
        case Shape::Drop:
            dropPath(cr, cx, cy, size);
            break;
        case Shape::Diamond:
            cairo_new_sub_path(cr);
            cairo_move_to(cr, cx, cy - h * 0.98);
            cairo_line_to(cr, cx + h * 0.8, cy);
            cairo_line_to(cr, cx, cy + h * 0.98);
            cairo_line_to(cr, cx - h * 0.8, cy);
            cairo_close_path(cr);
            break;
        case Shape::Hexagon:
            polygonPath(cr, cx, cy, h * 0.92, 6, 0);
            break;
        case Shape::Square:
            roundedRect(cr, cx - h * 0.8, cy - h * 0.8, h * 1.6, h * 1.6, h * 0.3);
            break;
        case Shape::Triangle:
            // A triangle's corners reach a full radius up but only half a radius down, so the
            // centre moves down: the shape spans 0.85h above cy to 0.65h below it.
            polygonPath(cr, cx, cy + h * 0.15, h * 1.0, 3, 0);
            break;
        case Shape::Octagon:
            // An unrotated polygon has a corner at the top; turning by half of the octagon's
            // 45-degree step puts a flat edge there instead.
            polygonPath(cr, cx, cy, h * 0.92, 8, M_PI / 8);
            break;
    }
}

void glossyFill(cairo_t* cr, Rgb base, double cx, double cy, double radius, double rim) {
    // The small inner circle is shifted up and left, which places the light spot there. The radius
    // shapes only the gradient and does not clip: a path reaching beyond it continues in the
    // darkest colour.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4,
                                                     radius * 0.1, cx, cy, radius * 1.15);
    Rgb light = lighter(base, 0.45);
    Rgb dark = darker(base, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    if (rim > 0) {
        setColour(cr, darker(base, 0.55));
        cairo_set_line_width(cr, rim);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    // Both painting calls above preserve the path, the first so that the rim can reuse it. Without
    // this reset the shape would join the next one drawn.
    cairo_new_path(cr);
}

void highlight(cairo_t* cr, double cx, double cy, double w, double h, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Circle and gradient are both defined in this scaled space, so a unit circle becomes a w x h
    // ellipse whose white fades from alpha at its top edge to nothing at its bottom edge.
    cairo_scale(cr, w / 2, h / 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -1, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, alpha * 0.55);
    // Alpha reaches 0 exactly at the radius of the circle filled below, so the glow ends without a
    // visible edge.
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Fontconfig answers with its nearest font when the wanted one is absent, so a match alone proves
// nothing; the family name it returns has to equal the requested one. That string belongs to the
// matched pattern and is compared before the pattern is destroyed.
bool displayFaceInstalled() {
    FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(kDisplayFamily));
    FcPatternAddInteger(want, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result;
    FcPattern* got = FcFontMatch(nullptr, want, &result);
    FcChar8* family = nullptr;
    bool found = got && FcPatternGetString(got, FC_FAMILY, 0, &family) == FcResultMatch &&
                 std::strcmp(reinterpret_cast<const char*>(family), kDisplayFamily) == 0;
    if (got) FcPatternDestroy(got);
    FcPatternDestroy(want);
    return found;
}

static void selectFont(cairo_t* cr, double size, Face face) {
    if (face == Face::Display)
        cairo_select_font_face(cr, kDisplayFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    else
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

// Leaves out side bearings and any outline, and leaves the measured font selected on the context.
double textWidth(cairo_t* cr, const std::string& s, double size, Face face) {
    selectFont(cr, size, face);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.width;
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill,
          Rgb outline, double outlineWidth, Face face) {
    selectFont(cr, size, face);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Centres the ink rather than the advance box, so the bearings are subtracted. Ink 20 x 14
    // with bearings 1 and -14, centred on (50, 50), starts at x = 50 - 10 - 1 = 39 with its
    // baseline at y = 50 - 7 + 14 = 57.
    double x = cx - e.width / 2 - e.x_bearing;
    double y = cy - e.height / 2 - e.y_bearing;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    if (outlineWidth > 0) {
        setColour(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The stroke straddles the glyph edge and the fill then covers its inner half, so about
        // half of outlineWidth stays visible around the letters.
        cairo_stroke_preserve(cr);
    }
    setColour(cr, fill);
    cairo_fill(cr);
}

}  // namespace assetgen
