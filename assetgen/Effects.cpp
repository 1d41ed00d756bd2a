// Effect art (the "csb_Quenlar_effect" sheet) and the effect node files with their timelines:
// chain segments, selection looks, prop creation and idle overlays, blasts and hint loops.
#include <cmath>

#include "assetgen/NodeJson.h"
#include "assetgen/Painters.h"
#include "assetgen/Palette.h"

namespace assetgen {

namespace {

// Draws the effect pictures and builds the node files that animate them. paintEffects is the way
// in: it adds the pictures to the sheet as named frames, then adds the node files, whose sprites
// refer to those frames by the same file names. A name therefore has to agree in both places. In a
// node builder, the action tag given to a sprite is the number its timeline keys use, so tags and
// keys have to change together. Key times are frame numbers, and looping files end on a look that
// matches their start.
constexpr double kCell = 60.0;
const std::string S = kSheetCsbEffect;

// Three bars are stacked from back to front: the rim spans y 3 to 29, the band 6 to 26 and the
// core 12 to 20. All are centred on y = 16, half the canvas height, so the line stays on the
// chain's axis when segment anchors the sprite at 0.5 vertically.
Canvas segmentImage(int length) {
    // A solid band with a darker rim and a white core, so the chain reads over bright pieces.
    Canvas c(length, 32);
    cairo_t* cr = c.cr();
    roundedRect(cr, 0, 3, length, 26, 13);
    cairo_set_source_rgba(cr, 0.55, 0.25, 0.05, 0.85);
    cairo_fill(cr);
    roundedRect(cr, 2, 6, length - 4, 20, 10);
    // The gradient covers exactly the band's height, 6 to 26, so its palest colour falls on the
    // middle line under the white core.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 6, 0, 26);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.75, 0.15, 1.0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.95, 0.45, 1.0);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.7, 0.1, 1.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    roundedRect(cr, 4, 12, length - 8, 8, 4);
    setColour(cr, tone::white);
    cairo_fill(cr);
    return c;
}

// The glow is laid down first and the white star over it. An inner radius of 0.18h against an
// outer one of 0.95h makes the four points thin.
Canvas sparkle(int size, Rgb colour) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    double h = size / 2.0;
    glow(cr, h, h, h, colour, 0.8);
    starPath(cr, h, h, h * 0.95, h * 0.18, 4);
    setColour(cr, tone::white);
    cairo_fill(cr);
    return c;
}

Canvas selectionGlow(Rgb colour) {
    Canvas c(100, 100);
    cairo_t* cr = c.cr();
    glow(cr, 50, 50, 50, lighter(colour, 0.3), 0.95);
    // The ring covers radii 36 to 40, well inside the glow's 50, so the glow shows on both sides
    // of it.
    cairo_arc(cr, 50, 50, 38, 0, 2 * M_PI);
    setColour(cr, tone::white, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return c;
}

Canvas arrowImage() {
    // Points up; the column prop's idle overlay shows one above and one below the piece.
    Canvas c(36, 30);
    cairo_t* cr = c.cr();
    // The outline stays 2 pixels from the canvas edges because half of the 3-pixel stroke, 1.5,
    // falls outside it. That leaves half a pixel free at the tip, the sides and the foot.
    cairo_move_to(cr, 18, 2);
    cairo_line_to(cr, 34, 20);
    cairo_line_to(cr, 24, 20);
    cairo_line_to(cr, 24, 28);
    cairo_line_to(cr, 12, 28);
    cairo_line_to(cr, 12, 20);
    cairo_line_to(cr, 2, 20);
    cairo_close_path(cr);
    setColour(cr, tone::white);
    // Keeps the outline for the red stroke below, which a plain fill would have cleared.
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xE03020));
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    return c;
}

