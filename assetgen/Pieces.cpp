// Pieces, number pieces, props, the prop forecast icons and the prop marker.
#include <cmath>

#include "assetgen/Painters.h"
#include "assetgen/Palette.h"

namespace assetgen {

// Draws the board pieces, prop pieces and small icons with cairo and stores them as frames of one
// sprite sheet. The draw functions take a centre and a size and paint into the caller's context,
// so one shape serves several pictures: drawPiece is used at 60 points for a plain piece and at 44
// inside a prop piece. The static helpers build a finished Canvas from them. paintPieces draws on
// each canvas first and then moves it into the AssetSet, after which the local canvas must not be
// used.
static constexpr int kPiece = 64;  // shown at scale 1 in a 60-point cell

// Paints from back to front: shadow, glossy body, highlight, sparkle. The offsets are fractions of
// size, so the look keeps its proportions at any scale. The outline takes 0.92 of size and leaves
// a margin for the shadow: at size 60 the body is 55.2 across and its shadow sits 1.2 right and 3
// down.
void drawPiece(cairo_t* cr, int kind, double cx, double cy, double size) {
    const PieceLook& look = pieceLook(kind);
    cairo_save(cr);
    // soft shadow under the piece
    shapePath(cr, look.shape, cx + size * 0.02, cy + size * 0.05, size * 0.92);
    setColour(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    shapePath(cr, look.shape, cx, cy, size * 0.92);
    glossyFill(cr, look.colour, cx, cy, size * 0.46, size * 0.045);
    highlight(cr, cx - size * 0.06, cy - size * 0.2, size * 0.46, size * 0.26, 0.8);
    // a small sparkle makes it read as glossy at 60 points
    setColour(cr, {1, 1, 1}, 0.95);
    cairo_arc(cr, cx - size * 0.17, cy - size * 0.2, size * 0.05, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Six coloured wedges under one shaded, white-rimmed disc. The radius is 0.44 of size rather than
// half because the rim is centred on the circle: at size 62 the ball has radius 27.3 and the rim
// adds 1.55, which stays inside a 64-point canvas.
void drawRainbowBall(cairo_t* cr, double cx, double cy, double size) {
    double r = size * 0.44;
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
        double a0 = i * M_PI / 3 - M_PI / 2, a1 = a0 + M_PI / 3;
        cairo_move_to(cr, cx, cy);
        // The arc runs a tenth past the radius and the clip trims it, so the colour reaches the
        // edge of the disc without gaps.
        cairo_arc(cr, cx, cy, r * 1.1, a0, a1);
        cairo_close_path(cr);
        setColour(cr, pieceLook(i + 1).colour);
        cairo_fill(cr);
    }
    // The clip has to go before the rim is stroked, or the outer half of the line would be cut
    // off.
    cairo_reset_clip(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.05, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.15);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.3);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this gives up the local one. The path
    // kept by cairo_fill_preserve is still there for the rim.
    cairo_pattern_destroy(p);
    setColour(cr, tone::white);
    cairo_set_line_width(cr, size * 0.05);
    cairo_stroke(cr);
    starPath(cr, cx, cy, r * 0.45, r * 0.2, 4);
    setColour(cr, tone::white, 0.95);
    cairo_fill(cr);
    highlight(cr, cx - r * 0.2, cy - r * 0.5, r * 0.9, r * 0.5, 0.7);
    cairo_restore(cr);
}

// The ring centres lie 0.56 r apart and each ring has radius 0.38 r, so they cross in the middle.
// With half the line width they reach about 0.77 r from the centre and stay inside the ball.
void drawLinkBall(cairo_t* cr, double cx, double cy, double size) {
    double r = size * 0.44;
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    glossyFill(cr, hex(0xF4F4FF), cx, cy, r, size * 0.04);
    // two linked rings in rainbow colours
    for (int ring = 0; ring < 2; ++ring) {
        double ox = ring == 0 ? -r * 0.28 : r * 0.28;
        for (int i = 0; i < 6; ++i) {
            // The extra 0.05 radians, about 3 degrees, make each segment overlap its neighbour, so
            // that no thin seam shows between two colours.
            double a0 = i * M_PI / 3, a1 = a0 + M_PI / 3 + 0.05;
            cairo_new_path(cr);
            cairo_arc(cr, cx + ox, cy, r * 0.38, a0, a1);
            // The second ring is shifted by three colours: for i = 0 the left ring takes kind 1
            // and the right one kind 4, for i = 5 they take 6 and 3.
            setColour(cr, pieceLook(((i + ring * 3) % 6) + 1).colour);
            cairo_set_line_width(cr, size * 0.1);
            cairo_stroke(cr);
        }
    }
    highlight(cr, cx - r * 0.15, cy - r * 0.55, r * 1.0, r * 0.45, 0.8);
    cairo_restore(cr);
}

void drawCat(cairo_t* cr, double cx, double cy, double size) {
    double s = size / 2;
    Rgb fur = hex(0xFFA53A);
    cairo_save(cr);
    // ears
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * s * 0.78, cy - s * 0.95);
        cairo_line_to(cr, cx + side * s * 0.25, cy - s * 0.55);
        cairo_line_to(cr, cx + side * s * 0.85, cy - s * 0.2);
        cairo_close_path(cr);
        glossyFill(cr, fur, cx + side * s * 0.6, cy - s * 0.6, s * 0.4, s * 0.08);
    }
    // Builds the head's ellipse by scaling a circle. The path survives cairo_restore while the
    // scale does not, so the fill below works in unscaled units. The half-height is 0.86 * 0.86,
    // about 0.74 s.
    cairo_save(cr);
    cairo_translate(cr, cx, cy + s * 0.12);
    cairo_scale(cr, 1.0, 0.86);
    cairo_arc(cr, 0, 0, s * 0.86, 0, 2 * M_PI);
    cairo_restore(cr);
    glossyFill(cr, fur, cx, cy, s * 0.86, s * 0.08);
    // eyes, nose, whiskers
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, cx + side * s * 0.32, cy + s * 0.02, s * 0.15, 0, 2 * M_PI);
        setColour(cr, tone::ink);
        cairo_fill(cr);
        // The glint's shift is not multiplied by side: both eyes catch the light from the upper
        // left.
        cairo_arc(cr, cx + side * s * 0.32 - s * 0.05, cy - s * 0.04, s * 0.05, 0, 2 * M_PI);
        setColour(cr, tone::white);
        cairo_fill(cr);
        for (int w = 0; w < 2; ++w) {
            cairo_move_to(cr, cx + side * s * 0.3, cy + s * (0.32 + w * 0.1));
            cairo_line_to(cr, cx + side * s * 0.82, cy + s * (0.25 + w * 0.2));
        }
        setColour(cr, tone::ink, 0.7);
        cairo_set_line_width(cr, s * 0.04);
        cairo_stroke(cr);
    }
    starPath(cr, cx, cy + s * 0.27, s * 0.09, s * 0.07, 3, M_PI);
    setColour(cr, hex(0xE04070));
    cairo_fill(cr);
    highlight(cr, cx, cy - s * 0.35, s * 0.9, s * 0.4, 0.6);
    cairo_restore(cr);
}

