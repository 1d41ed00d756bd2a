// The set of assets one run produces: every image, frame, node file and particle file, with the
// manifest row (what it is, where it lives, its size and the scale it is shown at) of each.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "assetgen/Canvas.h"

namespace assetgen {

struct ManifestRow {
    std::string name;      // the name the game uses
    std::string kind;      // frame, png, jpg, sheet, framelist, node, particle, sound
    std::string location;  // the sheet of a frame, "file" or "file, scrambled"
    int width = 0;         // pixels (images and frames)
    int height = 0;
    double scale = 0;  // the scale the game shows it at (0: not an image shown on its own)
    std::string role;  // what it is, in a few words
};

struct PictureRef {
    std::string name;
    std::string location;
    const Canvas* canvas;
};

class AssetSet {
public:
    // A frame of one of the preloaded sprite sheets.
    void addFrame(const std::string& sheet, const std::string& name, Canvas canvas, double scale,
                  const std::string& role);
    // A plain image file; JPEG when the name ends in .jpg.
    void addImage(const std::string& name, Canvas canvas, double scale, const std::string& role,
                  bool scrambled = false);
    // Any text file: node files (kind "node") and particle descriptions (kind "particle").
    void addText(const std::string& name, const std::string& kind, std::string content,
                 const std::string& role);
    // Names the sheets that are written scrambled.
    void setSheetScrambled(const std::string& sheet, bool scrambled);

    bool hasFrame(const std::string& name) const;
    bool hasImage(const std::string& name) const;

    // Packs the sheets and writes everything under `dir` (only the images and frame lists when
    // `imagesOnly`: an art set for denser screens shares the rest); false on an I/O error.
    bool write(const std::string& dir, bool imagesOnly = false);

    // Rows in a fixed order: sheets first, then every asset by name.
    std::vector<ManifestRow> manifest() const;
    // Every picture (frames and image files) with its name, in manifest order.
    std::vector<PictureRef> pictures() const;
    // Rows added by others (sounds) after they wrote their files.
    void addRow(ManifestRow row) { extraRows_.push_back(std::move(row)); }

private:
    struct Picture {
        ManifestRow row;
        Canvas canvas;
        bool scrambled = false;
    };
    struct TextFile {
        ManifestRow row;
        std::string content;
    };
    std::map<std::string, std::vector<Picture>> frames_;  // by sheet
    std::map<std::string, Picture> images_;
    std::map<std::string, TextFile> texts_;
    std::map<std::string, bool> scrambledSheets_;
    std::vector<ManifestRow> sheetRows_;
    std::vector<ManifestRow> extraRows_;
};

}  // namespace assetgen