// Drawing the circle at h - width leaves room for the coloured stroke, which is 1.8 times width.
// For size 96 and width 6 the radius is 42 and the stroke 10.8, so it ends at 47.4, just inside
// the 48 available.
Canvas ringImage(int size, Rgb colour, double width) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    double h = size / 2.0;
    cairo_arc(cr, h, h, h - width, 0, 2 * M_PI);
    setColour(cr, colour, 0.6);
    cairo_set_line_width(cr, width * 1.8);
    cairo_stroke(cr);
    // The stroke above emptied the path, so the circle is traced again for the thin white line.
    cairo_arc(cr, h, h, h - width, 0, 2 * M_PI);
    setColour(cr, tone::white);
    cairo_set_line_width(cr, width * 0.6);
    cairo_stroke(cr);
    return c;
}

// Eight orange spikes round a hollow middle, where the piece shows through.
Canvas areaMark() {
    Canvas c(76, 76);
    cairo_t* cr = c.cr();
    starPath(cr, 38, 38, 37, 27, 8);
    glossyFill(cr, hex(0xFF8A1E), 38, 38, 37, 2);
    // CLEAR erases to transparent inside the next fill, whatever its colour. The hole's radius of
    // 24 is less than the star's inner radius of 27, so a band 3 pixels wide still joins the
    // spikes.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, 38, 38, 24, 0, 2 * M_PI);
    cairo_fill(cr);
    // Without going back to OVER, the white stroke below would erase as well.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // A 2-pixel line at radius 25 covers 24 to 26, so it starts right at the edge of the hole.
    cairo_arc(cr, 38, 38, 25, 0, 2 * M_PI);
    setColour(cr, tone::white, 0.85);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c;
}

// The forecast icon's burst in small: orange points, white middle.
Canvas areaBadge() {
    Canvas c(26, 26);
    cairo_t* cr = c.cr();
    // Radius 12 plus half of the 1.2 rim reaches 12.6, which fits the 13 pixels from centre to
    // edge.
    starPath(cr, 13, 13, 12, 6, 8);
    glossyFill(cr, hex(0xFF8A1E), 13, 13, 12, 1.2);
    cairo_arc(cr, 13, 13, 4, 0, 2 * M_PI);
    setColour(cr, tone::white);
    cairo_fill(cr);
    return c;
}

// One sixth of the circle is drawn for each of the piece kinds 1 to 6, then a white line along the
// middle of the band. At size 128 the radius is 54 and the 14-pixel band spans 47 to 61.
Canvas rainbowRing(int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    double h = size / 2.0;
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        // The extra 0.02 radians runs each arc slightly under the next, so no gap shows between
        // two colours.
        cairo_arc(cr, h, h, h - 10, i * M_PI / 3, (i + 1) * M_PI / 3 + 0.02);
        setColour(cr, pieceLook(i + 1).colour);
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
    }
    cairo_arc(cr, h, h, h - 10, 0, 2 * M_PI);
    setColour(cr, tone::white, 0.8);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return c;
}

Canvas beamImage() {
    // Horizontal beam; turned 90 degrees for a column.
    Canvas c(256, 48);
    cairo_t* cr = c.cr();
    // The colour changes only across the beam, so stretching its length does not distort it. Both
    // long edges are fully transparent, which leaves no hard border when lineBlast changes the
    // height.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 48);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.6, 0.2, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 0.75, 0.3, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.65, 1, 0.75, 0.3, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.6, 0.2, 0);
    cairo_rectangle(cr, 0, 0, 256, 48);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return c;
}

Canvas burstImage(int size, Rgb colour) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    double h = size / 2.0;
    // The twelve wedges stand 30 degrees apart, and each is 0.24 radians wide, about 14 degrees,
    // so gaps remain between the rays. They form one path that is filled once below.
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_move_to(cr, h, h);
        cairo_line_to(cr, h + std::cos(a - 0.12) * h, h + std::sin(a - 0.12) * h);
        cairo_line_to(cr, h + std::cos(a + 0.12) * h, h + std::sin(a + 0.12) * h);
        cairo_close_path(cr);
    }
    // The gradient reaches zero opacity at h, where the wedges end, so the rays fade out instead
    // of showing cut ends.
    cairo_pattern_t* p = cairo_pattern_create_radial(h, h, 0, h, h, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.5, colour.r, colour.g, colour.b, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return c;
}

