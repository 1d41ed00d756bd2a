// Contact sheet: thumbnails over a checkerboard so transparency shows, names beneath.
#include "assetgen/ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <regex>

#include "assetgen/Draw.h"

namespace assetgen {

// Picks the set's pictures whose names match a filter, scales each into a cell of a ten-column
// grid and writes the grid as one PNG. Within a cell the checkerboard goes down first, then the
// picture, then its name and its size in points, so later steps paint over earlier ones. The PNG
// is built in memory before the output file is opened, and false means that opening, writing or
// closing that file failed.
static constexpr int kCell = 150;
static constexpr int kThumb = 128;
static constexpr int kColumns = 10;

bool writeContactSheet(const AssetSet& set, const std::string& path, const std::string& filter) {
    std::vector<PictureRef> pics;
    // A malformed filter makes the constructor throw std::regex_error, which leaves this function
    // before anything is drawn.
    std::regex pattern(filter.empty() ? std::string(".") : filter);
    for (const auto& p : set.pictures())
        if (std::regex_search(p.name, pattern)) pics.push_back(p);
    // Rounds up: 11 pictures give (11 + 9) / 10 = 2 rows. No match gives 0, raised to 1 so the
    // sheet still has a height.
    int rows = std::max<int>(1, (static_cast<int>(pics.size()) + kColumns - 1) / kColumns);
    Canvas sheet(kColumns * kCell, rows * (kCell + 14));
    cairo_t* cr = sheet.cr();
    setColour(cr, hex(0x303040));
    cairo_paint(cr);
    for (size_t i = 0; i < pics.size(); ++i) {
        int x = static_cast<int>(i % kColumns) * kCell + (kCell - kThumb) / 2;
        int y = static_cast<int>(i / kColumns) * (kCell + 14) + 4;
        for (int cy = 0; cy < kThumb; cy += 16)
            for (int cx = 0; cx < kThumb; cx += 16) {
                cairo_rectangle(cr, x + cx, y + cy, 16, 16);
                setColour(cr, ((cx + cy) / 16) % 2 ? hex(0x9098A8) : hex(0xB8C0CC));
                cairo_fill(cr);
            }
        const Canvas* c = pics[i].canvas;
        // Shrinks but never enlarges: a 256 x 64 picture gets 0.5 and is drawn 128 x 32, starting
        // 48 points down the thumbnail area.
        double s =
            std::min(1.0, std::min(double(kThumb) / c->width(), double(kThumb) / c->height()));
        cairo_save(cr);
        cairo_translate(cr, x + (kThumb - c->width() * s) / 2, y + (kThumb - c->height() * s) / 2);
        cairo_scale(cr, s, s);
        cairo_surface_flush(c->surface());
        cairo_set_source_surface(cr, c->surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        std::string label = pics[i].name;
        if (pics[i].location != "file") label = pics[i].location.substr(0, 3) + ":" + label;
        text(cr, label, x + kThumb / 2.0, y + kThumb + 12, 10, Rgb{1, 1, 1}, {0, 0, 0}, 0,
             Face::Plain);
        char size[32];
        std::snprintf(size, sizeof size, "%dx%d", c->width(), c->height());
        text(cr, size, x + kThumb / 2.0, y + kThumb + 24, 9, hex(0xB0B8C8), {0, 0, 0}, 0,
             Face::Plain);
    }
    Bytes png = sheet.png();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Buffered bytes may reach the disk only at the close, so its result counts too, and it runs
    // even after a short write.
    return std::fclose(f) == 0 && ok;
}

}  // namespace assetgen
