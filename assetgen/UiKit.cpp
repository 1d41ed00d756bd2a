// UI kit drawings.
#include "assetgen/UiKit.h"

#include <cmath>

#include "assetgen/Palette.h"

namespace assetgen {

// Draws the panels, ribbons, buttons, captions and backdrops with cairo, each returned as a new
// Canvas. A raised piece is layered from back to front: a shadow or darker copy a few units lower,
// then the body, then any gloss, then the label or icon. Labels shrink step by step until they fit
// or reach a floor size. The icon functions paint on the caller's context, scaled from a centre
// and a radius, so the round button can take one as a callback. Cairo keeps the source colour and
// line settings between calls, while a plain fill or stroke consumes the path, so the order of
// calls matters.
Canvas panelImage(int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The shadow has the body's size but sits 4 lower. With h = 200 it spans y 8 to 198 and the
    // body 4 to 194, leaving a strip of 4 below the body.
    roundedRect(cr, 4, 8, w - 8, h - 10, 34);
    setColour(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    roundedRect(cr, 4, 4, w - 8, h - 10, 34);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.72);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.98, 0.78, 0.48);
    cairo_set_source(cr, p);
    // Preserving the path lets the stroke below outline the same shape. The line is 6 wide and
    // centred on the edge, so it reaches 3 beyond the body, still 1 inside the canvas at the
    // sides.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, tone::wood);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The inset leaves an even margin of 14 inside the body on all four sides. It has a positive
    // size only when w is above 36 and h above 38.
    roundedRect(cr, 18, 18, w - 36, h - 38, 22);
    setColour(cr, tone::cream, 0.85);
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xE8B878));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return c;
}

Canvas ribbonImage(const std::string& label, int w) {
    int h = 74;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    Rgb red = hex(0xF0503C);
    for (int side = -1; side <= 1; side += 2) {
        // The left tail grows rightwards from x = 4 and the right one leftwards from w - 4,
        // because side flips the sign of each offset. Both tails come before the body, which
        // starts at x = 30 and hides their inner 16 units.
        double x0 = side < 0 ? 4 : w - 4;
        cairo_move_to(cr, x0, 22);
        cairo_line_to(cr, x0 - side * 42, 22);
        cairo_line_to(cr, x0 - side * 42, 66);
        cairo_line_to(cr, x0, 66);
        // This point lies 14 inside the outer edge and halfway between 22 and 66, which cuts the
        // swallowtail notch.
        cairo_line_to(cr, x0 - side * 14, 44);
        cairo_close_path(cr);
        setColour(cr, darker(red, 0.25));
        cairo_fill(cr);
    }
    roundedRect(cr, 30, 6, w - 60, 52, 12);
    glossyFill(cr, red, w / 2.0, 30, w / 2.0, 3);
    highlight(cr, w / 2.0, 18, w - 90, 16, 0.45);
    // The label loses one unit per pass until it fits in w - 90, which is 210 for w = 300. At 14
    // the loop gives up, so a very long label is drawn wider than that.
    double size = 30;
    while (size > 14 && textWidth(cr, label, size) > w - 90) size -= 1;
    text(cr, label, w / 2.0, 32, size, tone::white, darker(red, 0.55), 4);
    return c;
}

Canvas wideButtonImage(const std::string& label, Rgb colour, int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The dark copy ends at h - 2 and the body at h - 7, so a lip of 5 shows below the button.
    roundedRect(cr, 3, 7, w - 6, h - 9, h * 0.4);
    setColour(cr, darker(colour, 0.45));
    cairo_fill(cr);
    roundedRect(cr, 3, 3, w - 6, h - 10, h * 0.4);
    glossyFill(cr, colour, w / 2.0, h / 2.0, w / 2.0, 3);
    highlight(cr, w / 2.0, h * 0.28, w - 40, h * 0.3, 0.55);
    // The start size follows the height and may be fractional, so the last step can land just
    // under the floor: h = 80 starts at 33.6 and can end at 11.6.
    double size = h * 0.42;
    while (size > 12 && textWidth(cr, label, size) > w - 30) size -= 1;
    // The body spans y 3 to h - 7, so its middle is h / 2 - 2, not the middle of the canvas.
    text(cr, label, w / 2.0, h / 2.0 - 2, size, tone::white, darker(colour, 0.55), 4);
    return c;
}

