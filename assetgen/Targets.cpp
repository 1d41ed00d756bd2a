// Target icons of the HUD and the target dialog, and the tick of a met target.
#include <cmath>

#include "assetgen/Painters.h"
#include "assetgen/Palette.h"
#include "game/board/ObstacleKinds.h"

namespace assetgen {

namespace {

// The painters below use literal coordinates for a 64 x 64 canvas centred on (32, 32), so a new
// size here also means reworking their numbers.
constexpr int kIcon = 64;  // shown at 0.7 in the HUD and 0.8 in the target dialog

Canvas iconCanvas() {
    return Canvas(kIcon, kIcon);
}

// Draws a picture painted elsewhere at a given size into the icon.
void inset(cairo_t* cr, void (*draw)(cairo_t*, double, double, double), double size) {
    draw(cr, 32, 32, size);
}

// A linked icon is the plain ice block with a chain laid over it from the top left to the bottom
// right corner.
Canvas iceIcon(bool linked) {
    Canvas c = iconCanvas();
    cairo_t* cr = c.cr();
    roundedRect(cr, 6, 6, 52, 52, 9);
    cairo_pattern_t* p = cairo_pattern_create_linear(6, 6, 58, 58);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.9, 0.99, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.5, 0.8, 1);
    cairo_set_source(cr, p);
    // The fill keeps the path so that the white stroke below outlines the same rounded square. The
    // source holds its own reference to the gradient, which is why the pattern can be released
    // right after the fill.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, tone::white);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 14, 26);
    cairo_line_to(cr, 26, 14);
    setColour(cr, tone::white, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (linked) {
        for (int i = 0; i < 4; ++i) {
            // Midpoints of four equal parts: t is 0.125, 0.375, 0.625 and 0.875, which puts the
            // link centres at 14, 26, 38 and 50 on both axes.
            double t = (i + 0.5) / 4;
            cairo_save(cr);
            cairo_translate(cr, 8 + 48 * t, 8 + 48 * t);
            cairo_rotate(cr, M_PI / 4);
            // Even links are ellipses of 8 x 5.6 and odd ones 8 x 2.8, so they look like chain
            // links seen flat and edge-on in turn. The rotation comes before the scale, which
            // keeps the long axis on the diagonal.
            cairo_scale(cr, 1, i % 2 ? 0.35 : 0.7);
            cairo_arc(cr, 0, 0, 8, 0, 2 * M_PI);
            // The path keeps its shape when the transform is restored. Stroking only afterwards
            // gives the line an even width of 4; under the scale it would be squashed along with
            // the circle.
            cairo_restore(cr);
            setColour(cr, hex(0x606878));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
    }
    return c;
}

// `dots` chooses filled dots for the accent marks; otherwise they are open chevrons pointing up.
Canvas tileIcon(Rgb base, Rgb accent, bool dots) {
    Canvas c = iconCanvas();
    cairo_t* cr = c.cr();
    roundedRect(cr, 6, 6, 52, 52, 10);
    glossyFill(cr, base, 32, 32, 38, 2.5);
    for (int i = 0; i < 4; ++i) {
        // Column from the remainder and row from the integer division: i = 2 gives (18, 44), i = 3
        // gives (44, 44).
        double x = 18 + (i % 2) * 26, y = 18 + (i / 2) * 26;
        if (dots) {
            cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
        } else {
            // The path stays open, so it has to be stroked; a fill would close it into a triangle.
            cairo_move_to(cr, x - 4, y + 4);
            cairo_line_to(cr, x, y - 4);
            cairo_line_to(cr, x + 4, y + 4);
        }
        setColour(cr, accent);
        cairo_set_line_width(cr, 2.5);
        if (dots)
            cairo_fill(cr);
        else
            cairo_stroke(cr);
    }
    return c;
}

Canvas countIcon(const std::string& label, bool chain) {
    Canvas c = iconCanvas();
    cairo_t* cr = c.cr();
    if (chain) {
        for (int i = 0; i < 3; ++i) {
            // The pieces climb to the right, with centres (14, 40), (32, 32) and (50, 24). The
            // label comes after the loop because it overlaps the last piece.
            drawPiece(cr, 2 + i, 14 + i * 18, 40 - i * 8, 24);
        }
        text(cr, label, 46, 18, 20, tone::white, tone::navy, 4);
    } else {
        drawPiece(cr, 5, 32, 32, 56);
        // A nearly opaque disc over the middle of the piece gives the navy digits a plain ground.
        cairo_arc(cr, 32, 32, 14, 0, 2 * M_PI);
        setColour(cr, tone::white, 0.95);
        cairo_fill(cr);
        text(cr, label, 32, 33, 18, tone::navy, tone::white, 0);
    }
    return c;
}

Canvas pictureIcon() {
    Canvas c = iconCanvas();
    cairo_t* cr = c.cr();
    roundedRect(cr, 5, 9, 54, 46, 6);
    glossyFill(cr, hex(0xD89A50), 32, 32, 36, 2.5);
    roundedRect(cr, 11, 15, 42, 34, 3);
    setColour(cr, hex(0x9AD8FF));
    cairo_fill(cr);
    // The hills start and end on the bottom edge of the sky, y = 15 + 34 = 49, and span its width
    // from x = 11 to 11 + 42 = 53.
    cairo_move_to(cr, 11, 49);
    cairo_line_to(cr, 26, 30);
    cairo_line_to(cr, 36, 41);
    cairo_line_to(cr, 43, 34);
    cairo_line_to(cr, 53, 49);
    cairo_close_path(cr);
    setColour(cr, tone::green);
    cairo_fill(cr);
    cairo_arc(cr, 44, 23, 5, 0, 2 * M_PI);
    setColour(cr, tone::gold);
    cairo_fill(cr);
    return c;
}

// An obstacle kind's target icon under the name its row gives.
void addTargetIcon(AssetSet& set, FruitType kind, Canvas c, const char* what) {
    // The kind must have a row in the obstacle table, since the result is dereferenced directly.
    // Taking the frame name from that row keeps the sheet and the game in step when an icon is
    // renamed.
    set.addFrame(kSheetDlg, obstacleKind(kind)->targetIcon, std::move(c), 0.7,
                 std::string("target icon: ") + what);
}

}  // namespace

void paintTargets(AssetSet& set) {
    for (int k = 9; k <= 10; ++k) {
        Canvas c = iconCanvas();
        // Drawing has to be finished before the canvas is moved into the set.
        drawPiece(c.cr(), k, 32, 32, 56);
        set.addFrame(kSheetDlg, "dot" + std::to_string(k) + ".png", std::move(c), 0.7,
                     "target icon, piece kind " + std::to_string(k));
    }
    {
        Canvas c = iconCanvas();
        drawCart(c.cr(), 32, 32, 56);
        set.addFrame(kSheetDlg, "mu_frommode.png", std::move(c), 0.7, "target icon: path mover");
    }
    addTargetIcon(set, Ice, iceIcon(false), "ice");
    addTargetIcon(set, LinkIce, iceIcon(true), "link ice");
    addTargetIcon(set, Land, tileIcon(hex(0x9BE070), hex(0x4C9A30), false), "land");
    addTargetIcon(set, NiKuai, tileIcon(hex(0x8A5A32), hex(0xB07A48), true), "mud");
    {
        Canvas c = iconCanvas();
        drawMonster(c.cr(), 32, 32, 56);
        addTargetIcon(set, GuaiWu, std::move(c), "monster");
    }
    {
        Canvas c = iconCanvas();
        inset(c.cr(), drawCat, 56);
        set.addFrame(kSheetDlg, "mu_djmao.png", std::move(c), 0.7, "target icon: drop item");
    }
    set.addFrame(kSheetDlg, "mu_modecount.png", countIcon("5", false), 0.7,
                 "target icon: number pieces");
    set.addFrame(kSheetDlg, "mu_clearmacnumber.png", countIcon("#", true), 0.7,
                 "target icon: chain-count sub-targets");
    addTargetIcon(set, HideImg, pictureIcon(), "hidden pictures");
    {
        Canvas c(36, 36);
        cairo_t* cr = c.cr();
        // Radius 16 around the centre of a 36 px canvas leaves 2 px free on each side for the rim.
        cairo_arc(cr, 18, 18, 16, 0, 2 * M_PI);
        glossyFill(cr, tone::green, 18, 18, 16, 2);
        cairo_move_to(cr, 9, 18);
        cairo_line_to(cr, 16, 25);
        cairo_line_to(cr, 28, 11);
        setColour(cr, tone::white);
        cairo_set_line_width(cr, 4.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        set.addFrame(kSheetDlg, "gou.png", std::move(c), 1.0, "tick of a met target");
    }
}

}  // namespace assetgen
