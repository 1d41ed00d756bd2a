// Board art: cell tiles, the board frame, mover roads, portal gates, lines, obstacles and their
// break animations.
#include <cmath>
#include <cstdio>

#include "assetgen/Painters.h"
#include "assetgen/Palette.h"
#include "game/board/ObstacleKinds.h"

namespace assetgen {

namespace {

// Draws the board's art with Cairo and hands each picture to an AssetSet under the name and
// display scale the game uses. Each painter makes its own Canvas and returns it, so no drawing
// state passes from one picture to the next; paintBoard() at the end calls them all. Strength
// arguments choose colours and extra marks, and frame arguments set the phase of an animation.
// Pieces that must meet on the board, such as rim and road parts, share their measurements, so a
// change to one has to be carried over to the others.
std::string twoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// A 128 px cell tile (shown at 0.47, one 60-point cell).
Canvas cellTile(bool light) {
    Canvas c(128, 128);
    cairo_t* cr = c.cr();
    // The 2 px inset leaves room for the outline, which reaches 1.5 px beyond the path.
    roundedRect(cr, 2, 2, 124, 124, 16);
    setColour(cr, light ? hex(0xE9F2FF) : hex(0xCFDDF6), 0.92);
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xFFFFFF), 0.55);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return c;
}

// Frame pieces are drawn at 0.48: the rim is 34 px, about 16 points, half of it under the
// cell tiles. Edge pieces run the full 60-point cell side, so neighbours join seamlessly.
constexpr int kRim = 34;
// Taken from the rim's 34 px, not added to them: 27 px of fill and 7 px of dark line.
constexpr int kRimEdge = 7;  // dark outer line
constexpr int kFillet = 16;  // radius that rounds an inner corner
const Rgb kRimFill = hex(0xF4B860);
const Rgb kRimLight = hex(0xFFE6B0);
const Rgb kRimDark = hex(0x8A4E1E);

// From top to bottom the fill covers rows 0 to 26 and the dark line rows 27 to 33, with the light
// band on rows 18 to 21. frameOuterCorner() repeats these distances as radii.
Canvas frameEdge() {
    // Bottom edge at rotation 0: the cells lie above (the image's top is the inner side).
    Canvas c(126, kRim);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, 126, kRim - kRimEdge);
    setColour(cr, kRimFill);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, kRim / 2.0 + 1, 126, 4);
    setColour(cr, kRimLight);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, kRim - kRimEdge, 126, kRimEdge);
    setColour(cr, kRimDark);
    cairo_fill(cr);
    return c;
}

Canvas frameOuterCorner() {
    // Bottom-right outer corner at rotation 0, centred on the corner: joins the bottom edge
    // (coming from the left) and the right edge (coming from above) with a rounded outside.
    Canvas c(kRim, kRim);
    cairo_t* cr = c.cr();
    // Cairo's y axis points down, so the angles 0 to 90 degrees sweep the lower right quarter
    // around the image's top left corner.
    auto quarter = [cr](double r) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, r, 0, M_PI / 2);
        cairo_close_path(cr);
    };
    quarter(kRim);
    setColour(cr, kRimDark);
    cairo_fill(cr);
    // The smaller disc covers the dark one up to radius 27 and leaves a 7 px ring that continues
    // the edge's dark line.
    quarter(kRim - kRimEdge);
    setColour(cr, kRimFill);
    cairo_fill(cr);
    cairo_new_path(cr);
    // Radius 20 with a 4 px stroke covers 18 to 22, the same band as the light strip of the edge.
    cairo_arc(cr, 0, 0, kRim / 2.0 + 3, 0, M_PI / 2);
    setColour(cr, kRimLight);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return c;
}

