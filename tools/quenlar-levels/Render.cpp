// `render FILE.png`: every level's starting layout as a labelled thumbnail on one contact sheet.
#include <cairo.h>

#include <cstdio>
#include <string>

#include "game/board/LevelValues.h"
#include "game/board/ObstacleKinds.h"
#include "tools/quenlar-levels/BoardView.h"
#include "tools/quenlar-levels/Commands.h"

namespace {

// Draws every level onto one cairo image and writes it as a PNG. runRender gives each level a slot
// on the sheet, and drawThumb loads that level's BoardView and paints it there: background,
// labels, cells, edge lines, then paths, portals, pictures and help chains, so later marks lie on
// top of earlier ones. The helpers share one cairo_t whose colour and line width persist between
// calls. Code that draws must therefore set them first or rely knowingly on what the call before
// left.
constexpr int kCell = 13;  // thumbnail cell size in pixels
// Nine cells take 117 pixels; the other 14 leave 7 on each side of the board, 131 in all.
constexpr int kThumbW = 9 * kCell + 14;
// The board starts 30 pixels down, under two lines of text, which leaves 4 below it: 30 + 117 + 4
// = 151.
constexpr int kThumbH = 9 * kCell + 34;
constexpr int kPerRow = 11;

struct Rgb {
    double r, g, b;
};

Rgb rgb(ToolColour c) {
    return {c.r, c.g, c.b};
}

// The floor of a cell: a fixed cell, a floor-marked obstacle at its strength, or plain.
Rgb floorColour(int v) {
    if (v == kValueFixed) return {0.25, 0.25, 0.28};
    // The first Floor row with a non-zero strength decides the colour. Strengths count from 1, so
    // strength 2 picks colours[1].
    for (const ObstacleKind& row : kObstacleKinds)
        if (row.mark == ToolMark::Floor)
            if (const int strength = row.strength(v)) return rgb(row.colours[strength - 1]);
    return {0.93, 0.91, 0.84};
}

void fillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void fillDisc(cairo_t* cr, double cx, double cy, double radius, Rgb c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    // 6.2832 is just over two pi, so the arc closes into a full circle.
    cairo_arc(cr, cx, cy, radius, 0, 6.2832);
    cairo_fill(cr);
}

// A square (ice): a pale square over the piece, outlined in white at strength 2.
void drawIce(cairo_t* cr, double px, double py, int strength, Rgb c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.9);
    cairo_rectangle(cr, px + 3, py + 3, kCell - 6, kCell - 6);
    cairo_fill(cr);
    if (strength < 2) return;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 1.2);
    cairo_rectangle(cr, px + 3, py + 3, kCell - 6, kCell - 6);
    cairo_stroke(cr);
}

// A cross (link ice): a cross over the piece (the piece still links), with a frame at strength 2.
void drawLinkIce(cairo_t* cr, double px, double py, int strength, Rgb c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_set_line_width(cr, 1.6);
    // The two diagonals are separate subpaths of one path, so the single stroke below draws both.
    cairo_move_to(cr, px + 3, py + 3);
    cairo_line_to(cr, px + kCell - 3, py + kCell - 3);
    cairo_move_to(cr, px + kCell - 3, py + 3);
    cairo_line_to(cr, px + 3, py + kCell - 3);
    cairo_stroke(cr);
    if (strength < 2) return;
    cairo_set_line_width(cr, 1.2);
    cairo_rectangle(cr, px + 2, py + 2, kCell - 4, kCell - 4);
    cairo_stroke(cr);
}

