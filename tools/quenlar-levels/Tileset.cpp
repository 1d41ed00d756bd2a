// `tileset FILE.png`: the line tiles of the maps (gids 24..35), drawn where the game puts them.
#include <cairo.h>

#include <cstdio>
#include <string>

#include "tools/quenlar-levels/Commands.h"

// Tile k (gid 24 + k) sits at column k % 4, row k / 4: the row is the strength (1, 2, 99), the
// column the kind: heng top edge, heng top and bottom, shu left edge, shu left and right.
int runTileset(const std::string& file) {
    constexpr int kTile = 32;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4 * kTile, 3 * kTile);
    cairo_t* cr = cairo_create(surface);
    const double colours[3][3] = {{0.1, 0.7, 0.2}, {1.0, 0.5, 0.0}, {0.85, 0.05, 0.05}};
    const char* labels[3] = {"1", "2", "99"};
    for (int k = 0; k < 12; ++k) {
        double x = (k % 4) * kTile, y = (k / 4) * kTile;
        int strength = k / 4, kind = k % 4;
        cairo_set_source_rgba(cr, 1, 1, 1, 0.12);  // a faint cell so the tile is findable
        cairo_rectangle(cr, x + 1, y + 1, kTile - 2, kTile - 2);
        cairo_fill(cr);
        const double* c = colours[strength];
        cairo_set_source_rgb(cr, c[0], c[1], c[2]);
        double w = 3 + strength * 1.5;
        if (kind <= 1) cairo_rectangle(cr, x, y, kTile, w);              // top
        if (kind == 1) cairo_rectangle(cr, x, y + kTile - w, kTile, w);  // bottom
        if (kind >= 2) cairo_rectangle(cr, x, y, w, kTile);              // left
        if (kind == 3) cairo_rectangle(cr, x + kTile - w, y, w, kTile);  // right
        cairo_fill(cr);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 10);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, labels[strength], &ext);
        cairo_move_to(cr, x + (kTile - ext.width) / 2 - ext.x_bearing, y + kTile / 2.0 + 4);
        cairo_show_text(cr, labels[strength]);
    }
    cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "tileset: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}