Canvas frameInnerCorner() {
    // Inner corner at rotation 0, centred on the bottom-right corner of an empty cell whose
    // right, lower and lower-right neighbours are on the board. The two rims meet in a sharp
    // notch at the upper left of the rim square; this fills the notch with a rounded fillet.
    const int size = 2 * (kRim / 2 + kFillet);
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // With the sizes above the notch lies at 33 - 17 = 16 and the centre of the rounding at 16 -
    // 16 = 0, the image's own corner.
    double nx = size / 2.0 - kRim / 2.0, ny = nx;  // the notch
    double cx = nx - kFillet, cy = ny - kFillet;   // centre of the rounding
    cairo_new_path(cr);
    // The path runs around the outside of the arc and reaches 7 px past the notch, so the fill
    // hides the sharp crossing of the two dark lines before the curved one is drawn.
    cairo_move_to(cr, nx + kRimEdge, ny + kRimEdge);
    cairo_line_to(cr, nx + kRimEdge, cy);
    cairo_line_to(cr, nx, cy);
    cairo_arc(cr, cx, cy, kFillet, 0, M_PI / 2);
    cairo_line_to(cr, cx, ny + kRimEdge);
    cairo_close_path(cr);
    setColour(cr, kRimFill);
    cairo_fill(cr);
    cairo_new_path(cr);
    // A 7 px stroke centred on radius 19.5 covers 16 to 23, which lines up with the dark lines of
    // both edges at its ends.
    cairo_arc(cr, cx, cy, kFillet + kRimEdge / 2.0, 0, M_PI / 2);
    setColour(cr, kRimDark);
    cairo_set_line_width(cr, kRimEdge);
    cairo_stroke(cr);
    return c;
}

Canvas frameBridge() {
    // Where two on-board cells touch only at a corner: a round joint over the meeting point.
    Canvas c(kRim + 4, kRim + 4);
    cairo_t* cr = c.cr();
    double h = (kRim + 4) / 2.0;
    // Radius 16 plus half of the 5 px outline gives 18.5, just inside the 19 px half size, so the
    // circle is not cut off.
    cairo_arc(cr, h, h, kRim / 2.0 - 1, 0, 2 * M_PI);
    setColour(cr, kRimFill);
    cairo_fill_preserve(cr);
    setColour(cr, kRimDark);
    cairo_set_line_width(cr, kRimEdge - 2);
    cairo_stroke(cr);
    return c;
}

// The conveyor belt: a dark rubber band as wide as most of the cell, so it shows round the
// pieces on it, with metal rails on both sides and slats across. The arrows that say which way
// it runs are sprites of their own (road_arrow.png) that the game moves with the belt.
const Rgb kBelt = hex(0x4A4E5A), kRail = hex(0xB8C0CC);