// A cell's layers as the level model reads its load value (game/board/LevelValues.h): the
// floor, then ice or link ice over the piece, or the one thing the cell holds instead of one.
void drawCell(cairo_t* cr, double px, double py, int v) {
    // The half-pixel inset on each side leaves a one-pixel gap of background between neighbouring
    // cells.
    fillRect(cr, px + 0.5, py + 0.5, kCell - 1, kCell - 1, floorColour(v));
    const double cx = px + kCell / 2.0, cy = py + kCell / 2.0;
    // The loop does not stop at a match, because one value can carry several layers. Floor rows
    // match none of the three marks tested here; floorColour has already used them.
    for (const ObstacleKind& row : kObstacleKinds) {
        const int strength = row.strength ? row.strength(v) : 0;
        if (strength == 0) continue;
        const Rgb c = rgb(row.colours[strength - 1]);
        if (row.mark == ToolMark::Square) drawIce(cr, px, py, strength, c);
        if (row.mark == ToolMark::Cross) drawLinkIce(cr, px, py, strength, c);
        if (row.mark == ToolMark::Disc) fillDisc(cr, cx, cy, kCell * 0.38, c);
    }
    // These values are drawn in addition to the floor. A value without a case keeps just the floor
    // and the marks from the loop above.
    switch (v) {
        case kValueFixed:
            cairo_set_source_rgb(cr, 0.45, 0.45, 0.5);
            cairo_set_line_width(cr, 1);
            cairo_move_to(cr, px + 3, py + 3);
            cairo_line_to(cr, px + kCell - 3, py + kCell - 3);
            cairo_stroke(cr);
            break;
        case kValueDropItem:
            cairo_set_source_rgb(cr, 0.95, 0.70, 0.05);
            cairo_move_to(cr, px + 2, py + 3);
            cairo_line_to(cr, px + kCell - 2, py + 3);
            cairo_line_to(cr, cx, py + kCell - 2);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case kValueMover:
            fillRect(cr, px + 3, py + 3, kCell - 6, kCell - 6, {0.95, 0.85, 0.1});
            break;
        case kValueMoverEnd:
            cairo_set_source_rgb(cr, 0.95, 0.85, 0.1);
            cairo_set_line_width(cr, 1.5);
            cairo_arc(cr, cx, cy, kCell * 0.32, 0, 6.2832);
            cairo_stroke(cr);
            break;
        case kValueNumber:
            fillDisc(cr, cx, cy, kCell * 0.4, {0.15, 0.45, 0.95});
            break;
    }
}

Rgb lineColour(int strength) {
    // From 99 up a line is red and exactly 2 is orange; anything else falls through to green.
    // Callers pass only strengths above 0.
    if (strength >= 99) return {0.85, 0.05, 0.05};
    if (strength == 2) return {1.0, 0.5, 0.0};
    return {0.1, 0.7, 0.2};
}