Canvas roundButtonImage(Rgb colour, int size,
                        const std::function<void(cairo_t*, double, double, double)>& icon) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // The margin of 3 makes room for the lower circle: for size 96, r is 45 and that circle ends
    // at 48 + 3 + 45 = 96, exactly on the canvas edge.
    double r = size / 2.0 - 3;
    cairo_arc(cr, size / 2.0, size / 2.0 + 3, r, 0, 2 * M_PI);
    setColour(cr, darker(colour, 0.45));
    cairo_fill(cr);
    cairo_arc(cr, size / 2.0, size / 2.0, r, 0, 2 * M_PI);
    glossyFill(cr, colour, size / 2.0, size / 2.0, r, 3);
    highlight(cr, size / 2.0, size * 0.28, r * 1.2, r * 0.5, 0.5);
    // The icon comes last so that the gloss does not cover it. The callback must not be empty,
    // since calling an empty std::function throws.
    icon(cr, size / 2.0, size / 2.0, r * 0.55);
    return c;
}

Canvas captionImage(const std::string& label, int w, int h, double fontSize, Rgb fill,
                    Rgb outline) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    double size = fontSize;
    while (size > 10 && textWidth(cr, label, size) > w - 8) size -= 1;
    text(cr, label, w / 2.0, h / 2.0, size, fill, outline, 4);
    return c;
}

Canvas backdropImage(int w, int h, Rgb top, Rgb bottom, unsigned seed) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // rolling hills at the bottom
    for (int layer = 0; layer < 2; ++layer) {
        // For h = 1000 the two crest lines lie around y = 800 and 880 and swing by 26 either way.
        // The lower, darker layer is painted second and so stands in front.
        double base = h * (0.8 + layer * 0.08);
        cairo_move_to(cr, 0, h);
        for (int x = 0; x <= w; x += 8)
            cairo_line_to(cr, x, base + std::sin(x * 0.012 + layer * 2 + seed) * 26);
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        setColour(cr, layer ? hex(0x6CCB5A) : hex(0x9BE07A), 0.9);
        cairo_fill(cr);
    }
    // bubbles from a fixed little generator
    unsigned s = seed * 2654435761u + 12345u;
    // Capturing s by reference makes each call advance the same sequence. Unsigned overflow wraps
    // by definition, and the shift drops the low bits, which repeat soonest in this kind of
    // generator. Results run from 0 to 65535.
    auto next = [&s]() {
        s = s * 1103515245u + 12345u;
        return (s >> 8) & 0xffff;
    };
    for (int i = 0; i < 28; ++i) {
        // Each bubble draws x, y, radius and opacity in this order, so an extra draw would change
        // everything after it. For h = 1000, centres stay at y 0 to 779, above the hills' mean
        // line. Both divisors must be at least 1, so w must be positive and h at least 2.
        double x = next() % w, y = next() % static_cast<unsigned>(h * 0.78);
        double r = 6 + next() % 26;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setColour(cr, tone::white, 0.12 + (next() % 10) / 100.0);
        cairo_fill_preserve(cr);
        setColour(cr, tone::white, 0.25);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    return c;
}

