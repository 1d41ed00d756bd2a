// assetgen: draws every image, sheet, node file and particle file of the game (and calls the
// sound synthesis) into one resource folder, deterministically.
//
//   assetgen OUTDIR [--manifest FILE.tsv] [--doc FILE.md] [--contact-sheet FILE.png [FILTER]]
//   assetgen --app-icons DIR     (only the web page's home-screen icons)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "assetgen/AppIcons.h"
#include "assetgen/AssetSet.h"
#include "assetgen/ContactSheet.h"
#include "assetgen/ManifestDoc.h"
#include "assetgen/Painters.h"
#include "engine/base/CommandLine.h"
#include "game/platform/ArtSets.h"

#if __has_include("assetgen/audio/Sounds.h")
#include "assetgen/audio/Sounds.h"
#define ASSETGEN_HAS_SOUNDS 1
#endif

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

struct Options {
    std::string outDir, manifest, doc, contactSheet, contactFilter, appIcons;
};

constexpr const char* kUsage =
    "usage: assetgen OUTDIR [--manifest FILE.tsv] [--doc FILE.md] "
    "[--contact-sheet FILE.png [FILTER]]\n"
    "       assetgen --app-icons DIR\n";

// Fills the options; false with the error to print when the command line cannot be run.
bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](std::string& dst) {
            if (i + 1 >= argc || argv[i + 1][0] == '-') {
                error = a + " needs a file name";
                return false;
            }
            dst = argv[++i];
            return true;
        };
        if (a == "--manifest") {
            if (!next(o.manifest)) return false;
        } else if (a == "--app-icons") {
            if (!next(o.appIcons)) return false;
        } else if (a == "--doc") {
            if (!next(o.doc)) return false;
        } else if (a == "--contact-sheet") {
            if (!next(o.contactSheet)) return false;
            if (!engine::endsWithPng(o.contactSheet)) {
                error = engine::pngNeededText("--contact-sheet");
                return false;
            }
            // A word after the sheet is its filter once OUTDIR is given.
            if (i + 1 < argc && argv[i + 1][0] != '-' && o.outDir.size())
                o.contactFilter = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            error = engine::unknownArgumentText(a);
            return false;
        } else if (o.outDir.empty()) {
            o.outDir = a;
        } else {
            error = engine::unknownArgumentText(a);
            return false;
        }
    }
    if (o.outDir.empty() && o.appIcons.empty()) error = "no OUTDIR to write the assets into";
    return error.empty();
}

// Everything but the level maps (copied in by the build) is rewritten from scratch.
void clearOutput(const fs::path& dir) {
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != "level") fs::remove_all(e.path());
}

void addSoundRows(AssetSet& set, const fs::path& dir) {
    fs::path soundDir = dir / "sound";
    if (!fs::exists(soundDir)) return;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(soundDir))
        names.push_back("sound/" + e.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const auto& n : names) set.addRow({n, "sound", "file", 0, 0, 0, "sound"});
}

void paintAll(AssetSet& set, int scale) {
    Canvas::setDrawingScale(scale);
    for (const auto& sheet : {kSheetMenu, kSheetSprite, kSheetEffect, kSheetDlg, kSheetCsbEffect})
        set.setSheetScrambled(sheet, true);
    paintPieces(set);
    paintBoard(set);
    paintTargets(set);
    paintCharMaps(set);
    paintScreens(set);
    paintEffects(set);
    paintParticles(set);
    paintLevelArt(set);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::string error;
    if (!parse(argc, argv, o, error)) return engine::optionError("assetgen", error);
    if (!o.appIcons.empty()) {
        fs::create_directories(o.appIcons);
        if (!writeAppIcons(o.appIcons)) return 1;
        if (o.outDir.empty()) return 0;
    }
    if (!displayFaceInstalled()) {
        std::fprintf(stderr,
                     "assetgen: the display face %s Bold is not installed (fonts-quicksand)\n",
                     kDisplayFamily);
        return 1;
    }
    auto start = std::chrono::steady_clock::now();
    fs::path out(o.outDir);
    clearOutput(out);

    AssetSet set;
    paintAll(set, 1);
    bool ok = set.write(out.string());
    // The same images drawn for screens with two and three pixels a design point, each set in
    // its own folder (res/2x, res/3x) with its own frame lists; the game picks one at launch.
    for (int scale : kDenseArtScales) {
        AssetSet dense;
        paintAll(dense, scale);
        ok &= dense.write((out / artSetFolder(scale)).string(), true);
    }
    Canvas::setDrawingScale(1);

#ifdef ASSETGEN_HAS_SOUNDS
    generateSounds(out.string());
#else
    // SOUNDS: generateSounds(resDir) from assetgen/audio/Sounds.h is called here once it exists.
#endif
    addSoundRows(set, out);

    if (!o.manifest.empty()) ok &= writeManifestTsv(set.manifest(), o.manifest);
    if (!o.doc.empty()) ok &= writeManifestDoc(set.manifest(), o.doc);
    if (!o.contactSheet.empty()) ok &= writeContactSheet(set, o.contactSheet, o.contactFilter);

    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu assets in %.2f s\n", set.manifest().size(), secs);
    return ok ? 0 : 1;
}
