// Character-map images: eleven fixed-size glyphs '0'..'9' and the one after ('\x3a') in a row.
#include <cmath>

#include "assetgen/Painters.h"
#include "assetgen/Palette.h"

namespace assetgen {

namespace {

// Draws strips of eleven equally wide glyph cells, so that a character can be found by its
// position alone. A style gives the cell size, the colours and what stands in the last cell;
// charMap() draws one strip from it, and paintCharMaps() adds each strip to the set with its
// display scale.
enum class Eleventh { Colon, Plus, Slash };

struct CharMapStyle {
    // Size of one cell in pixels, not of the whole strip: 16 x 22 gives an image of 176 x 22.
    int w, h;
    double fontSize;
    Rgb fill, outline;
    double outlineWidth;
    Eleventh eleventh;
};

// Strokes both bars first and fills them afterwards, so the fill hides the inner half of the
// outline and the lines where the bars cross.
void plus(cairo_t* cr, double cx, double cy, double arm, double t, const CharMapStyle& s) {
    cairo_rectangle(cr, cx - arm, cy - t / 2, arm * 2, t);
    cairo_rectangle(cr, cx - t / 2, cy - arm, t, arm * 2);
    setColour(cr, s.outline);
    cairo_set_line_width(cr, s.outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, s.fill);
    cairo_fill(cr);
}

// A digit path filling its cell: every glyph is drawn as wide as the widest digit's ink less the
// outline and a small gap, so the label's fixed advance leaves the same space between any two
// digits ("41" and "10" as even as "88"); the "1" gets a foot so it is not a lone stroke in a
// wide cell.
void digit(cairo_t* cr, char d, double cx, double cy, const CharMapStyle& s, double inkWidth) {
    const std::string str(1, d);
    cairo_select_font_face(cr, kDisplayFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, s.fontSize);
    cairo_text_extents_t e;
    cairo_text_extents(cr, str.c_str(), &e);
    cairo_text_extents_t zero;
    cairo_text_extents(cr, "0", &zero);
    // Stretched across to the common ink width; the "1" only as much as the others, plus a foot.
    const double stretch = inkWidth / zero.width;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, stretch, 1);
    const double footW = zero.width * 0.78, footH = s.fontSize * 0.12;
    const double x = -e.width / 2 - e.x_bearing;
    const double y = -zero.height / 2 - zero.y_bearing;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, str.c_str());
    cairo_restore(cr);
    auto foot = [&] {
        cairo_new_path(cr);
        roundedRect(cr, cx - footW * stretch / 2, cy + zero.height / 2 - footH, footW * stretch,
                    footH, footH / 2);
    };
    // Outline every part first, then fill each: the foot and the glyph may wind opposite ways.
    cairo_path_t* glyph = cairo_copy_path(cr);
    setColour(cr, s.outline);
    cairo_set_line_width(cr, s.outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    if (d == '1') {
        foot();
        cairo_stroke(cr);
    }
    setColour(cr, s.fill);
    cairo_append_path(cr, glyph);
    cairo_fill(cr);
    if (d == '1') {
        foot();
        cairo_fill(cr);
    }
    cairo_path_destroy(glyph);
}

Canvas charMap(const CharMapStyle& s) {
    Canvas c(s.w * 11, s.h);
    cairo_t* cr = c.cr();
    // One pixel of space each side of the outline: adjacent glyphs never touch.
    const double inkWidth = s.w - s.outlineWidth - 2;
    for (int i = 0; i < 11; ++i) {
        double cx = s.w * i + s.w / 2.0, cy = s.h / 2.0;
        cairo_save(cr);
        cairo_rectangle(cr, s.w * i, 0, s.w, s.h);
        cairo_clip(cr);
        if (i < 10) {
            digit(cr, static_cast<char>('0' + i), cx, cy, s, inkWidth);
        } else if (s.eleventh == Eleventh::Plus) {
            plus(cr, cx, cy, s.w * 0.32, s.w * 0.2, s);
        } else {
            text(cr, s.eleventh == Eleventh::Slash ? "/" : ":", cx, cy, s.fontSize, s.fill,
                 s.outline, s.outlineWidth);
        }
        cairo_restore(cr);
    }
    return c;
}

}  // namespace

void paintCharMaps(AssetSet& set) {
    set.addImage("targemubianscore.png",
                 charMap({16, 22, 20, tone::white, tone::navy, 3, Eleventh::Slash}), 1.0,
                 "digits 16 x 22 (score and chain-count bubble; '/' after '9')");
    set.addImage("dingnumber.png",
                 charMap({27, 40, 36, tone::white, hex(0x7A3A10), 4.5, Eleventh::Colon}), 0.5,
                 "digits 27 x 40 (moves, target counts)");
    set.addImage("fruitnumber.png",
                 charMap({32, 42, 40, tone::navy, tone::white, 3, Eleventh::Colon}), 0.35,
                 "digits 32 x 42 (number pieces)");
    set.addImage("levelnumber.png",
                 charMap({29, 31, 28, tone::white, hex(0x8A4A10), 4, Eleventh::Colon}), 1.0,
                 "digits 29 x 31 (level map buttons)");
    set.addImage("levelnumber_narrow.png",
                 charMap({21, 31, 27, tone::white, hex(0x8A4A10), 4, Eleventh::Colon}), 1.0,
                 "digits 21 x 31 (three-digit level map buttons)");
    for (int k = 1; k <= 6; ++k) {
        // Fill and outline are both derived from the piece's own colour, so a new piece colour
        // carries over to its flying points.
        Rgb col = pieceLook(k).colour;
        set.addImage(
            "number_score" + std::to_string(k) + ".png",
            charMap({19, 30, 27, lighter(col, 0.35), darker(col, 0.55), 3.5, Eleventh::Plus}), 1.0,
            std::string("digits 19 x 30 of flying points, ") + pieceLook(k).name +
                " ('+' after '9')");
    }
}

}  // namespace assetgen
