// AssetSet: collecting assets, packing the sheets and writing res/.
#include "assetgen/AssetSet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "assetgen/SheetPacker.h"
#include "game/platform/Scramble.h"

namespace assetgen {

namespace fs = std::filesystem;

// Assets are gathered in memory first; nothing reaches the disk until write(), which packs each
// sheet's frames into one image with a frame list and then saves the separate images and texts.
// Every asset carries its manifest row from the moment it is added, and manifest() and pictures()
// build sorted listings from those rows. Sheet rows exist only once write() has packed the sheets,
// so manifest() has to come after it to list them.
void AssetSet::addFrame(const std::string& sheet, const std::string& name, Canvas canvas,
                        double scale, const std::string& role) {
    // Braced initialisers run left to right, so the size is read before the canvas is moved away.
    Picture p{{name, "frame", sheet, canvas.width(), canvas.height(), scale, role},
              std::move(canvas)};
    frames_[sheet].push_back(std::move(p));
}

void AssetSet::addImage(const std::string& name, Canvas canvas, double scale,
                        const std::string& role, bool scrambled) {
    // The test is case-sensitive and needs something before the ending, so "a.JPG" and a bare
    // ".jpg" both count as PNG.
    bool jpg = name.size() > 4 && name.substr(name.size() - 4) == ".jpg";
    Picture p{{name, jpg ? "jpg" : "png", scrambled ? "file, scrambled" : "file", canvas.width(),
               canvas.height(), scale, role},
              std::move(canvas),
              scrambled};
    // emplace keeps the first image of a name and drops a later one, whereas addText lets the
    // later text replace the earlier.
    images_.emplace(name, std::move(p));
}

void AssetSet::addText(const std::string& name, const std::string& kind, std::string content,
                       const std::string& role) {
    texts_[name] = TextFile{{name, kind, "file", 0, 0, 0, role}, std::move(content)};
}

// Takes effect when write() runs, so it may come before or after the sheet's frames; a sheet never
// named here is written plain.
void AssetSet::setSheetScrambled(const std::string& sheet, bool scrambled) {
    scrambledSheets_[sheet] = scrambled;
}

bool AssetSet::hasFrame(const std::string& name) const {
    for (const auto& [sheet, list] : frames_)
        for (const auto& p : list)
            if (p.row.name == name) return true;
    return false;
}

bool AssetSet::hasImage(const std::string& name) const {
    return images_.count(name) != 0;
}

static bool writeFile(const fs::path& path, const Bytes& bytes) {
    // An asset name may contain a folder, and opening a stream does not create one.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

// Works on its own copy, so the caller's bytes change only if they were moved in.
static Bytes scrambled(Bytes bytes) {
    scrambleInPlace(bytes.data(), bytes.size());
    return bytes;
}

bool AssetSet::write(const std::string& dir, bool imagesOnly) {
    bool ok = true;
    // Without this a second write() would list every sheet twice.
    sheetRows_.clear();
    for (auto& [sheet, list] : frames_) {
        // Sorting makes the packer's input independent of the order in which frames with different
        // names were added. It reorders the stored pictures themselves, so pointers taken from
        // pictures() earlier may now show another frame.
        std::sort(list.begin(), list.end(),
                  [](const Picture& a, const Picture& b) { return a.row.name < b.row.name; });
        std::vector<PackItem> items;
        for (const auto& p : list) items.push_back({p.row.name, &p.canvas});
        std::optional<PackedSheet> fitted = packSheet(items);
        if (!fitted) {
            std::fprintf(stderr, "assetgen: the frames of sheet %s do not fit in one sheet\n",
                         sheet.c_str());
            ok = false;
            // The other sheets are still written; this one gets neither files nor sheet rows,
            // though manifest() still lists its frames.
            continue;
        }
        PackedSheet& packed = *fitted;
        bool scramble = scrambledSheets_[sheet];
        Bytes png = packed.canvas.png();
        // &= does not short-circuit, so one failed file turns the result false without stopping
        // the rest.
        ok &=
            writeFile(fs::path(dir) / (sheet + ".png"), scramble ? scrambled(std::move(png)) : png);
        std::string plist = frameListPlist(packed, sheet + ".png");
        ok &= writeFile(fs::path(dir) / (sheet + ".plist"), Bytes(plist.begin(), plist.end()));
        // A sheet's size is given in real pixels, while frame rows hold drawing units: at drawing
        // scale 2 a 64-unit frame covers 128 pixels but its row says 64.
        sheetRows_.push_back({sheet + ".png", "sheet", scramble ? "file, scrambled" : "file",
                              packed.canvas.pixelWidth(), packed.canvas.pixelHeight(), 0,
                              "sprite sheet \"" + sheet + "\""});
        sheetRows_.push_back({sheet + ".plist", "framelist", "file", 0, 0, 0,
                              "frame list of sheet \"" + sheet + "\""});
    }
    for (const auto& [name, p] : images_) {
        Bytes bytes = p.row.kind == "jpg" ? p.canvas.jpeg(88) : p.canvas.png();
        ok &= writeFile(fs::path(dir) / name, p.scrambled ? scrambled(std::move(bytes)) : bytes);
    }
    if (imagesOnly) return ok;
    for (const auto& [name, t] : texts_)
        ok &= writeFile(fs::path(dir) / name, Bytes(t.content.begin(), t.content.end()));
    return ok;
}

std::vector<ManifestRow> AssetSet::manifest() const {
    std::vector<ManifestRow> rows = sheetRows_;
    std::vector<ManifestRow> rest;
    for (const auto& [sheet, list] : frames_)
        for (const auto& p : list) rest.push_back(p.row);
    for (const auto& [name, p] : images_) rest.push_back(p.row);
    for (const auto& [name, t] : texts_) rest.push_back(t.row);
    rest.insert(rest.end(), extraRows_.begin(), extraRows_.end());
    // One name may be both a frame and a file, as bing2_1_01.png is; the kind then decides,
    // "frame" before "png".
    std::sort(rest.begin(), rest.end(), [](const ManifestRow& a, const ManifestRow& b) {
        return a.name != b.name ? a.name < b.name : a.kind < b.kind;
    });
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

// The canvases stay owned by the set, so the pointers must not outlive it or be kept across
// addFrame() or write(), which can move frames.
std::vector<PictureRef> AssetSet::pictures() const {
    std::vector<PictureRef> out;
    for (const auto& [sheet, list] : frames_)
        for (const auto& p : list) out.push_back({p.row.name, sheet, &p.canvas});
    for (const auto& [name, p] : images_) out.push_back({name, "file", &p.canvas});
    std::sort(out.begin(), out.end(), [](const PictureRef& a, const PictureRef& b) {
        return a.name != b.name ? a.name < b.name : a.location < b.location;
    });
    return out;
}

}  // namespace assetgen