void beltFill(cairo_t* cr) {
    setColour(cr, kBelt);
    cairo_fill_preserve(cr);
    setColour(cr, darker(kBelt, 0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

Canvas roadStraight() {
    // Runs left to right through the cell (rotation 0).
    Canvas c(128, 128);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, -4, 14, 136, 100);
    beltFill(cr);
    for (int x = 4; x < 128; x += 16) {
        cairo_rectangle(cr, x, 24, 6, 80);
        setColour(cr, lighter(kBelt, 0.12));
        cairo_fill(cr);
    }
    for (double y : {14.0, 114.0}) {
        cairo_rectangle(cr, -4, y - 5, 136, 10);
        setColour(cr, kRail);
        cairo_fill_preserve(cr);
        setColour(cr, darker(kRail, 0.5));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    return c;
}

Canvas roadCorner() {
    // Joins the left edge and the top edge of the cell (rotation 0).
    Canvas c(128, 128);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 114, 0, M_PI / 2);
    cairo_arc_negative(cr, 0, 0, 14, M_PI / 2, 0);
    cairo_close_path(cr);
    beltFill(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = (i + 0.5) * (M_PI / 2) / 8;
        cairo_move_to(cr, 24 * std::cos(a), 24 * std::sin(a));
        cairo_line_to(cr, 104 * std::cos(a), 104 * std::sin(a));
    }
    setColour(cr, lighter(kBelt, 0.12));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (double r : {14.0, 114.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r, 0, M_PI / 2);
        setColour(cr, darker(kRail, 0.5));
        cairo_set_line_width(cr, 12);
        cairo_stroke_preserve(cr);
        setColour(cr, kRail);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
    return c;
}

// The belt's running direction: a yellow chevron pointing along +x.
Canvas roadArrow() {
    Canvas c(28, 28);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 7, 4);
    cairo_line_to(cr, 21, 14);
    cairo_line_to(cr, 7, 24);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, hex(0x3A2A10));
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    setColour(cr, tone::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    return c;
}

// Portal gate: an oval ring with a swirl turning by frame (12 frames, shown at 0.6).
Canvas gateFrame(int frame) {
    Canvas c(100, 44);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, 50, 22);
    // The flattening also applies to the strokes: the ring's outer radius of 44 + 4 = 48 gives an
    // oval 96 px wide and about 38 px high, which fits the canvas.
    cairo_scale(cr, 1.0, 0.4);
    glow(cr, 0, 0, 50, hex(0x9A5CFF), 0.9);
    for (int i = 0; i < 6; ++i) {
        // Each frame turns the swirl by 10 degrees. The six arcs alternate between two colours, so
        // the picture repeats after 120 degrees, and frame 11 leads back to frame 0 without a
        // jump.
        double a = frame * (M_PI / 18) + i * M_PI / 3;
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 36, a, a + 0.6);
        setColour(cr, i % 2 ? hex(0xFFFFFF) : hex(0x5AE0FF), 0.9);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
    cairo_arc(cr, 0, 0, 44, 0, 2 * M_PI);
    setColour(cr, hex(0x5A2AA8));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_restore(cr);
    return c;
}

// A line on a cell edge: vertical, 120 px long (shown at 0.5 over a 60-point edge).
Canvas lineImage(int strength) {
    Canvas c(22, 124);
    cairo_t* cr = c.cr();
    // Values other than 1 and 2 get the grey fill; the rivets below are added for 99 alone.
    Rgb fill = strength == 1 ? hex(0xE0A060) : strength == 2 ? hex(0xA05A2A) : hex(0x6A7080);
    roundedRect(cr, 3, 2, 16, 120, 7);
    glossyFill(cr, fill, 11, 62, 30, 2.5);
    if (strength == 2) {
        for (int y : {30, 62, 94}) {
            cairo_rectangle(cr, 3, y - 3, 16, 6);
            setColour(cr, hex(0x3A2010));
            cairo_fill(cr);
        }
    } else if (strength == 99) {
        for (int y : {14, 38, 62, 86, 110}) {
            cairo_arc(cr, 11, y, 3.2, 0, 2 * M_PI);
            setColour(cr, hex(0xD8DEE8));
            cairo_fill(cr);
        }
    }
    return c;
}

// All measures are fractions of the side s, so the same drawing serves the 60 px ice tile and the
// 122 px link ice.
void iceBody(cairo_t* cr, double x, double y, double s, int strength) {
    roundedRect(cr, x, y, s, s, s * 0.16);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + s, y + s);
    // This is the opacity at the lower right; the upper left gets 0.15 more. Strength 1 runs from
    // 0.6 to 0.45 and strength 2 from 0.85 to 0.7.
    double a = strength == 1 ? 0.45 : 0.7;
    cairo_pattern_add_color_stop_rgba(p, 0, 0.92, 0.99, 1, a + 0.15);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.55, 0.85, 1, a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be dropped while it is still
    // the source.
    cairo_pattern_destroy(p);
    setColour(cr, tone::white, 0.95);
    cairo_set_line_width(cr, s * (strength == 1 ? 0.04 : 0.08));
    cairo_stroke(cr);
    // glints
    cairo_move_to(cr, x + s * 0.15, y + s * 0.35);
    cairo_line_to(cr, x + s * 0.35, y + s * 0.15);
    cairo_move_to(cr, x + s * 0.15, y + s * 0.55);
    cairo_line_to(cr, x + s * 0.55, y + s * 0.15);
    setColour(cr, tone::white, 0.85);
    cairo_set_line_width(cr, s * 0.045);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    if (strength == 2) {
        // frost crystals mark the thick ice
        for (int i = 0; i < 2; ++i) {
            double cx = x + s * (i ? 0.72 : 0.3), cy = y + s * (i ? 0.7 : 0.78);
            // Three lines through one centre, 60 degrees apart, make a star with six arms, each
            // 5.4 px long at s = 60.
            for (int k = 0; k < 3; ++k) {
                double ang = k * M_PI / 3;
                cairo_move_to(cr, cx - std::cos(ang) * s * 0.09, cy - std::sin(ang) * s * 0.09);
                cairo_line_to(cr, cx + std::cos(ang) * s * 0.09, cy + std::sin(ang) * s * 0.09);
            }
            setColour(cr, tone::white, 0.95);
            cairo_set_line_width(cr, s * 0.025);
            cairo_stroke(cr);
        }
    }
}

