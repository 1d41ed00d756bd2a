// The web page's home-screen icons: three pieces of one colour linked by a chain on the menu's
// sky. The maskable one fills its whole square and keeps the pieces inside the middle circle of
// 80 % of its side, which every launcher's mask leaves whole.
#include "assetgen/AppIcons.h"

#include <cairo.h>

#include <fstream>

#include "assetgen/Canvas.h"
#include "assetgen/Painters.h"
#include "assetgen/Palette.h"

namespace assetgen {
namespace {

void skyFill(cairo_t* cr, double side) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, side);
    const Rgb top = hex(0x6FD0FF), bottom = hex(0xC8F0FF);
    cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
}

// The chain and its pieces in a unit square (0..1 on both axes) drawn at `side` pixels.
void chainOfThree(cairo_t* cr, double side) {
    const double points[3][2] = {{0.27, 0.68}, {0.5, 0.34}, {0.73, 0.66}};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const auto& [width, colour] :
         {std::pair{0.11, tone::navy}, std::pair{0.07, tone::white}}) {
        cairo_move_to(cr, points[0][0] * side, points[0][1] * side);
        for (int i = 1; i < 3; ++i) cairo_line_to(cr, points[i][0] * side, points[i][1] * side);
        cairo_set_line_width(cr, width * side);
        setColour(cr, colour);
        cairo_stroke(cr);
    }
    constexpr int kStar = 4;
    for (const auto& p : points) drawPiece(cr, kStar, p[0] * side, p[1] * side, 0.34 * side);
}

Canvas appIcon(int side, bool maskable) {
    Canvas c(side, side);
    cairo_t* cr = c.cr();
    if (maskable)
        cairo_rectangle(cr, 0, 0, side, side);
    else
        roundedRect(cr, 0, 0, side, side, side * 0.18);
    skyFill(cr, side);
    const double content = maskable ? 0.8 : 1.0;
    cairo_save(cr);
    cairo_translate(cr, side * (1 - content) / 2, side * (1 - content) / 2);
    chainOfThree(cr, side * content);
    cairo_restore(cr);
    return c;
}

}  // namespace

const std::vector<AppIcon>& appIcons() {
    static const std::vector<AppIcon> icons = {{"icon-192.png", 192, false},
                                               {"icon-512.png", 512, false},
                                               {"icon-maskable-512.png", 512, true}};
    return icons;
}

bool writeAppIcons(const std::string& dir) {
    bool ok = true;
    for (const AppIcon& icon : appIcons()) {
        const Bytes png = appIcon(icon.side, icon.maskable).png();
        std::ofstream out(dir + "/" + icon.file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        ok &= bool(out);
    }
    return ok;
}

}  // namespace assetgen
