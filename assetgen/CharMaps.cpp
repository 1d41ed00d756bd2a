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

Canvas charMap(const CharMapStyle& s) {
    Canvas c(s.w * 11, s.h);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 11; ++i) {
        double cx = s.w * i + s.w / 2.0, cy = s.h / 2.0;
        cairo_save(cr);
        // The clip keeps a wide glyph or its outline from spilling into the next cell. Clips can
        // only shrink, so the restore at the end of each round is needed before the next cell can
        // be drawn.
        cairo_rectangle(cr, s.w * i, 0, s.w, s.h);
        cairo_clip(cr);
        if (i < 10) {
            text(cr, std::string(1, static_cast<char>('0' + i)), cx, cy, s.fontSize, s.fill,
                 s.outline, s.outlineWidth);
        } else if (s.eleventh == Eleventh::Plus) {
            // For a 19 px cell the bars are 12.2 px long and 3.8 px thick; with the 3.5 px outline
            // the sign is about 15.7 px wide and fits.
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