Canvas flashImage() {
    Canvas c(128, 128);
    glow(c.cr(), 64, 64, 64, tone::white, 1.0);
    return c;
}

Canvas hintImage() {
    Canvas c(76, 76);
    cairo_t* cr = c.cr();
    // The box spans 5 to 71, and half of the 9-pixel stroke adds 4.5 on each side, giving 0.5 to
    // 75.5 within the 76-pixel canvas.
    roundedRect(cr, 5, 5, 66, 66, 14);
    setColour(cr, tone::gold, 0.5);
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    setColour(cr, tone::white);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return c;
}

// ---- node files ----

NodeJ effectRoot(const std::string& name) {
    return NodeJ("Node", name);
}

// Builds a line along the positive x axis with a glint running over it. The scale turns image
// pixels into the wanted length: 60 points from 120 pixels is 0.5, and the diagonal's 84.85 from
// 170 is about 0.499. pixels must be the width the image was drawn with, or the line ends short of
// the neighbour or beyond it.
std::string segment(const std::string& image, double length, int pixels) {
    double s = length / pixels;
    NodeJ root = effectRoot("segment");
    // The anchor at the left end puts the start of the line on the node's origin, where the glint
    // starts too.
    root.child(NodeJ::sprite("line", image).anchor(0, 0.5).scale(s).actionTag(1));
    root.child(NodeJ::sprite("glint", "fx_glint.png").scale(0.7).actionTag(2));
    TimelineJ t(40);
    // Opacity is 210 at both frame 0 and frame 40, so the pulse repeats without a jump.
    t.key(1, "opacity", 0, 210).key(1, "opacity", 20, 255).key(1, "opacity", 40, 210);
    t.key(2, "position", 0, Json::array({0, 0})).key(2, "position", 40, Json::array({length, 0}));
    // The glint fades out over the last six frames, which hides its return from the far end to the
    // start when the loop begins again.
    t.key(2, "opacity", 0, 255).key(2, "opacity", 34, 255).key(2, "opacity", 40, 0);
    return nodeFile(root, t);
}

// The image name is built from pieceLook(kind).name, the same way paintEffects names the glow
// frames, so a kind needs its frame there.
std::string selection(int kind) {
    NodeJ root = effectRoot("xuanze");
    root.child(NodeJ::sprite("glow", std::string("fx_xuanze_") + pieceLook(kind).name + ".png")
                   .actionTag(1));
    TimelineJ t(20);
    // Grows past full size to 1.15 at frame 10 and settles at 1.0. The glow is fully visible by
    // frame 8, before that peak.
    t.key(1, "scale", 0, Json::array({0.5, 0.5}))
        .key(1, "scale", 10, Json::array({1.15, 1.15}))
        .key(1, "scale", 20, Json::array({1.0, 1.0}));
    t.key(1, "opacity", 0, 0).key(1, "opacity", 8, 255);
    return nodeFile(root, t);
}

