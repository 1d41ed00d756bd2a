// Helpers for the asset tests: the generated res/ folder, its manifest, frame lists and images.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace restest {

struct Row {
    std::string name, kind, location;
    int width = 0, height = 0;
};

struct Frame {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Sheet {
    std::string name;             // "menu", ...
    std::string textureFileName;  // from the frame list metadata
    int format = 0;
    int width = 0, height = 0;  // metadata size
    std::map<std::string, Frame> frames;
};

inline const std::vector<std::string> kSheets = {"menu", "Sprite", "effect", "dlg",
                                                 "csb_Quenlar_effect"};

std::string resDir();
std::vector<std::uint8_t> readBytes(const std::string& path);
// Files under res/ relative to it, sorted; the copied level maps are left out, and so are the
// art sets for denser screens (res/2x) unless asked for.
std::vector<std::string> listRes(const std::string& dir, bool withArtSets = false);
std::vector<Row> readManifest(const std::string& path);
// Reads "<dir>/<sheet>.plist"; false when it does not parse as a format-2 frame list.
bool readSheet(const std::string& dir, const std::string& sheet, Sheet& out);
// Decodes PNG or JPEG bytes; false when they are not an image.
bool decodeImage(const std::vector<std::uint8_t>& bytes, int& width, int& height);
// The sheet holding a frame of that name, or "".
std::string sheetOf(const std::map<std::string, Sheet>& sheets, const std::string& frame);

}  // namespace restest