void drawMonster(cairo_t* cr, double cx, double cy, double size) {
    double s = size / 2;
    Rgb body = hex(0x7A3CC8);
    cairo_save(cr);
    // spiky blob body
    cairo_new_path(cr);
    // Even steps lie on the outer radius and odd ones on the inner, which gives 12 spikes, 30
    // degrees apart. Step 24 lands on step 0 again, so the count must stay even for the outline to
    // meet itself.
    for (int i = 0; i <= 24; ++i) {
        double a = i * 2 * M_PI / 24;
        double r = s * (i % 2 == 0 ? 0.92 : 0.8);
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a) * 0.95 + s * 0.04;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    glossyFill(cr, body, cx, cy, s * 0.9, s * 0.07);
    // one big eye
    cairo_arc(cr, cx, cy - s * 0.12, s * 0.34, 0, 2 * M_PI);
    setColour(cr, tone::white);
    cairo_fill_preserve(cr);
    setColour(cr, tone::ink);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
    cairo_arc(cr, cx + s * 0.06, cy - s * 0.08, s * 0.16, 0, 2 * M_PI);
    setColour(cr, hex(0x30D050));
    cairo_fill(cr);
    cairo_arc(cr, cx + s * 0.08, cy - s * 0.08, s * 0.08, 0, 2 * M_PI);
    setColour(cr, tone::ink);
    cairo_fill(cr);
    // grin with teeth
    cairo_move_to(cr, cx - s * 0.42, cy + s * 0.34);
    cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.62, cx + s * 0.2, cy + s * 0.62, cx + s * 0.42,
                   cy + s * 0.34);
    cairo_close_path(cr);
    setColour(cr, hex(0x2A0A40));
    cairo_fill(cr);
    for (int t = -1; t <= 1; t += 2) {
        cairo_move_to(cr, cx + t * s * 0.22, cy + s * 0.4);
        cairo_line_to(cr, cx + t * s * 0.14, cy + s * 0.52);
        cairo_line_to(cr, cx + t * s * 0.06, cy + s * 0.42);
        cairo_close_path(cr);
    }
    setColour(cr, tone::white);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The wheels are drawn after the body and overlap it: the body ends 0.40 s below the centre, while