// Strokes the path the caller has already built and consumes it. The round caps and joins stay set
// on the context afterwards.
static void iconStroke(cairo_t* cr, double width) {
    setColour(cr, tone::white);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void iconRestart(cairo_t* cr, double cx, double cy, double r) {
    // Without this, cairo would join a leftover current point to the start of the arc with a
    // straight line.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.85, -M_PI * 0.35, M_PI * 1.35);
    iconStroke(cr, r * 0.32);
    // This must equal the arc's start angle, so that the arrowhead sits on that end of the ring.
    // For r = 100 it is centred near (cx + 39, cy - 76).
    double a = -M_PI * 0.35;
    double x = cx + std::cos(a) * r * 0.85, y = cy + std::sin(a) * r * 0.85;
    cairo_move_to(cr, x + r * 0.45, y - r * 0.05);
    cairo_line_to(cr, x - r * 0.15, y - r * 0.5);
    cairo_line_to(cr, x - r * 0.2, y + r * 0.35);
    cairo_close_path(cr);
    setColour(cr, tone::white);
    cairo_fill(cr);
}

void iconGrid(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row, so i = 2 is the lower left
        // square. The squares span -0.95 to -0.1 and 0.1 to 0.95 of r, and one fill paints all
        // four, which relies on roundedRect adding to the path.
        double x = cx + (i % 2 ? 0.1 : -0.95) * r, y = cy + (i / 2 ? 0.1 : -0.95) * r;
        roundedRect(cr, x, y, r * 0.85, r * 0.85, r * 0.2);
    }
    setColour(cr, tone::white);
    cairo_fill(cr);
}

void iconClose(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx - r * 0.7, cy - r * 0.7);
    cairo_line_to(cr, cx + r * 0.7, cy + r * 0.7);
    cairo_move_to(cr, cx + r * 0.7, cy - r * 0.7);
    cairo_line_to(cr, cx - r * 0.7, cy + r * 0.7);
    iconStroke(cr, r * 0.38);
}

void iconPause(cairo_t* cr, double cx, double cy, double r) {
    roundedRect(cr, cx - r * 0.7, cy - r * 0.8, r * 0.5, r * 1.6, r * 0.15);
    roundedRect(cr, cx + r * 0.2, cy - r * 0.8, r * 0.5, r * 1.6, r * 0.15);
    setColour(cr, tone::white);
    cairo_fill(cr);
}

// Drawn after an icon's own shapes so that the red diagonal lies on top.
static void offBar(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx - r, cy - r);
    cairo_line_to(cr, cx + r, cy + r);
    setColour(cr, hex(0xE02020));
    cairo_set_line_width(cr, r * 0.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void iconMusic(cairo_t* cr, double cx, double cy, double r, bool on) {
    cairo_arc(cr, cx - r * 0.45, cy + r * 0.55, r * 0.32, 0, 2 * M_PI);
    // Cairo links this circle to the first with a line. Filling closes the path back along that
    // same line, so it encloses no area; a stroke would show it.
    cairo_arc(cr, cx + r * 0.55, cy + r * 0.35, r * 0.32, 0, 2 * M_PI);
    setColour(cr, tone::white);
    cairo_fill(cr);
    cairo_move_to(cr, cx - r * 0.15, cy + r * 0.55);
    cairo_line_to(cr, cx - r * 0.15, cy - r * 0.75);
    cairo_line_to(cr, cx + r * 0.85, cy - r * 0.95);
    cairo_line_to(cr, cx + r * 0.85, cy + r * 0.35);
    iconStroke(cr, r * 0.2);
    if (!on) offBar(cr, cx, cy, r);
}

void iconSound(cairo_t* cr, double cx, double cy, double r, bool on) {
    cairo_move_to(cr, cx - r * 0.9, cy - r * 0.35);
    cairo_line_to(cr, cx - r * 0.45, cy - r * 0.35);
    cairo_line_to(cr, cx + r * 0.1, cy - r * 0.85);
    cairo_line_to(cr, cx + r * 0.1, cy + r * 0.85);
    cairo_line_to(cr, cx - r * 0.45, cy + r * 0.35);
    cairo_line_to(cr, cx - r * 0.9, cy + r * 0.35);
    cairo_close_path(cr);
    setColour(cr, tone::white);
    cairo_fill(cr);
    if (on) {
        for (int i = 1; i <= 2; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, cx + r * 0.1, cy, r * 0.4 * i, -0.8, 0.8);
            iconStroke(cr, r * 0.16);
        }
    } else {
        offBar(cr, cx, cy, r);
    }
}