Canvas iceImage(int strength) {
    Canvas c(64, 64);
    iceBody(c.cr(), 2, 2, 60, strength);
    return c;
}

// Lays links evenly from one point to the other, with half a step free at both ends.
void chain(cairo_t* cr, double x0, double y0, double x1, double y1, double link) {
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    // Links overlap by about a fifth. A diagonal of 161 px with 22 px links gives 161 / 17.6, cut
    // to 9. A distance shorter than one step gives 0, and then the loop that divides by n does not
    // run.
    int n = static_cast<int>(len / (link * 0.8));
    for (int i = 0; i < n; ++i) {
        double t = (i + 0.5) / n;
        cairo_save(cr);
        cairo_translate(cr, x0 + dx * t, y0 + dy * t);
        cairo_rotate(cr, std::atan2(dy, dx) + (i % 2 ? M_PI / 2 * 0.0 : 0));
        // Alternating a wide and a narrow oval makes the links look turned against each other, as
        // in a real chain.
        cairo_scale(cr, 1.0, i % 2 ? 0.35 : 0.7);
        cairo_arc(cr, 0, 0, link * 0.5, 0, 2 * M_PI);
        // The path keeps its flattened shape after the restore, while the strokes below are drawn
        // unscaled and so have an even width.
        cairo_restore(cr);
        setColour(cr, hex(0x606878));
        cairo_set_line_width(cr, link * 0.3);
        // The path is kept so that a narrower light stroke can go on top, leaving dark rims on
        // both sides of the link.
        cairo_stroke_preserve(cr);
        setColour(cr, hex(0xC8D0DC));
        cairo_set_line_width(cr, link * 0.12);
        cairo_stroke(cr);
    }
}

Canvas linkIceImage(int strength) {
    Canvas c(130, 130);
    cairo_t* cr = c.cr();
    iceBody(cr, 4, 4, 122, strength);
    chain(cr, 8, 8, 122, 122, 22);
    if (strength == 2) chain(cr, 122, 8, 8, 122, 22);
    // Drawn last to cover the middle, where the chains of strength 2 cross.
    cairo_arc(cr, 65, 65, 13, 0, 2 * M_PI);
    glossyFill(cr, tone::gold, 65, 65, 13, 3);
    return c;
}