void drawThumb(cairo_t* cr, const LevelSet& set, int level, double ox, double oy) {
    const BoardView view = BoardView::load(set, level);
    const LevelBoard& b = view.board;
    const LevelRules& rules = b.rules;
    fillRect(cr, ox + 2, oy + 2, kThumbW - 4, kThumbH - 4, {0.16, 0.20, 0.30});
    // Level 12 with a limit of 30 reads "12  30m" when the limit counts moves and "12  30s" when
    // it counts seconds.
    std::string label =
        std::to_string(level) + "  " + std::to_string(rules.limit) + (rules.timeMode ? "s" : "m");
    std::string targets;
    // Only the target codes are shown, not their counts: codes 1 and 3 give "t 1,3".
    for (const LevelTarget& t : rules.targets) {
        if (!targets.empty()) targets += ',';
        targets += std::to_string(t.code);
    }
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 11);
    cairo_move_to(cr, ox + 7, oy + 15);
    cairo_show_text(cr, label.c_str());
    cairo_set_font_size(cr, 9);
    cairo_move_to(cr, ox + 7, oy + 27);
    cairo_show_text(cr, ("t " + targets).c_str());
    double bx = ox + 7, by = oy + 30;
    // px gives a cell's left edge and py its top edge. Board rows count upwards while pixels count
    // downwards, so y = 8 lands on by and y = 0 on by + 104.
    auto px = [&](double x) { return bx + x * kCell; };
    auto py = [&](double y) { return by + (8 - y) * kCell; };  // row 8 at the top
    for (const LevelCell& c : b.cells)
        if (c.y < 9) drawCell(cr, px(c.x), py(c.y), c.v);  // the nine rows of a thumb
    // Lines wait until all cells are painted, since a line straddles the edge of two cells and the
    // neighbour's floor would cover half of it.
    cairo_set_line_width(cr, 2);
    for (int x = 0; x < kBoardCols; ++x) {
        for (int y = 0; y < 9; ++y) {
            // The board's line grids are indexed [x][y] with y from the bottom, unlike MapFile's
            // [t][x].
            if (b.heng[x][y] > 0) {  // top edge of (x, y)
                Rgb c = lineColour(b.heng[x][y]);
                cairo_set_source_rgb(cr, c.r, c.g, c.b);
                cairo_move_to(cr, px(x), py(y));
                cairo_line_to(cr, px(x + 1), py(y));
                cairo_stroke(cr);
            }
            if (b.shu[x][y] > 0) {  // left edge of (x, y)
                Rgb c = lineColour(b.shu[x][y]);
                cairo_set_source_rgb(cr, c.r, c.g, c.b);
                cairo_move_to(cr, px(x), py(y));
                cairo_line_to(cr, px(x), py(y) + kCell);
                cairo_stroke(cr);
            }
        }
    }
    auto centre = [&](const BoardCell& c) {
        return std::pair<double, double>{px(c.x) + kCell / 2.0, py(c.y) + kCell / 2.0};
    };
    // Joins the cell centres in list order; the first cell starts the line and the rest extend it.
    // An empty list returns before the colour is touched.
    auto stroke = [&](const std::vector<BoardCell>& cells, Rgb c, double width, bool close) {
        if (cells.empty()) return;
        cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.9);
        cairo_set_line_width(cr, width);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            auto [x, y] = centre(cells[i]);
            i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
        }
        if (close) cairo_close_path(cr);
        cairo_stroke(cr);
    };
    // Paths are closed, so the last cell is joined back to the first; portals and help chains stay
    // open.
    for (const auto& path : b.paths) stroke(path, {0.95, 0.85, 0.1}, 2.5, true);
    for (const auto& portal : b.portals) {
        stroke(portal, {0.0, 0.9, 0.9}, 1.5, false);
        // The dot marks the second cell of the pair, giving the portal a direction. It is filled
        // with the colour the stroke call just set, and cairo_stroke has cleared the path, so no
        // stray line leads into the arc.
        if (portal.size() == 2) {
            auto [x, y] = centre(portal[1]);
            cairo_arc(cr, x, y, 2.5, 0, 6.2832);
            cairo_fill(cr);
        }
    }
    for (const LevelPicture& picture : b.pictures) {
        cairo_set_source_rgb(cr, 1.0, 0.2, 0.8);
        cairo_set_line_width(cr, 1.5);
        for (const BoardCell& c : picture.cells) {
            cairo_rectangle(cr, px(c.x) + 1, py(c.y) + 1, kCell - 2, kCell - 2);
            cairo_stroke(cr);
        }
    }
    for (const LevelHelpChain& help : b.helpChains) {
        stroke(help.cells, {1, 1, 1}, 1.5, false);
        // The dots take their white from the stroke above. An empty chain sets no colour, but then
        // it has no dots either.
        for (const BoardCell& c : help.cells) {
            auto [x, y] = centre(c);
            cairo_arc(cr, x, y, 2, 0, 6.2832);
            cairo_fill(cr);
        }
    }
}

}  // namespace

int runRender(const LevelSet& set, const std::string& file) {
    // Rounds up so that a partly filled last row still gets its space: 100 levels would need (100
    // + 10) / 11 = 10 rows.
    int rows = (kLevelCount + kPerRow - 1) / kPerRow;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPerRow * kThumbW, rows * kThumbH);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.08, 0.09, 0.12);
    cairo_paint(cr);
    for (int level = 1; level <= kLevelCount; ++level) {
        // Slots count from 0, left to right and then down. Level 12 has i = 11, so column 0 of row
        // 1, at pixel (0, 151).
        int i = level - 1;
        drawThumb(cr, set, level, (i % kPerRow) * kThumbW, (i / kPerRow) * kThumbH);
    }
    // The status is kept in a variable so that the context and surface are released before either
    // return.
    cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "render: cannot write %s\n", file.c_str());
        return 1;
    }
    std::printf("render: %d levels to %s\n", kLevelCount, file.c_str());
    return 0;
}