// The creation of a row or column prop: light gathers on the piece, two arrows shoot in, and
// frame event 8 says the prop is in place.
std::string lineCreation(bool row) {
    NodeJ root = effectRoot(row ? "hengCreate" : "shuCreate");
    root.child(NodeJ::sprite("flash", "fx_flash.png").scale(0).actionTag(1));
    root.child(NodeJ::sprite("ring", "fx_ring.png").scale(1.6).opacity(0).actionTag(2));
    // The arrow art points up, so a column uses it as it is and a row turns it by 90 degrees. The
    // second arrow is turned by a further 180 so the two face opposite ways.
    double r = row ? 90 : 0;
    root.child(NodeJ::sprite("arrowA", "fx_arrow.png").rotation(r).opacity(0).actionTag(3));
    root.child(NodeJ::sprite("arrowB", "fx_arrow.png").rotation(r + 180).opacity(0).actionTag(4));
    // Puts a distance on the prop's own axis: p(70) is (70, 0) for a row and (0, 70) for a column,
    // so one set of keys serves both.
    auto p = [row](double d) { return row ? Json::array({d, 0}) : Json::array({0, d}); };
    TimelineJ t(30);
    t.key(1, "scale", 0, Json::array({0, 0}))
        .key(1, "scale", 16, Json::array({1.2, 1.2}))
        .key(1, "scale", 30, Json::array({0, 0}));
    // The ring shrinks onto the piece by frame 16 and has faded out two frames later.
    t.key(2, "scale", 0, Json::array({1.6, 1.6})).key(2, "scale", 16, Json::array({0.5, 0.5}));
    t.key(2, "opacity", 0, 0).key(2, "opacity", 8, 255).key(2, "opacity", 18, 0);
    t.key(3, "position", 0, p(70)).key(3, "position", 16, p(22));
    t.key(4, "position", 0, p(-70)).key(4, "position", 16, p(-22));
    for (int a : {3, 4})
        t.key(a, "opacity", 0, 0).key(a, "opacity", 6, 255).key(a, "opacity", 24, 0);
    // Event 8 is set on frame 16, when the arrows arrive and the flash is at its largest. If those
    // keys move, this frame has to move with them, or the prop appears at the wrong moment.
    t.event(16, 8);
    return nodeFile(root, t);
}

// The creation of an area, same-colour, recolour or link prop; frame event 15 says it is in place.
std::string areaCreation() {
    NodeJ root = effectRoot("fanweiCreate");
    root.child(NodeJ::sprite("burst", "fx_burst.png").scale(0).actionTag(1));
    root.child(NodeJ::sprite("ring", "fx_ring.png").scale(1.8).opacity(0).actionTag(2));
    root.child(NodeJ::sprite("flash", "fx_flash.png").scale(0).actionTag(3));
    TimelineJ t(36);
    t.key(1, "scale", 0, Json::array({0, 0}))
        .key(1, "scale", 20, Json::array({0.9, 0.9}))
        .key(1, "scale", 36, Json::array({0.2, 0.2}));
    // Half a turn over the 36 frames, 5 degrees per frame, carries on while the burst grows and
    // shrinks.
    t.key(1, "rotation", 0, 0).key(1, "rotation", 36, 180);
    t.key(2, "scale", 0, Json::array({1.8, 1.8})).key(2, "scale", 20, Json::array({0.6, 0.6}));
    t.key(2, "opacity", 0, 0).key(2, "opacity", 10, 255).key(2, "opacity", 22, 0);
    // The flash waits until frame 14 so that it peaks at frame 20 together with the burst.
    t.key(3, "scale", 14, Json::array({0, 0}))
        .key(3, "scale", 20, Json::array({1.1, 1.1}))
        .key(3, "scale", 32, Json::array({0, 0}));
    // Event 15 falls on that same peak, when the flash and the burst are at their largest over the
    // piece.
    t.event(20, 15);
    return nodeFile(root, t);
}

std::string columnIdle() {
    // Column prop idle look; the row prop shows it turned by 90 degrees.
    NodeJ root = effectRoot("shuIdle");
    root.child(NodeJ::sprite("up", "fx_arrow.png").pos(0, 20).scale(0.7).actionTag(1));
    root.child(
        NodeJ::sprite("down", "fx_arrow.png").pos(0, -20).scale(0.7).rotation(180).actionTag(2));
    TimelineJ t(40);
    // The arrows move apart from 18 to 27 and come back, mirrored above and below the piece.
    // Frames 0 and 40 hold equal values, which keeps the loop smooth.
    t.key(1, "position", 0, Json::array({0, 18}))
        .key(1, "position", 20, Json::array({0, 27}))
        .key(1, "position", 40, Json::array({0, 18}));
    t.key(2, "position", 0, Json::array({0, -18}))
        .key(2, "position", 20, Json::array({0, -27}))
        .key(2, "position", 40, Json::array({0, -18}));
    // Both arrows are dimmest at frame 20, when they are farthest out.
    for (int a : {1, 2})
        t.key(a, "opacity", 0, 255).key(a, "opacity", 20, 150).key(a, "opacity", 40, 255);
    return nodeFile(root, t);
}