void iconHint(cairo_t* cr, double cx, double cy, double r, bool on) {
    // The raised finger, then the fist below it.
    roundedRect(cr, cx - r * 0.22, cy - r * 0.95, r * 0.4, r * 1.0, r * 0.2);
    setColour(cr, tone::white);
    cairo_fill(cr);
    // The fist starts at -0.15 r and the finger ends at 0.05 r, so they overlap and read as one
    // shape. The white source is still set from the fill above.
    roundedRect(cr, cx - r * 0.55, cy - r * 0.15, r * 1.05, r * 0.95, r * 0.3);
    cairo_fill(cr);
    // Two small motion arcs beside the fingertip.
    cairo_new_path(cr);
    cairo_arc(cr, cx - r * 0.02, cy - r * 0.75, r * 0.55, -2.6, -2.0);
    iconStroke(cr, r * 0.12);
    cairo_new_path(cr);
    cairo_arc(cr, cx - r * 0.02, cy - r * 0.75, r * 0.55, -1.15, -0.55);
    iconStroke(cr, r * 0.12);
    if (!on) offBar(cr, cx, cy, r);
}

void iconBack(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx + r * 0.6, cy);
    cairo_line_to(cr, cx - r * 0.6, cy);
    cairo_move_to(cr, cx - r * 0.1, cy - r * 0.55);
    cairo_line_to(cr, cx - r * 0.65, cy);
    cairo_line_to(cr, cx - r * 0.1, cy + r * 0.55);
    iconStroke(cr, r * 0.32);
}

void iconTrophy(cairo_t* cr, double cx, double cy, double r) {
    // The outline runs down the right side and back up the left, mirrored point by point, so
    // points must be changed in pairs to stay symmetrical.
    cairo_move_to(cr, cx - r * 0.7, cy - r * 0.8);
    cairo_line_to(cr, cx + r * 0.7, cy - r * 0.8);
    cairo_curve_to(cr, cx + r * 0.7, cy + r * 0.1, cx + r * 0.3, cy + r * 0.25, cx + r * 0.1,
                   cy + r * 0.3);
    cairo_line_to(cr, cx + r * 0.1, cy + r * 0.6);
    cairo_line_to(cr, cx + r * 0.5, cy + r * 0.85);
    cairo_line_to(cr, cx - r * 0.5, cy + r * 0.85);
    cairo_line_to(cr, cx - r * 0.1, cy + r * 0.6);
    cairo_line_to(cr, cx - r * 0.1, cy + r * 0.3);
    cairo_curve_to(cr, cx - r * 0.3, cy + r * 0.25, cx - r * 0.7, cy + r * 0.1, cx - r * 0.7,
                   cy - r * 0.8);
    cairo_close_path(cr);
    setColour(cr, tone::white);
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        // Each handle is the outward half of a circle: the left one sweeps from pi / 2 to 3 pi /
        // 2, the right one from -pi / 2 to pi / 2.
        cairo_arc(cr, cx + side * r * 0.7, cy - r * 0.45, r * 0.3, side < 0 ? M_PI / 2 : -M_PI / 2,
                  side < 0 ? 3 * M_PI / 2 : M_PI / 2);
        iconStroke(cr, r * 0.14);
    }
}

void iconHeart(cairo_t* cr, double cx, double cy, double r) {
    shapePath(cr, Shape::Heart, cx, cy, r * 1.9);
    setColour(cr, tone::white);
    cairo_fill(cr);
}

void iconGift(cairo_t* cr, double cx, double cy, double r) {
    roundedRect(cr, cx - r * 0.8, cy - r * 0.25, r * 1.6, r * 1.05, r * 0.12);
    roundedRect(cr, cx - r * 0.9, cy - r * 0.6, r * 1.8, r * 0.4, r * 0.1);
    setColour(cr, tone::white);
    cairo_fill(cr);
    // The band runs from the top of the lid at -0.6 r to the bottom of the box at 0.8 r, and must
    // follow the white fill to be seen.
    cairo_rectangle(cr, cx - r * 0.14, cy - r * 0.6, r * 0.28, r * 1.4);
    setColour(cr, tone::red);
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + side * r * 0.3, cy - r * 0.8, r * 0.25, 0, 2 * M_PI);
        setColour(cr, tone::white);
        cairo_set_line_width(cr, r * 0.15);
        cairo_stroke(cr);
    }
}

}  // namespace assetgen