// a wheel's top is at 0.27 s.
void drawCart(cairo_t* cr, double cx, double cy, double size) {
    double s = size / 2;
    cairo_save(cr);
    roundedRect(cr, cx - s * 0.8, cy - s * 0.55, s * 1.6, s * 0.95, s * 0.25);
    glossyFill(cr, hex(0x2FB8FF), cx, cy - s * 0.1, s * 0.9, s * 0.07);
    roundedRect(cr, cx - s * 0.55, cy - s * 0.42, s * 1.1, s * 0.42, s * 0.12);
    setColour(cr, hex(0xDFF6FF));
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, cx + side * s * 0.45, cy + s * 0.52, s * 0.25, 0, 2 * M_PI);
        glossyFill(cr, hex(0x404858), cx + side * s * 0.45, cy + s * 0.52, s * 0.25, s * 0.05);
        cairo_arc(cr, cx + side * s * 0.25, cy - s * 0.22, s * 0.08, 0, 2 * M_PI);
        setColour(cr, tone::ink);
        cairo_fill(cr);
    }
    highlight(cr, cx - s * 0.2, cy - s * 0.48, s * 1.0, s * 0.2, 0.6);
    cairo_restore(cr);
}

// t is the shaft's thickness and sets the heads too: each is 1.6 t long and 2.6 t wide. With
// length 34 and t 5 the heads are 8 by 13 and 18 points of shaft remain. The length must exceed
// 3.2 t or the heads would cross. Colour, line width and join stay set on the context afterwards.
void drawDoubleArrow(cairo_t* cr, double cx, double cy, double length, double t, Rgb fill) {
    double h = length / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - h, cy);
    cairo_line_to(cr, cx - h + t * 1.6, cy - t * 1.3);
    cairo_line_to(cr, cx - h + t * 1.6, cy - t * 0.5);
    cairo_line_to(cr, cx + h - t * 1.6, cy - t * 0.5);
    cairo_line_to(cr, cx + h - t * 1.6, cy - t * 1.3);
    cairo_line_to(cr, cx + h, cy);
    cairo_line_to(cr, cx + h - t * 1.6, cy + t * 1.3);
    cairo_line_to(cr, cx + h - t * 1.6, cy + t * 0.5);
    cairo_line_to(cr, cx - h + t * 1.6, cy + t * 0.5);
    cairo_line_to(cr, cx - h + t * 1.6, cy + t * 1.3);
    cairo_close_path(cr);
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, darker(fill, 0.6));
    cairo_set_line_width(cr, t * 0.3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The inner radius is 0.48 of the outer one. Code that draws an empty star with starPath has to
// use the same ratio if a lit star is to cover it.
void drawStar(cairo_t* cr, double cx, double cy, double radius, Rgb colour) {
    starPath(cr, cx, cy, radius, radius * 0.48, 5);
    glossyFill(cr, colour, cx, cy, radius, radius * 0.09);
    highlight(cr, cx, cy - radius * 0.35, radius * 0.8, radius * 0.35, 0.6);
}

static Canvas numberPiece(int kind) {
    Canvas c(kPiece, kPiece);
    drawPiece(c.cr(), kind, 32, 32, 60);
    // the plate the number label sits on (label centre 3 points above the middle)
    cairo_t* cr = c.cr();
    cairo_arc(cr, 32, 29, 14, 0, 2 * M_PI);
    setColour(cr, tone::white, 0.92);
    cairo_fill_preserve(cr);
    setColour(cr, darker(pieceLook(kind).colour, 0.4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c;
}

static Canvas areaRecolourPiece(int kind) {
    Canvas c(kPiece, kPiece);
    cairo_t* cr = c.cr();
    Rgb col = pieceLook(kind).colour;
    // eight rays: this prop paints its eight neighbours
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        cairo_save(cr);
        cairo_translate(cr, 32, 32);
        cairo_rotate(cr, a);
        // One ray along the x axis; the rotation turns it by 45 degrees per step. Its base, 18
        // from the centre, goes under the piece drawn later, whose outline is about 20 in
        // half-width.
        cairo_move_to(cr, 18, -5);
        cairo_line_to(cr, 31, 0);
        cairo_line_to(cr, 18, 5);
        cairo_close_path(cr);
        setColour(cr, lighter(col, 0.2));
        cairo_fill_preserve(cr);
        setColour(cr, tone::white);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    drawPiece(cr, kind, 32, 32, 44);
    starPath(cr, 32, 33, 7, 3, 4);
    setColour(cr, tone::white);
    cairo_fill(cr);
    return c;
}

// prop runs from 1 to 6, and the cases must agree with the icons and roles tables in paintPieces.
// Another value would give the bare gold badge. The arrows and balls are drawn at 34 so that they
// fit the disc of radius 19.
static Canvas forecastIcon(int prop) {
    Canvas c(56, 56);
    cairo_t* cr = c.cr();
    glow(cr, 28, 28, 28, tone::gold, 0.9);
    cairo_arc(cr, 28, 28, 19, 0, 2 * M_PI);
    glossyFill(cr, hex(0xFFF1B0), 28, 28, 19, 2);
    switch (prop) {
        case 1:
            drawDoubleArrow(cr, 28, 28, 34, 5, tone::red);
            break;
        case 2:
            cairo_save(cr);
            cairo_translate(cr, 28, 28);
            cairo_rotate(cr, M_PI / 2);
            drawDoubleArrow(cr, 0, 0, 34, 5, tone::red);
            cairo_restore(cr);
            break;
        case 3:
            starPath(cr, 28, 28, 16, 8, 8);
            glossyFill(cr, tone::orange, 28, 28, 16, 1.5);
            cairo_arc(cr, 28, 28, 5, 0, 2 * M_PI);
            setColour(cr, tone::white);
            cairo_fill(cr);
            break;
        case 4:
            drawRainbowBall(cr, 28, 28, 34);
            break;
        case 5: {
            Canvas piece = areaRecolourPiece(4);
            cairo_save(cr);
            // Shrinks the 64-point picture to 38, the disc's diameter, with its top left corner at
            // 9, 9. cairo fixes the source to the coordinates in force when it is set, so the move
            // and scale come first.
            cairo_translate(cr, 28 - 19, 28 - 19);
            cairo_scale(cr, 38.0 / 64, 38.0 / 64);
            cairo_set_source_surface(cr, piece.surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            break;
        }
        case 6:
            drawLinkBall(cr, 28, 28, 34);
            break;
    }
    return c;
}

void paintPieces(AssetSet& set) {
    for (int k = 1; k <= 10; ++k) {
        Canvas c(kPiece, kPiece);
        drawPiece(c.cr(), k, 32, 32, 60);
        set.addFrame(kSheetSprite, "fruit" + std::to_string(k) + ".png", std::move(c), 1.0,
                     std::string("piece, ") + pieceLook(k).name + "; also its target icon");
    }
    // Number and recolour pieces exist for kinds 1 to 6, whereas plain pieces run to 10.
    for (int k = 1; k <= 6; ++k) {
        set.addFrame(kSheetSprite, "fruitmove" + std::to_string(k) + ".png", numberPiece(k), 1.0,
                     std::string("number piece, ") + pieceLook(k).name);
        set.addFrame(kSheetSprite, "zhouweibian" + std::to_string(k) + ".png", areaRecolourPiece(k),
                     1.0, std::string("recolour-neighbours prop piece, ") + pieceLook(k).name);
    }
    {
        Canvas c(kPiece, kPiece);
        drawRainbowBall(c.cr(), 32, 32, 62);
        set.addFrame(kSheetSprite, "color.png", std::move(c), 1.0,
                     "same-colour prop piece and its marker");
    }
    {
        Canvas c(kPiece, kPiece);
        drawLinkBall(c.cr(), 32, 32, 62);
        set.addFrame(kSheetSprite, "linkcolor.png", std::move(c), 1.0, "link prop piece");
    }
    {
        Canvas c(kPiece, kPiece);
        drawCart(c.cr(), 32, 32, 58);
        set.addFrame(kSheetSprite, "frommode.png", std::move(c), 1.0, "path mover piece");
    }
    {
        Canvas c(kPiece, kPiece);
        cairo_t* cr = c.cr();
        cairo_arc(cr, 32, 34, 26, 0, 2 * M_PI);
        glossyFill(cr, hex(0xFFE08A), 32, 34, 26, 2.5);
        cairo_arc(cr, 32, 34, 17, 0, 2 * M_PI);
        setColour(cr, tone::red);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_arc(cr, 32, 34, 7, 0, 2 * M_PI);
        setColour(cr, tone::red);
        cairo_fill(cr);
        // a flag planted in the target
        cairo_move_to(cr, 34, 34);
        cairo_line_to(cr, 34, 4);
        setColour(cr, tone::woodDark);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, 35, 4);
        cairo_line_to(cr, 54, 10);
        cairo_line_to(cr, 35, 17);
        cairo_close_path(cr);
        setColour(cr, tone::green);
        cairo_fill(cr);
        set.addFrame(kSheetSprite, "fromtomode.png", std::move(c), 1.0, "path mover destination");
    }
    {
        Canvas c(kPiece, kPiece);
        drawCat(c.cr(), 32, 33, 58);
        set.addFrame(kSheetSprite, "djmao.png", std::move(c), 1.0, "drop item piece");
    }
    {
        Canvas c(kPiece, kPiece);
        cairo_t* cr = c.cr();
        glow(cr, 32, 32, 32, tone::gold, 0.55);
        cairo_arc(cr, 32, 32, 27, 0, 2 * M_PI);
        setColour(cr, tone::gold);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // cairo_stroke cleared the path, so the circle is made again. The white line of 1.5 on the
        // gold one of 4 leaves 1.25 of gold on each side.
        cairo_arc(cr, 32, 32, 27, 0, 2 * M_PI);
        setColour(cr, tone::white, 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        set.addFrame(kSheetSprite, "daojubk.png", std::move(c), 1.0,
                     "prop marker of the chain preview (row, column, area)");
    }
    // Slot 0 is a filler, so the prop number indexes both tables directly: 1 gives dj_heng.png,
    // "row prop" and case 1 of forecastIcon.
    const char* icons[7] = {"",
                            "dj_heng.png",
                            "dj_shu.png",
                            "dj_zhouwei.png",
                            "dj_tongse.png",
                            "dj_zhouweibian.png",
                            "dj_lianjie.png"};
    const char* roles[7] = {"",          "row prop",         "column prop",
                            "area prop", "same-colour prop", "recolour prop",
                            "link prop"};
    for (int p = 1; p <= 6; ++p)
        set.addFrame(kSheetSprite, icons[p], forecastIcon(p), 1.0,
                     std::string("forecast icon at the chain head: ") + roles[p]);
}

}  // namespace assetgen