// The area prop wears its forecast icon's sign: an orange eight-point burst round the piece,
// turning slowly (an eighth of a turn repeats the shape), with the icon's small badge on top.
std::string areaIdle() {
    NodeJ root = effectRoot("fanweiIdle");
    root.child(NodeJ::sprite("burst", "fx_area_mark.png").actionTag(1));
    // The badge is a child of the root and not of the burst, so it stays upright in its corner
    // while the burst turns.
    root.child(NodeJ::sprite("badge", "fx_area_badge.png").pos(20, 20).actionTag(2));
    TimelineJ t(40);
    t.key(1, "rotation", 0, 0).key(1, "rotation", 40, 45);
    t.key(1, "opacity", 0, 255).key(1, "opacity", 20, 200).key(1, "opacity", 40, 255);
    t.key(2, "scale", 0, Json::array({1, 1}))
        .key(2, "scale", 20, Json::array({1.15, 1.15}))
        .key(2, "scale", 40, Json::array({1, 1}));
    return nodeFile(root, t);
}

// A row and a column differ only in the beam's rotation and share the same scale keys, where the
// first number is the beam's length. At 4.6 the beam is about 1178 long, or 589 to each side of
// its cell. From an end column the far edge of the board is 8.5 cells away, 510 points, so the
// beam still reaches it.
std::string lineBlast(bool row) {
    NodeJ root = effectRoot(row ? "hengBlast" : "shuBlast");
    root.child(
        NodeJ::sprite("beam", "fx_beam.png").rotation(row ? 0 : 90).scale(0, 1).actionTag(1));
    root.child(NodeJ::sprite("flash", "fx_flash.png").scale(0).actionTag(2));
    TimelineJ t(30);
    // 256 px stretched to 4.6 covers the nine columns from any cell
    t.key(1, "scale", 0, Json::array({0.2, 0.6}))
        .key(1, "scale", 12, Json::array({4.6, 1.2}))
        .key(1, "scale", 30, Json::array({4.6, 0.1}));
    // The beam keeps its full length from frame 12 while its height shrinks from 1.2 to 0.1, and
    // it starts to fade at frame 18, so it closes to a thin line as it goes.
    t.key(1, "opacity", 0, 255).key(1, "opacity", 18, 255).key(1, "opacity", 30, 0);
    t.key(2, "scale", 0, Json::array({0.3, 0.3}))
        .key(2, "scale", 8, Json::array({1.3, 1.3}))
        .key(2, "scale", 24, Json::array({0, 0}));
    return nodeFile(root, t);
}

std::string areaBlast() {
    NodeJ root = effectRoot("fanweiBlast");
    root.child(NodeJ::sprite("burst", "fx_burst.png").scale(0.3).actionTag(1));
    root.child(NodeJ::sprite("ring", "fx_ring.png").scale(0.5).actionTag(2));
    TimelineJ t(30);
    // the ring reaches the eight cells around (radius about 1.5 cells)
    t.key(1, "scale", 0, Json::array({0.3, 0.3})).key(1, "scale", 16, Json::array({1.3, 1.3}));
    t.key(1, "opacity", 0, 255).key(1, "opacity", 30, 0);
    t.key(1, "rotation", 0, 0).key(1, "rotation", 30, 60);
    // The ring's line lies 42 pixels from the centre of its image, so scale 2.0 puts it at 84 and
    // the outer edge of its stroke near 95, either side of the 90 points that make 1.5 cells.
    t.key(2, "scale", 0, Json::array({0.5, 0.5})).key(2, "scale", 20, Json::array({2.0, 2.0}));
    t.key(2, "opacity", 0, 255).key(2, "opacity", 30, 0);
    return nodeFile(root, t);
}