Canvas landImage(int strength) {
    Canvas c(130, 130);
    cairo_t* cr = c.cr();
    Rgb base = strength == 1 ? hex(0x9BE070) : hex(0xC08A50);
    roundedRect(cr, 3, 3, 124, 124, 18);
    glossyFill(cr, base, 65, 65, 90, 4);
    if (strength == 1) {
        for (int i = 0; i < 7; ++i) {
            // The remainders scatter the tufts without a random generator, so each run gives the
            // same picture. For i = 3, x = 20 + 111 % 95 = 36 and y = 22 + 159 % 90 = 91.
            double x = 20 + (i * 37) % 95, y = 22 + (i * 53) % 90;
            cairo_move_to(cr, x, y + 8);
            cairo_line_to(cr, x + 4, y);
            cairo_line_to(cr, x + 8, y + 8);
            setColour(cr, hex(0x4C9A30));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    } else {
        // The inset of 14 px leaves 11 px of the brown base showing as a border around the green.
        roundedRect(cr, 14, 14, 102, 102, 12);
        setColour(cr, hex(0x9BE070), 0.9);
        cairo_fill(cr);
        for (int i = 0; i < 6; ++i) {
            double x = 28 + (i * 41) % 75, y = 30 + (i * 29) % 70;
            cairo_arc(cr, x, y, 6, 0, 2 * M_PI);
            setColour(cr, hex(0x8A5A2A));
            cairo_fill(cr);
        }
    }
    return c;
}

Canvas mudImage(int strength) {
    Canvas c(130, 130);
    cairo_t* cr = c.cr();
    Rgb base = strength == 1 ? hex(0x8A5A32) : hex(0x5A3418);
    cairo_new_path(cr);
    for (int i = 0; i <= 16; ++i) {
        double a = i * 2 * M_PI / 16;
        // Odd points stick out and even ones are pulled in, with each third point pushed 3 px
        // further. The radius is thus 56, 59, 62 or 65, which makes an uneven edge and stays
        // within the 65 px half size.
        double r = 58 + (i % 2 ? 4 : -2) + (i % 3 == 0 ? 3 : 0);
        double x = 65 + r * std::cos(a), y = 65 + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    glossyFill(cr, base, 65, 65, 62, 4);
    // Strength 1 gets three small brown lumps, strength 2 six larger grey ones; fixed remainders
    // place them as in landImage().
    for (int i = 0; i < (strength == 1 ? 3 : 6); ++i) {
        double x = 35 + (i * 31) % 60, y = 40 + (i * 43) % 55;
        cairo_arc(cr, x, y, strength == 1 ? 8 : 11, 0, 2 * M_PI);
        glossyFill(cr, strength == 1 ? hex(0xB07A48) : hex(0x7A7A80), x, y, 11, 2);
    }
    highlight(cr, 55, 30, 60, 20, 0.35);
    return c;
}

Canvas coverImage() {
    Canvas c(130, 130);
    cairo_t* cr = c.cr();
    roundedRect(cr, 4, 4, 122, 122, 14);
    glossyFill(cr, hex(0xD89A50), 65, 65, 90, 4);
    // The three seams divide the 122 px square into four planks of 30 or 31 px. They form one path
    // and are stroked together.
    for (int y : {34, 65, 96}) {
        cairo_move_to(cr, 10, y);
        cairo_line_to(cr, 120, y);
    }
    setColour(cr, hex(0x8A5A2A), 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    text(cr, "?", 65, 66, 64, tone::cream, tone::woodDark, 6);
    return c;
}

// Ice shards flying apart: frame f of 8 (the break).
Canvas shatterFrame(int f) {
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    // Frames count from 1, so t runs from 0 in frame 1 to 1 in frame 8.
    double t = (f - 1) / 7.0;
    for (int i = 0; i < 10; ++i) {
        double a = i * 2 * M_PI / 10 + 0.3;
        double d = 6 + t * 38;
        // The shards fly out from 6 to 44 px, and the squared term adds a fall that starts slowly
        // and reaches 10 px in the last frame.
        double x = 48 + std::cos(a) * d, y = 48 + std::sin(a) * d + t * t * 10;
        double s = 11 * (1 - t * 0.6);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a + t * 4);
        cairo_move_to(cr, -s, -s * 0.4);
        cairo_line_to(cr, s * 0.6, -s * 0.7);
        cairo_line_to(cr, s * 0.3, s * 0.8);
        cairo_close_path(cr);
        cairo_restore(cr);
        // The shards fade to a quarter of their opacity, so they can still be seen in the last
        // frame, while the glow has gone.
        setColour(cr, hex(0xA8E4FF), 1 - t * 0.75);
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x2F8FD0), 1 - t * 0.75);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    glow(cr, 48, 48, 20 + t * 26, tone::white, 0.8 * (1 - t));
    return c;
}

// Cracks spreading over a block: frame f of 9 (a crack, the block stays).
Canvas crackFrame(int f) {
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    double t = (f - 1) / 8.0;
    glow(cr, 48, 48, 44, tone::white, 0.6 * (1 - t));
    // The cracks start at 0.3 of their length and are full-grown at t = 0.5, which is frame 5;
    // later frames just fade them.
    double grow = std::fmin(1.0, 0.3 + t * 1.4);
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3 + 0.4;
        cairo_move_to(cr, 48, 48);
        double x = 48, y = 48;
        for (int k = 1; k <= 3; ++k) {
            // Turning by 0.25 radians to one side and then the other gives each crack its zigzag.
            double ang = a + (k % 2 ? 0.25 : -0.25);
            x += std::cos(ang) * 13 * grow;
            y += std::sin(ang) * 13 * grow;
            cairo_line_to(cr, x, y);
        }
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, hex(0x2F8FD0), 1 - t * 0.7);
    cairo_set_line_width(cr, 5);
    // All six cracks are one path, so the half-transparent strokes do not add up where they meet
    // in the centre. The narrow white stroke then leaves a blue rim.
    cairo_stroke_preserve(cr);
    setColour(cr, tone::white, 1 - t * 0.7);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5;
        double d = 10 + t * 30;
        // The sparks move out from 10 to 40 px while shrinking from 3.5 to 0.5 px, and are fully
        // transparent in frame 9.
        cairo_arc(cr, 48 + std::cos(a) * d, 48 + std::sin(a) * d, 3 * (1 - t) + 0.5, 0, 2 * M_PI);
        setColour(cr, hex(0xE0F8FF), 1 - t);
        cairo_fill(cr);
    }
    return c;
}

}  // namespace

