// ReportText: the reports' one way to set a line of text with Cairo.
#pragma once

#include <cairo.h>

#include <string>

// `s` at size `size` with its baseline at y; alignX 0 puts its left edge at x, 0.5 its middle, 1
// its right edge.
inline void reportText(cairo_t* cr, double x, double y, const std::string& s, double size,
                       double alignX = 0) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_move_to(cr, x - e.width * alignX, y);
    cairo_show_text(cr, s.c_str());
}