// Larger and longer than areaBlast: the 128-pixel ring grows to 2.4, about 307 across, over 30
// frames and then only fades. The flash is gone by frame 26, which leaves the colours to finish
// alone.
std::string colourBlast() {
    NodeJ root = effectRoot("wuxiaoBlast");
    root.child(NodeJ::sprite("burst", "fx_burst_rainbow.png").scale(0.2).actionTag(1));
    root.child(NodeJ::sprite("ring", "fx_ring_rainbow.png").scale(0.3).actionTag(2));
    root.child(NodeJ::sprite("flash", "fx_flash.png").scale(0).actionTag(3));
    TimelineJ t(40);
    t.key(1, "scale", 0, Json::array({0.2, 0.2})).key(1, "scale", 20, Json::array({1.4, 1.4}));
    t.key(1, "rotation", 0, 0).key(1, "rotation", 40, 120);
    // The burst stays fully opaque until frame 28, so its growth, which ends at frame 20, is seen
    // before it fades.
    t.key(1, "opacity", 0, 255).key(1, "opacity", 28, 255).key(1, "opacity", 40, 0);
    t.key(2, "scale", 0, Json::array({0.3, 0.3})).key(2, "scale", 30, Json::array({2.4, 2.4}));
    t.key(2, "opacity", 0, 255).key(2, "opacity", 40, 0);
    t.key(3, "scale", 0, Json::array({0, 0}))
        .key(3, "scale", 10, Json::array({1.4, 1.4}))
        .key(3, "scale", 26, Json::array({0, 0}));
    return nodeFile(root, t);
}

// A short flash with a spinning sparkle. The flash peaks at frame 6 and the sparkle at frame 8, so
// the star stands out as the light behind it starts to shrink.
std::string colourPop() {
    NodeJ root = effectRoot("wuxiaoPop");
    root.child(NodeJ::sprite("flash", "fx_flash.png").scale(0).actionTag(1));
    root.child(NodeJ::sprite("spark", "fx_star4.png").scale(0).actionTag(2));
    TimelineJ t(20);
    t.key(1, "scale", 0, Json::array({0, 0}))
        .key(1, "scale", 6, Json::array({0.7, 0.7}))
        .key(1, "scale", 20, Json::array({0, 0}));
    t.key(2, "scale", 0, Json::array({0, 0}))
        .key(2, "scale", 8, Json::array({1.2, 1.2}))
        .key(2, "scale", 20, Json::array({0.2, 0.2}));
    t.key(2, "rotation", 0, 0).key(2, "rotation", 20, 90);
    return nodeFile(root, t);
}

std::string hintLoop() {
    NodeJ root = effectRoot("tishi");
    root.child(NodeJ::sprite("frame", "fx_hint.png").actionTag(1));
    TimelineJ t(40);
    // Size and opacity rise together to frame 20 and return to their first values at frame 40, so
    // the frame breathes without a jump between loops.
    t.key(1, "scale", 0, Json::array({0.85, 0.85}))
        .key(1, "scale", 20, Json::array({1.0, 1.0}))
        .key(1, "scale", 40, Json::array({0.85, 0.85}));
    t.key(1, "opacity", 0, 140).key(1, "opacity", 20, 255).key(1, "opacity", 40, 140);
    return nodeFile(root, t);
}

}  // namespace

