// Every asset name the game uses resolves in res/, every name inside res/ (node files, particle
// files, level maps) resolves too, and nothing is generated that nobody uses; the manifest that
// assetgen writes matches res/ both ways.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>

#include "engine/resources/PlistReader.h"
#include "game/assets/ResFiles.h"
#include "game/board/ObstacleKinds.h"

namespace fs = std::filesystem;
using namespace restest;

namespace {

// Cross-checks three views of the generated assets: the names hard-coded here for the game, the
// names found inside the generated files, and what is really on disk or in the manifest. Each name
// travels as a Use, whose flag decides whether it is looked up among the sheets' frames or among
// the plain files. The fixture loads the file list and the sheets before each test. The tests then
// compare in both directions, so a missing asset and a leftover one both fail, and a new asset
// needs an entry in these lists or a reference inside res/.
struct Use {
    std::string name;
    bool frame;  // a frame of one of the preloaded sheets; otherwise a plain file
};

// The pattern must hold exactly one int conversion, as nothing checks it against the argument.
// Results longer than 95 characters would be cut by snprintf.
std::string fmt(const char* pattern, int n) {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// The names the game's code asks for, with %d patterns expanded over the values it uses.
std::vector<Use> gameNames() {
    std::vector<Use> u;
    // The three helpers append to the same list and differ only in the frame flag, which later
    // selects the lookup.
    auto frames = [&u](std::initializer_list<const char*> names) {
        for (const char* n : names) u.push_back({n, true});
    };
    auto files = [&u](std::initializer_list<const char*> names) {
        for (const char* n : names) u.push_back({n, false});
    };
    // Both ends are included: 0 to 11 with "map_gate%d.png" gives twelve names, map_gate0.png to
    // map_gate11.png.
    auto range = [&u](const char* pattern, int from, int to, bool frame) {
        for (int i = from; i <= to; ++i) u.push_back({fmt(pattern, i), frame});
    };
    range("fruit%d.png", 1, 10, true);
    range("fruitmove%d.png", 1, 6, true);
    range("zhouweibian%d.png", 1, 6, true);
    frames({"color.png", "linkcolor.png", "frommode.png", "fromtomode.png", "djmao.png",
            "daojubk.png", "dj_heng.png", "dj_shu.png", "dj_zhouwei.png", "dj_tongse.png",
            "dj_zhouweibian.png", "dj_lianjie.png"});
    // Each obstacle kind's frame at every strength and its target icon.
    for (const ObstacleKind& row : kObstacleKinds) {
        // Strength counts from 1, so a kind with maxStrength 3 adds three frames and then its
        // icon.
        for (int strength = 1; strength <= row.maxStrength; ++strength)
            u.push_back({obstacleFrame(row.kind, strength), true});
        u.push_back({row.targetIcon, true});
    }
    frames({"lineshu1.png",
            "lineshu2.png",
            "lineshu99.png",
            "di1.png",
            "di2.png",
            "road1.png",
            "road9.png",
            "road_arrow.png",
            "b1.png",
            "b2.png",
            "b3.png",
            "b2x.png",
            "zylayer.png",
            "hand1.png",
            "numberpaddle.png",
            "kongge.png",
            "modecount.png",
            "fruitclear01.png",
            "no-more-match.png",
            "dlgbk.png",
            "ui_label_points.png",
            "video_jindu2.png",
            "dot9.png",
            "dot10.png",
            "mu_frommode.png",
            "mu_djmao.png",
            "mu_modecount.png",
            "mu_clearmacnumber.png",
            "gou.png",
            "ui_reason_moves.png",
            "ui_reason_time.png",
            "ui_reason_nomatch.png"});
    range("map_gate%d.png", 0, 11, true);
    // The ice and mud breaks use sheet frames, the link ice breaks the same names as files.
    for (int f : {1, 3, 4, 5, 6, 7, 8}) {
        // The number is padded to two digits, so 3 gives bing2_1_03.png. The list skips 2, so a
        // generated bing2_1_02.png would count as unused unless something inside res/ names it.
        u.push_back({fmt("bing2_1_%02d.png", f), true});
        u.push_back({fmt("bing2_1_%02d.png", f), false});
    }
    for (int f : {1, 3, 4, 5, 6, 7, 8, 9}) {
        u.push_back({fmt("bing2_2_%02d.png", f), true});
        u.push_back({fmt("bing2_2_%02d.png", f), false});
    }
    files({"suo.png",
           "xing0.png",
           "xing1.png",
           "xing2.png",
           "xing3.png",
           "levelnumber.png",
           "menuBk.jpg",
           "gamebk.jpg",
           "loading00.png",
           "loading01.png",
           "loading03.png",
           "loadinglogo.png",
           "vediokuang.png",
           "adBanner.png",
           "leveltitle.png",
           "dothui.png",
           "levelnumber_narrow.png",
           "dotcai.png",
           "back.png",
           "targemubianscore.png",
           "dingnumber.png",
           "fruitnumber.png",
           "tie_pink.png",
           "tie_red.png",
           "tie_green.png",
           "tie_yellow.png",
           "tie_blue.png",
           "tie_purple.png"});
    range("number_score%d.png", 1, 6, false);
    // The sheets' own image and frame list are plain files in res/, so without these entries the
    // unused check would report them.
    for (const auto& s : kSheets) {
        u.push_back({s + ".png", false});
        u.push_back({s + ".plist", false});
    }
    files({"Layer.csb",
           "gameDing.csb",
           "targeNode.csb",
           "pauseNode.csb",
           "pauseNodeAd.csb",
           "winNode.csb",
           "winNodeAd.csb",
           "gameOverNode.csb",
           "gameOverNodeAd.csb",
           "videoNode.csb",
           "effect_linxian.csb",
           "effect_xiexian.csb",
           "effect_xuanze_pink.csb",
           "effect_xuanze_red.csb",
           "effect_xuanze_green.csb",
           "effect_xuanze_yellow.csb",
           "effect_xuanze_blue.csb",
           "effect_xuanze_purple.csb",
           "effect_hengbaozha_shengcheng.csb",
           "effect_shubaozha_shengcheng.csb",
           "effect_fanweibaozha_shengcheng.csb",
           "effect_shubaozha_xunhuan_daiji.csb",
           "effect_fanweibaozha_xunhuan_daiji.csb",
           "effect_hengbaozha.csb",
           "effect_shubaozha.csb",
           "effect_fanweibaozha.csb",
           "effect_wuxiao_baozha01.csb",
           "effect_wuxiao_baozha02.csb",
           "effect_teshulianxian_tishi.csb"});
    files({"play_particle_xiaochu_jewel.plist", "play_particle_xiaochu_white_01.plist",
           "play_particle_xiaochu_yanwu.plist", "play_particle_xuanze_star.plist",
           "play_particle_xuanze_star02.plist", "play_particle_xuanze_star03.plist",
           "play_particle_fly_01.plist", "play_particle_wuxiao_fly.plist",
           "win_particle_xingxing.plist"});
    return u;
}

// The first names are collected bare and get their folder and extension in one pass. The obstacle
// sounds are appended after that pass, so the table must already hold them as full paths relative
// to res/.
std::vector<std::string> soundNames() {
    std::vector<std::string> s = {"menumusic", "gamemusic"};
    for (int i = 1; i <= 8; ++i) s.push_back(fmt("select%02d", i));
    s.push_back("fruitclear");
    for (int i = 1; i <= 8; ++i) s.push_back(fmt("fruitclear%02d", i));
    for (const char* n :
         {"props2music",  "keycreate",   "props3music",   "cheer",     "win",      "gameover",
          "chongxinbuju", "flylizi1",    "keydesory",     "timeover3", "bomb",     "dialogin",
          "mutongclear",  "music_heng",  "progress_star", "dialogout", "createdj", "flylizi",
          "createguaiwu", "daojucreate", "effect-button", "timejishi"})
        s.push_back(n);
    for (auto& n : s) n = "sound/" + n + ".ogg";
    // A kind may leave either sound empty, and an empty one adds no name.
    for (const ObstacleKind& row : kObstacleKinds)
        for (const char* sound : {row.breakSound, row.crackSound})
            if (*sound) s.push_back(sound);
    return s;
}

// Holds one snapshot of res/ that the lookups and all four tests read.
class AssetNames : public ::testing::Test {
protected:
    // A sheet that cannot be read is a fatal failure here, so gtest skips the test body instead of
    // running it on half-filled data.
    void SetUp() override {
        dir = resDir();
        // Called without the second argument, so the 2x set is left out and these tests cover the
        // base set only.
        files = listRes(dir);
        for (const auto& s : kSheets) ASSERT_TRUE(readSheet(dir, s, sheets[s])) << s;
    }
    // Compares whole paths relative to res/, so a sound is found only with its "sound/" folder in
    // the name.
    bool hasFile(const std::string& n) const {
        return std::find(files.begin(), files.end(), n) != files.end();
    }
    // Any sheet will do: the lookup does not say or check which one holds the frame.
    bool hasFrame(const std::string& n) const { return !sheetOf(sheets, n).empty(); }

    // Names referenced by the generated node files, particle files and the level maps,
    // each with where it must be found.
    std::vector<std::pair<std::string, Use>> references() const {
        // Each entry pairs the file that holds the name with the name itself. Repeats are kept,
        // since callers either check each one or put them in a set.
        std::vector<std::pair<std::string, Use>> refs;
        for (const auto& f : files) {
            if (f.size() > 4 && f.substr(f.size() - 4) == ".csb") {
                auto j = nlohmann::json::parse(readBytes(dir + "/" + f), nullptr, false);
                // Walks the node tree with an explicit stack instead of recursion. The pointers
                // lead into j, so j must stay alive and unchanged until the stack is empty.
                std::vector<const nlohmann::json*> stack = {&j["root"]};
                while (!stack.empty()) {
                    const nlohmann::json& n = *stack.back();
                    stack.pop_back();
                    // A node without an imageType counts as using sheet frames. The one setting
                    // covers all four image keys of that node, while charMap and file below are
                    // always plain files.
                    bool frame = n.value("imageType", std::string("frame")) == "frame";
                    for (const char* key : {"image", "normal", "pressed", "disabled"})
                        if (n.contains(key)) refs.push_back({f, {n[key], frame}});
                    if (n.contains("charMap")) refs.push_back({f, {n["charMap"], false}});
                    if (n.contains("file")) refs.push_back({f, {n["file"], false}});
                    if (n.contains("children"))
                        for (const auto& c : n["children"]) stack.push_back(&c);
                }
            }
        }
        // The sheets' frame lists also end in .plist, so the "particle" part of the name is what
        // keeps them out of this pass.
        for (const auto& f : files) {
            if (f.find("particle") == std::string::npos || f.substr(f.size() - 6) != ".plist")
                continue;
            engine::ValueMap m = engine::PlistReader::readMapFile(dir + "/" + f);
            if (m.count("textureFileName"))
                refs.push_back({f, {m["textureFileName"].asString(), false}});
        }
        // listRes leaves the level folder out, so the maps are read straight from disk here.
        for (const auto& e : fs::directory_iterator(dir + "/level")) {
            pugi::xml_document doc;
            // A file that does not parse as XML is passed over without failing the test, so its
            // names go unchecked.
            if (!doc.load_file(e.path().c_str())) continue;
            std::string map = e.path().filename().string();
            for (auto g : doc.child("map").children("objectgroup")) {
                std::string group = g.attribute("name").value();
                for (auto o : g.children("object")) {
                    // Objects in this group carry the frame name without its extension: one named
                    // "abc" needs a frame abc.png. The help group below stores the name in a
                    // property and it is used as it stands.
                    if (group == "objhide")
                        refs.push_back(
                            {map, {std::string(o.attribute("name").value()) + ".png", true}});
                    if (group != "objhelp") continue;
                    for (auto p : o.child("properties").children("property"))
                        if (std::string(p.attribute("name").value()) == "HelpFileName")
                            refs.push_back({map, {p.attribute("value").value(), true}});
                }
            }
        }
        return refs;
    }

    std::string dir;
    std::vector<std::string> files;
    // Keyed by the names in kSheets, which are also what frame rows of the manifest give as their
    // location.
    std::map<std::string, Sheet> sheets;
};

TEST_F(AssetNames, ManifestMatchesResBothWays) {
    std::vector<Row> rows = readManifest(std::string(QUENLAR_BINARY_DIR) + "/assets-manifest.tsv");
    ASSERT_FALSE(rows.empty());
    // Frames are keyed by sheet and name together, so the same frame name in two sheets needs a
    // row for each. Files need only their path.
    std::set<std::string> fileRows;
    std::set<std::pair<std::string, std::string>> frameRows;
    for (const auto& r : rows) {
        if (r.kind == "frame") {
            frameRows.insert({r.location, r.name});
            // These two checks must stop the test before the lookup below, because operator[]
            // would otherwise insert an empty sheet or frame and compare against zeros.
            ASSERT_TRUE(sheets.count(r.location)) << r.name << " in unknown sheet " << r.location;
            ASSERT_TRUE(sheets[r.location].frames.count(r.name))
                << r.name << " not in " << r.location;
            const Frame& f = sheets[r.location].frames[r.name];
            EXPECT_EQ(f.w, r.width) << r.name;
            EXPECT_EQ(f.h, r.height) << r.name;
        } else {
            fileRows.insert(r.name);
            EXPECT_TRUE(hasFile(r.name)) << "listed but missing: " << r.name;
        }
    }
    // The other direction: whatever is on disk or in a sheet must have its row.
    for (const auto& f : files) EXPECT_TRUE(fileRows.count(f)) << "generated but unlisted: " << f;
    for (const auto& [sheet, s] : sheets)
        for (const auto& [name, f] : s.frames)
            EXPECT_TRUE(frameRows.count({sheet, name}))
                << "unlisted frame " << sheet << ":" << name;
}

TEST_F(AssetNames, EveryNameTheGameUsesResolves) {
    for (const auto& u : gameNames()) {
        if (u.frame)
            EXPECT_TRUE(hasFrame(u.name)) << "missing frame " << u.name;
        else
            EXPECT_TRUE(hasFile(u.name)) << "missing file " << u.name;
    }
    // Sounds are checked only when the folder exists, so a res/ made without them still passes.
    if (fs::exists(dir + "/sound")) {
        for (const auto& s : soundNames()) EXPECT_TRUE(hasFile(s)) << "missing " << s;
    }
}

TEST_F(AssetNames, EveryNameInsideResResolves) {
    auto refs = references();
    // Guards against an empty pass: if the reading above found next to nothing, the loop would
    // have little to check and succeed.
    EXPECT_GT(refs.size(), 100u);
    for (const auto& [from, u] : refs) {
        // a node file's frame name falls back to a file of that name
        bool ok = u.frame ? hasFrame(u.name) ||
                                (from.find(".csb") != std::string::npos && hasFile(u.name))
                          : hasFile(u.name);
        EXPECT_TRUE(ok) << from << " names " << u.name << " which is not in res/";
    }
}

TEST_F(AssetNames, NothingGeneratedIsUnused) {
    // Only names are kept, not the frame flag, so a file and a frame with the same name count as
    // used together.
    std::set<std::string> used;
    for (const auto& u : gameNames()) used.insert(u.name);
    for (const auto& [from, u] : references()) used.insert(u.name);
    // Added even when there is no sound folder, which does no harm because the checks below start
    // from what exists.
    for (const auto& s : soundNames()) used.insert(s);
    for (const auto& f : files) EXPECT_TRUE(used.count(f)) << "unused file " << f;
    for (const auto& [sheet, s] : sheets)
        for (const auto& [name, f] : s.frames)
            EXPECT_TRUE(used.count(name)) << "unused frame " << sheet << ":" << name;
}

}  // namespace
