// Shelf packer and frame-list writer.
#include "assetgen/SheetPacker.h"

#include <algorithm>
#include <sstream>

namespace assetgen {

static constexpr int kPadding = 2;

PackedSheet packSheet(const std::vector<PackItem>& items) {
    std::vector<const PackItem*> order;
    int widest = 0;
    long area = 0;
    for (const auto& it : items) {
        order.push_back(&it);
        widest = std::max(widest, it.canvas->width());
        area += static_cast<long>(it.canvas->width() + kPadding) * (it.canvas->height() + kPadding);
    }
    std::sort(order.begin(), order.end(), [](const PackItem* a, const PackItem* b) {
        if (a->canvas->height() != b->canvas->height())
            return a->canvas->height() > b->canvas->height();
        return a->name < b->name;
    });
    int sheetWidth = 256;
    while (sheetWidth < widest + 2 * kPadding || static_cast<long>(sheetWidth) * sheetWidth < area)
        sheetWidth *= 2;

    std::vector<PackedFrame> frames;
    int x = kPadding, y = kPadding, shelf = 0;
    for (const PackItem* it : order) {
        int w = it->canvas->width(), h = it->canvas->height();
        if (x + w + kPadding > sheetWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        frames.push_back({it->name, x, y, w, h});
        x += w + kPadding;
        shelf = std::max(shelf, h);
    }
    int height = y + shelf + kPadding;
    height = (height + 3) / 4 * 4;

    PackedSheet sheet{Canvas(sheetWidth, height), {}};
    cairo_t* cr = sheet.canvas.cr();
    for (size_t i = 0; i < order.size(); ++i) {
        cairo_surface_flush(order[i]->canvas->surface());
        cairo_set_source_surface(cr, order[i]->canvas->surface(), frames[i].x, frames[i].y);
        cairo_paint(cr);
    }
    std::sort(frames.begin(), frames.end(),
              [](const PackedFrame& a, const PackedFrame& b) { return a.name < b.name; });
    sheet.frames = std::move(frames);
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