void paintEffects(AssetSet& set) {
    set.addFrame(S, "fx_line.png", segmentImage(120), 0.5, "chain segment art (60 points)");
    // The scale is 84.85 / 170, about 0.499, the same value segment works out for this image. The
    // 170 here, the width drawn and the 170 passed to segment have to stay equal.
    set.addFrame(S, "fx_line_diag.png", segmentImage(170), kCell * std::sqrt(2.0) / 170,
                 "diagonal chain segment art (60 x sqrt 2 points)");
    // 0.7 is also the scale segment gives the glint sprite; the two are written separately.
    set.addFrame(S, "fx_glint.png", sparkle(32, tone::gold), 0.7, "glint running along a segment");
    set.addFrame(S, "fx_star4.png", sparkle(48, tone::white), 1.0, "four-point sparkle");
    // Kinds 1 to 6 each get a glow frame here and a node file in the matching loop below, joined
    // through pieceLook(k).name.
    for (int k = 1; k <= 6; ++k)
        set.addFrame(S, std::string("fx_xuanze_") + pieceLook(k).name + ".png",
                     selectionGlow(pieceLook(k).colour), 1.0,
                     std::string("selection glow, ") + pieceLook(k).name);
    // 0.7 matches the scale of the arrows in columnIdle, while lineCreation sets no scale on its
    // arrows.
    set.addFrame(S, "fx_arrow.png", arrowImage(), 0.7, "row and column prop arrow");
    set.addFrame(S, "fx_ring.png", ringImage(96, tone::gold, 6), 1.0, "blast and creation ring");
    set.addFrame(S, "fx_area_mark.png", areaMark(), 1.0, "area prop: burst round the piece");
    set.addFrame(S, "fx_area_badge.png", areaBadge(), 1.0, "area prop: badge of its forecast icon");
    set.addFrame(S, "fx_ring_rainbow.png", rainbowRing(128), 1.0, "same-colour blast ring");
    set.addFrame(S, "fx_beam.png", beamImage(), 1.0, "row and column blast beam");
    set.addFrame(S, "fx_burst.png", burstImage(160, tone::orange), 1.0, "area blast burst");
    set.addFrame(S, "fx_burst_rainbow.png", burstImage(160, hex(0xFF60C0)), 1.0,
                 "same-colour blast burst");
    set.addFrame(S, "fx_flash.png", flashImage(), 1.0, "white flash");
    set.addFrame(S, "fx_hint.png", hintImage(), 1.0, "hit-piece hint frame");

    // 120 repeats the width given to segmentImage for fx_line.png, and kCell is the distance to a
    // side neighbour.
    set.addText("effect_linxian.csb", "node", segment("fx_line.png", kCell, 120),
                "chain segment to a side neighbour (looping)");
    set.addText("effect_xiexian.csb", "node",
                segment("fx_line_diag.png", kCell * std::sqrt(2.0), 170),
                "chain segment to a diagonal neighbour (looping)");
    for (int k = 1; k <= 6; ++k)
        set.addText(std::string("effect_xuanze_") + pieceLook(k).name + ".csb", "node",
                    selection(k), std::string("selection look, ") + pieceLook(k).name);
    set.addText("effect_hengbaozha_shengcheng.csb", "node", lineCreation(true),
                "row prop creation (frame event 8)");
    set.addText("effect_shubaozha_shengcheng.csb", "node", lineCreation(false),
                "column prop creation (frame event 8)");
    set.addText("effect_fanweibaozha_shengcheng.csb", "node", areaCreation(),
                "area / same-colour / recolour / link prop creation (frame event 15)");
    set.addText("effect_shubaozha_xunhuan_daiji.csb", "node", columnIdle(),
                "row and column prop idle overlay (looping)");
    set.addText("effect_fanweibaozha_xunhuan_daiji.csb", "node", areaIdle(),
                "area prop idle overlay (looping)");
    set.addText("effect_hengbaozha.csb", "node", lineBlast(true), "row blast");
    set.addText("effect_shubaozha.csb", "node", lineBlast(false), "column blast");
    set.addText("effect_fanweibaozha.csb", "node", areaBlast(), "area blast");
    set.addText("effect_wuxiao_baozha01.csb", "node", colourBlast(), "same-colour blast");
    set.addText("effect_wuxiao_baozha02.csb", "node", colourPop(), "same-colour hit on each piece");
    set.addText("effect_teshulianxian_tishi.csb", "node", hintLoop(),
                "hint over a piece a prop will take (looping)");
}

}  // namespace assetgen