void paintBoard(AssetSet& set) {
    set.addFrame(kSheetSprite, "di1.png", cellTile(true), 0.47, "board cell tile (even cells)");
    set.addFrame(kSheetSprite, "di2.png", cellTile(false), 0.47, "board cell tile (odd cells)");
    set.addFrame(kSheetSprite, "b2.png", frameEdge(), 0.48, "board frame edge (bottom at 0 deg)");
    set.addFrame(kSheetSprite, "b1.png", frameOuterCorner(), 0.48,
                 "board frame outer corner (bottom-right at 0 deg)");
    set.addFrame(kSheetSprite, "b3.png", frameInnerCorner(), 0.48,
                 "board frame inner corner (bottom-right of an empty cell at 0 deg)");
    set.addFrame(kSheetSprite, "b2x.png", frameBridge(), 0.48,
                 "board frame joint of two cells touching at a corner");
    set.addFrame(kSheetSprite, "road1.png", roadStraight(), 0.47,
                 "mover road, straight (left to right at 0 deg)");
    set.addFrame(kSheetSprite, "road9.png", roadCorner(), 0.482,
                 "mover road, corner (left and top edges at 0 deg)");
    set.addFrame(kSheetSprite, "road_arrow.png", roadArrow(), 1.0,
                 "conveyor arrow on the edge between two cells (pointing along +x)");
    for (int f = 0; f <= 11; ++f)
        set.addFrame(kSheetSprite, "map_gate" + std::to_string(f) + ".png", gateFrame(f), 0.6,
                     "portal gate, frame " + std::to_string(f) + " of 0..11");
    for (int s : {1, 2, 99})
        set.addFrame(kSheetSprite, "lineshu" + std::to_string(s) + ".png", lineImage(s), 0.5,
                     s == 99 ? "line that never breaks (vertical; turned 90 deg for a row edge)"
                             : "line of strength " + std::to_string(s) +
                                   " (vertical; turned 90 deg for a row edge)");
    // Obstacle frames by strength, named and shown at the scale their kind's row gives.
    auto addObstacle = [&set](FruitType kind, int strength, Canvas c, const std::string& note) {
        set.addFrame(kSheetSprite, obstacleFrame(kind, strength), std::move(c),
                     obstacleKind(kind)->scale, note);
    };
    for (int s = 1; s <= 2; ++s) {
        std::string n = std::to_string(s);
        addObstacle(Ice, s, iceImage(s), "ice, strength " + n);
        addObstacle(LinkIce, s, linkIceImage(s), "link ice, strength " + n);
        addObstacle(Land, s, landImage(s),
                    "land tile, strength " + n + "; also thrown when it breaks (0.45)");
        addObstacle(NiKuai, s, mudImage(s), "mud, strength " + n);
    }
    {
        Canvas c(64, 64);
        drawMonster(c.cr(), 32, 32, 60);
        addObstacle(GuaiWu, 1, std::move(c), "monster");
    }
    addObstacle(HideImg, 1, coverImage(), "hidden-picture cover");

    // Break animations: sheet frames for ice and mud, the same pictures as files for link ice.
    std::vector<int> breakFrames = {1, 3, 4, 5, 6, 7, 8};
    for (int f : breakFrames) {
        std::string name = "bing2_1_" + twoDigits(f) + ".png";
        Canvas c = shatterFrame(f);
        set.addImage(name, Canvas(c), 1.0, "link ice break, frame " + twoDigits(f));
        set.addFrame(kSheetEffect, name, std::move(c), 1.0,
                     "ice and mud break, frame " + twoDigits(f));
    }
    std::vector<int> crackFrames = {1, 3, 4, 5, 6, 7, 8, 9};
    for (int f : crackFrames) {
        std::string name = "bing2_2_" + twoDigits(f) + ".png";
        Canvas c = crackFrame(f);
        set.addImage(name, Canvas(c), 1.0, "link ice crack, frame " + twoDigits(f));
        set.addFrame(kSheetEffect, name, std::move(c), 1.0,
                     "ice and mud crack, frame " + twoDigits(f));
    }
}

}  // namespace assetgen
