// The 2x art set holds every image of the base set, drawn at twice its pixels (sheets, frames,
// plain files and backgrounds alike), and nothing else; and the set a screen gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/assets/ResFiles.h"
#include "game/platform/ArtSets.h"
#include "game/platform/Scramble.h"

namespace fs = std::filesystem;
using namespace restest;

namespace {

bool imageSize(const std::string& path, bool scrambled, int& w, int& h) {
    std::vector<std::uint8_t> bytes = readBytes(path);
    if (scrambled) scrambleInPlace(bytes.data(), bytes.size());
    return decodeImage(bytes, w, h);
}

TEST(ArtSets, TheDenseSetIsEveryBaseImageAtTwiceItsPixelsAndNothingElse) {
    const std::string base = resDir(), dense = base + "/" + artSetFolder(2);
    std::set<std::string> expected;
    for (const auto& r : readManifest(std::string(QUENLAR_BINARY_DIR) + "/assets-manifest.tsv")) {
        if (r.kind == "framelist") expected.insert(r.name);
        if (r.kind != "png" && r.kind != "jpg" && r.kind != "sheet") continue;
        expected.insert(r.name);
        const bool scrambled = r.location == "file, scrambled";
        int bw = 0, bh = 0, dw = 0, dh = 0;
        ASSERT_TRUE(imageSize(base + "/" + r.name, scrambled, bw, bh)) << r.name;
        ASSERT_TRUE(imageSize(dense + "/" + r.name, scrambled, dw, dh)) << "2x/" << r.name;
        // Sheets are packed again, so only their frames keep the exact ratio.
        if (r.kind == "sheet") continue;
        EXPECT_EQ(dw, 2 * bw) << r.name;
        EXPECT_EQ(dh, 2 * bh) << r.name;
    }
    for (const auto& sheet : kSheets) {
        Sheet b, d;
        ASSERT_TRUE(readSheet(base, sheet, b)) << sheet;
        ASSERT_TRUE(readSheet(dense, sheet, d)) << "2x/" << sheet;
        EXPECT_EQ(b.textureFileName, d.textureFileName);
        ASSERT_EQ(b.frames.size(), d.frames.size()) << sheet;
        for (const auto& [name, f] : b.frames) {
            ASSERT_TRUE(d.frames.count(name)) << sheet << ":" << name;
            EXPECT_EQ(d.frames[name].w, 2 * f.w) << name;
            EXPECT_EQ(d.frames[name].h, 2 * f.h) << name;
            EXPECT_LE(d.frames[name].x + d.frames[name].w, d.width) << name;
            EXPECT_LE(d.frames[name].y + d.frames[name].h, d.height) << name;
        }
    }
    std::set<std::string> found;
    for (const auto& e : fs::directory_iterator(dense)) found.insert(e.path().filename().string());
    EXPECT_EQ(found, expected);
}

// A set with a sheet's frame list or image gone or garbled is not drawn: its frames only fit its
// own images, and mixed with the base set's they cut the wrong rects or show nothing.
TEST(ArtSets, ASetWithASheetMissingOrGarbledIsRefusedNamingTheFile) {
    const std::string whole = resDir() + "/" + artSetFolder(2);
    EXPECT_EQ(artSetFault(whole), "");
    const fs::path folder = fs::path(QUENLAR_BINARY_DIR) / "art-set-fault-test";
    struct Case {
        const char* file;
        const char* text;  // nullptr: the file is removed
        const char* fault;
    } cases[] = {
        {"Sprite.png", nullptr, "Sprite.png is missing"},
        {"dlg.plist", nullptr, "dlg.plist is missing"},
        {"menu.plist", "garbage\n", "menu.plist is not a frame list"},
        {"effect.plist", "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>frames",
         "effect.plist is not a frame list"},
        {"csb_Quenlar_effect.plist",
         "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict/>"
         "</dict></plist>\n",
         "csb_Quenlar_effect.plist is not a frame list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const char* sheet : kArtSheets)
            for (const char* ext : {".plist", ".png"})
                fs::copy_file(whole + "/" + sheet + ext, folder / (std::string(sheet) + ext));
        fs::remove(folder / c.file);
        if (c.text) std::ofstream(folder / c.file) << c.text;
        EXPECT_EQ(artSetFault(folder.string()), folder.string() + "/" + c.fault);
    }
    fs::remove_all(folder);
}

// The check finds a set as the search path will: beside the program when the game was started
// from another folder (./scripts/play.sh starts build/quenlar from the project's folder).
TEST(ArtSets, TheCheckFindsTheSetBesideTheProgramFromAnotherFolder) {
    // The test program runs in tests/ of the build folder: ../res/2x from there is the set, and
    // from a folder two levels into the build folder it is nothing.
    const fs::path elsewhere = fs::path(QUENLAR_BINARY_DIR) / "art-set-cwd-test" / "inner";
    fs::create_directories(elsewhere);
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere);
    const std::string fault = artSetFault("../res/" + artSetFolder(2));
    fs::current_path(before);
    fs::remove_all(elsewhere.parent_path());
    EXPECT_EQ(fault, "");
}

TEST(ArtSets, AScreenGetsTheSetItStretchesLeast) {
    struct Case {
        float pixelsPerPoint;
        int scale;
    } cases[] = {
        {0.67f, 1},  // 320 x 480: the design is 533 x 800, shrunk
        {1.0f, 1},   // 480 x 800
        {1.15f, 1},  // 552 x 920, the most the base set is stretched
        {1.16f, 2},  //
        {1.5f, 2},   // 720 x 1280
        {2.25f, 2},  // 1080 x 1920
        {2.44f, 2},  // a 390-point phone at three pixels a point
        {3.0f, 2},   // 1440 x 3200
    };
    for (const Case& c : cases)
        EXPECT_EQ(artScaleFor(c.pixelsPerPoint), c.scale) << c.pixelsPerPoint;
}

}  // namespace
