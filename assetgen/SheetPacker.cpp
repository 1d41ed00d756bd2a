// Drawing the packed frames into their sheet, and the frame-list writer.
#include "assetgen/SheetPacker.h"

#include <algorithm>
#include <sstream>

#include "assetgen/RectPacker.h"

namespace assetgen {

// Frames 2 px apart, so each has one pixel of its border repeated around it; sides in steps of
// 4 px up to 2048, the largest texture older phones' GL ES 2 drivers take. The sets drawn for
// denser screens go to 4096, which every phone with such a screen takes.
static constexpr PackRules kSheetRules{2, 4, 2048};
static constexpr PackRules kDenseSheetRules{2, 4, 4096};

std::optional<PackedSheet> packSheet(const std::vector<PackItem>& items) {
    std::vector<RectSize> sizes;
    for (const auto& it : items)
        sizes.push_back({it.canvas->pixelWidth(), it.canvas->pixelHeight()});
    std::optional<RectLayout> layout =
        packRects(sizes, Canvas::drawingScale() > 1 ? kDenseSheetRules : kSheetRules);
    if (!layout) return std::nullopt;

    PackedSheet sheet{Canvas::withPixels(layout->width, layout->height), {}};
    cairo_t* cr = sheet.canvas.cr();
    // The frames are placed in pixels; the sheet's drawing space counts points.
    const double point = 1.0 / sheet.canvas.scale();
    for (size_t i = 0; i < items.size(); ++i) {
        const PackItem& it = items[i];
        const PackedFrame f{it.name, layout->places[i].x, layout->places[i].y,
                            it.canvas->pixelWidth(), it.canvas->pixelHeight()};
        cairo_surface_flush(it.canvas->surface());
        cairo_set_source_surface(cr, it.canvas->surface(), f.x * point, f.y * point);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        // Each frame's border pixels are repeated one pixel into the gap, so a filtered draw of
        // the frame's edge samples its own colour and not transparent black (a dark seam where
        // two sprites meet, as the board frame's edges do).
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_rectangle(cr, (f.x - 1) * point, (f.y - 1) * point, (f.w + 2) * point,
                        (f.h + 2) * point);
        cairo_fill(cr);
        sheet.frames.push_back(f);
    }
    std::sort(sheet.frames.begin(), sheet.frames.end(),
              [](const PackedFrame& a, const PackedFrame& b) { return a.name < b.name; });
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
      << "        <key>size</key>\n        <string>{" << sheet.canvas.pixelWidth() << ","
      << sheet.canvas.pixelHeight() << "}</string>\n"
      << "        <key>textureFileName</key>\n        <string>" << textureFileName
      << "</string>\n    </dict>\n</dict>\n</plist>\n";
    return o.str();
}

}  // namespace assetgen
