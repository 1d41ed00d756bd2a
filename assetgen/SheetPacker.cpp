// Shelf packer and frame-list writer.
#include "assetgen/SheetPacker.h"

#include <algorithm>
#include <sstream>

namespace assetgen {

static constexpr int kPadding = 2;

namespace {

struct Layout {
    int width = 0, height = 0;
    std::vector<PackedFrame> frames;  // in placement order
};

Layout shelves(const std::vector<const PackItem*>& order, int sheetWidth) {
    Layout l;
    l.width = sheetWidth;
    int x = kPadding, y = kPadding, shelf = 0;
    for (const PackItem* it : order) {
        int w = it->canvas->width(), h = it->canvas->height();
        if (x + w + kPadding > sheetWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        l.frames.push_back({it->name, x, y, w, h});
        x += w + kPadding;
        shelf = std::max(shelf, h);
    }
    l.height = (y + shelf + kPadding + 3) / 4 * 4;
    return l;
}

}  // namespace

PackedSheet packSheet(const std::vector<PackItem>& items) {
    std::vector<const PackItem*> order;
    int widest = 0;
    for (const auto& it : items) {
        order.push_back(&it);
        widest = std::max(widest, it.canvas->width());
    }
    std::sort(order.begin(), order.end(), [](const PackItem* a, const PackItem* b) {
        if (a->canvas->height() != b->canvas->height())
            return a->canvas->height() > b->canvas->height();
        return a->name < b->name;
    });
    // The power-of-two width that gives the squarest sheet (the shortest longer side), then
    // the smallest; no side above 4096.
    Layout best;
    auto better = [](const Layout& a, const Layout& b) {
        int sa = std::max(a.width, a.height), sb = std::max(b.width, b.height);
        if (sa != sb) return sa < sb;
        return static_cast<long>(a.width) * a.height < static_cast<long>(b.width) * b.height;
    };
    for (int w = 256; w <= 4096; w *= 2) {
        if (w < widest + 2 * kPadding) continue;
        Layout l = shelves(order, w);
        if (l.height > 4096) continue;
        if (best.width == 0 || better(l, best)) best = std::move(l);
    }

    PackedSheet sheet{Canvas(best.width, best.height), {}};
    cairo_t* cr = sheet.canvas.cr();
    for (size_t i = 0; i < order.size(); ++i) {
        const PackedFrame& f = best.frames[i];
        cairo_surface_flush(order[i]->canvas->surface());
        cairo_set_source_surface(cr, order[i]->canvas->surface(), f.x, f.y);
        // Each frame's border pixels are repeated one pixel into the padding, so a filtered
        // draw of the frame's edge samples its own colour and not transparent black (a dark
        // seam where two sprites meet, as the board frame's edges do).
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_rectangle(cr, f.x - 1, f.y - 1, f.w + 2, f.h + 2);
        cairo_fill(cr);
    }
    std::sort(best.frames.begin(), best.frames.end(),
              [](const PackedFrame& a, const PackedFrame& b) { return a.name < b.name; });
    sheet.frames = std::move(best.frames);
    return sheet;
}

std::string frameListPlist(const PackedSheet& sheet, const std::string& textureFileName) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const auto& f : sheet.frames) {
        o << "        <key>" << f.name << "</key>\n        <dict>\n"
          << "            <key>frame</key>\n            <string>{{" << f.x << "," << f.y << "},{"
          << f.w << "," << f.h << "}}</string>\n"
          << "            <key>offset</key>\n            <string>{0,0}</string>\n"
          << "            <key>rotated</key>\n            <false/>\n"
          << "            <key>sourceColorRect</key>\n            <string>{{0,0},{" << f.w << ","
          << f.h << "}}</string>\n"
          << "            <key>sourceSize</key>\n            <string>{" << f.w << "," << f.h
          << "}</string>\n        </dict>\n";
    }
    o << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
      << "        <key>format</key>\n        <integer>2</integer>\n"
      << "        <key>realTextureFileName</key>\n        <string>" << textureFileName
      << "</string>\n"
      << "        <key>size</key>\n        <string>{" << sheet.canvas.width() << ","
      << sheet.canvas.height() << "}</string>\n"
      << "        <key>textureFileName</key>\n        <string>" << textureFileName
      << "</string>\n    </dict>\n</dict>\n</plist>\n";
    return o.str();
}

}  // namespace assetgen
