// The node files: each parses in our format, holds the named children the game looks up with
// the right types, timelines address real nodes, the creation effects emit their frame events
// and the chain segments reach the next piece at the preview's rotations.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "game/assets/ResFiles.h"

using namespace restest;
using nlohmann::json;

namespace {

// Reads the .csb files of the resource folder as JSON text and checks their structure without
// going through the engine's node reader. load() turns a file into a json value, childNamed()
// searches a node's direct children and collectTags() walks a whole subtree; the tests below are
// built from these. Parsing is told not to throw, so a missing file or bad text gives a discarded
// value, which the first two tests assert on before looking inside. The last test also needs a
// sheet's frame list, because a segment's length comes from the width of its frame.
json load(const std::string& name) {
    std::vector<std::uint8_t> bytes = readBytes(resDir() + "/" + name);
    return json::parse(bytes.begin(), bytes.end(), nullptr, false);
}

// Looks one level deep and returns the first match, or null both when the node has no children and
// when none has the name. The pointer leads into the json passed in, so that value has to outlive
// it; do not pass a temporary.
const json* childNamed(const json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (const auto& c : node["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

// Gathers the non-zero tags of the node and everything below it. Zero counts as no tag, so a track
// that lacks an actionTag, which also reads as 0, can never find a match in the set.
void collectTags(const json& node, std::set<int>& tags) {
    if (node.value("actionTag", 0) != 0) tags.insert(node["actionTag"].get<int>());
    if (node.contains("children"))
        for (const auto& c : node["children"]) collectTags(c, tags);
}

TEST(NodeFiles, EveryFileParsesAndItsTimelineAddressesItsNodes) {
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(resDir())) {
        if (e.path().extension() != ".csb") continue;
        ++count;
        std::string name = e.path().filename().string();
        json j = load(name);
        ASSERT_FALSE(j.is_discarded()) << name;
        EXPECT_EQ(j.value("format", ""), "quenlar-node") << name;
        EXPECT_EQ(j.value("version", 0), 1) << name;
        ASSERT_TRUE(j.contains("root") && j["root"].is_object()) << name;
        // A file without a timeline is valid and is done here; the checks below apply to animated
        // files.
        if (!j.contains("timeline")) continue;
        std::set<int> tags;
        collectTags(j["root"], tags);
        const json& t = j["timeline"];
        int duration = t.value("duration", 0);
        EXPECT_GT(duration, 0) << name;
        for (const auto& track : t["tracks"]) {
            EXPECT_TRUE(tags.count(track.value("actionTag", 0))) << name << " track of no node";
            // Starting at -1 allows a first key at frame 0 and rejects a key without a frame,
            // which reads as -1. Frames must rise strictly and may reach the duration: with a
            // duration of 10, keys 0, 5, 10 pass, while 0, 5, 5 fails at the second 5.
            int last = -1;
            for (const auto& k : track["keys"]) {
                int f = k.value("frame", -1);
                EXPECT_TRUE(f > last && f <= duration) << name << " key frame " << f;
                last = f;
            }
        }
    }
    // Without a lower bound an empty folder would pass, since the loop would have checked nothing.
    EXPECT_GE(count, 29);
}

TEST(NodeFiles, HoldTheNamedChildrenTheGameLooksUp) {
    struct Case {
        const char* file;
        std::vector<std::pair<const char*, const char*>> children;  // name, type
    };
    const std::vector<std::pair<const char*, const char*>> pause = {
        {"btResume", "Button"},   {"btRestart", "Button"},  {"btMenu", "Button"},
        {"btMusicOn", "Button"},  {"btMusicOff", "Button"}, {"btSoundOn", "Button"},
        {"btSoundOff", "Button"}, {"btHintOn", "Button"},   {"btHintOff", "Button"}};
    const std::vector<std::pair<const char*, const char*>> win = {
        {"bk", "Sprite"},       {"xing11", "Sprite"},     {"xing21", "Sprite"},
        {"xing31", "Sprite"},   {"lbScore", "TextAtlas"}, {"lbHighScore", "TextAtlas"},
        {"btReplay", "Button"}, {"btNext", "Button"},     {"btClose", "Button"}};
    const std::vector<std::pair<const char*, const char*>> over = {{"bk", "Sprite"},
                                                                   {"lbScore", "TextAtlas"},
                                                                   {"lbHighScore", "TextAtlas"},
                                                                   {"btReplay", "Button"},
                                                                   {"btClose", "Button"}};
    // Takes the list by value, so the plain list stays unchanged and the Ad file must hold the
    // same children plus adkuang.
    auto withAd = [](std::vector<std::pair<const char*, const char*>> v) {
        v.push_back({"adkuang", "Sprite"});
        return v;
    };
    std::vector<Case> cases = {
        {"gameDing.csb",
         {{"btPause", "Button"},
          {"spTime", "Sprite"},
          {"spMove", "Sprite"},
          {"spTarge", "Sprite"},
          {"lbTarge", "TextAtlas"},
          {"lbMove", "TextAtlas"},
          {"lbScore", "TextAtlas"},
          {"progress", "LoadingBar"},
          {"spStar11", "Sprite"},
          {"spStar21", "Sprite"},
          {"spStar31", "Sprite"}}},
        {"Layer.csb",
         {{"menuBk", "Sprite"},
          {"title", "Sprite"},
          {"btPlay", "Button"},
          {"btRate", "Button"},
          {"btRank", "Button"},
          {"btIconTui", "Button"},
          {"btMusicOn", "Button"},
          {"btMusicOff", "Button"},
          {"btSoundOn", "Button"},
          {"btSoundOff", "Button"}}},
        {"targeNode.csb", {{"targeNode", "Node"}}},
        {"pauseNode.csb", pause},
        {"pauseNodeAd.csb", withAd(pause)},
        {"winNode.csb", win},
        {"winNodeAd.csb", withAd(win)},
        {"gameOverNode.csb", over},
        {"gameOverNodeAd.csb", withAd(over)},
        {"videoNode.csb",
         {{"progress", "LoadingBar"},
          {"spmovesicon", "Sprite"},
          {"sptimeicon", "Sprite"},
          {"btPlayVideo", "Button"},
          {"btClose", "Button"}}},
    };
    for (const auto& c : cases) {
        json j = load(c.file);
        ASSERT_FALSE(j.is_discarded()) << c.file;
        for (const auto& [name, type] : c.children) {
            const json* n = childNamed(j["root"], name);
            ASSERT_NE(n, nullptr) << c.file << " lacks " << name;
            // A node that names no type counts as a plain Node, the same default the expected type
            // of targeNode relies on.
            EXPECT_EQ(n->value("type", "Node"), type) << c.file << ":" << name;
        }
    }
    json menu = load("Layer.csb");
    // newgame sits inside the button, not under the root, so it takes a second one-level lookup.
    const json* promo = childNamed(menu["root"], "btIconTui");
    ASSERT_NE(promo, nullptr);
    EXPECT_NE(childNamed(*promo, "newgame"), nullptr);
}

TEST(NodeFiles, CreationEffectsEmitTheirFrameEvents) {
    struct Case {
        const char* file;
        int event;
    } cases[] = {{"effect_hengbaozha_shengcheng.csb", 8},
                 {"effect_shubaozha_shengcheng.csb", 8},
                 {"effect_fanweibaozha_shengcheng.csb", 15}};
    for (const auto& c : cases) {
        // This copies the timeline out of the temporary document. If the timeline or its events
        // are absent, the loop runs over null, which has no elements, and the test fails at the
        // found check.
        json t = load(c.file)["timeline"];
        bool found = false;
        for (const auto& e : t["events"])
            if (e.value("value", -1) == c.event) {
                found = true;
                // An event must come strictly before the duration, whereas a key frame may sit on
                // it. A missing frame reads as -1, passes here and is caught by the next check.
                EXPECT_LT(e.value("frame", -1), t.value("duration", 0)) << c.file;
                EXPECT_GE(e.value("frame", -1), 0) << c.file;
            }
        EXPECT_TRUE(found) << c.file << " never emits " << c.event;
    }
}

TEST(NodeFiles, ChainSegmentsReachTheNextPiece) {
    Sheet fx;
    ASSERT_TRUE(readSheet(resDir(), "csb_Quenlar_effect", fx));
    struct Case {
        int dx, dy;
        const char* file;
        double rotation;  // clockwise degrees, rows count upwards
    } cases[] = {{1, 0, "effect_linxian.csb", 0},     {0, 1, "effect_linxian.csb", -90},
                 {-1, 0, "effect_linxian.csb", 180},  {0, -1, "effect_linxian.csb", 90},
                 {1, 1, "effect_xiexian.csb", -45},   {-1, 1, "effect_xiexian.csb", -135},
                 {-1, -1, "effect_xiexian.csb", 135}, {1, -1, "effect_xiexian.csb", 45}};
    // The cases cover the eight neighbours of a piece: the straight segment serves four of them
    // and the diagonal one the other four, each turned in steps of 90 degrees.
    for (const auto& c : cases) {
        json root = load(c.file)["root"];
        const json* line = childNamed(root, "line");
        ASSERT_NE(line, nullptr) << c.file;
        std::string image = line->value("image", "");
        ASSERT_TRUE(fx.frames.count(image)) << image;
        double ax = (*line)["anchor"][0], ay = (*line)["anchor"][1];
        // Just the horizontal scale matters, because the length is measured along x before
        // turning.
        double sx = (*line)["scale"][0];
        // A node without a position counts as standing at the origin.
        double px = line->contains("position") ? (*line)["position"][0].get<double>() : 0.0;
        double py = line->contains("position") ? (*line)["position"][1].get<double>() : 0.0;
        // the art starts at the piece's centre and runs along +x
        double w = fx.frames[image].w * sx;
        // The end point below is worked out from the origin, so it holds only if the middle of the
        // left edge lies exactly there.
        EXPECT_NEAR(ax, 0.0, 1e-9) << c.file;
        EXPECT_NEAR(ay, 0.5, 1e-9) << c.file;
        EXPECT_NEAR(px, 0.0, 1e-9);
        EXPECT_NEAR(py, 0.0, 1e-9);
        double a = c.rotation * M_PI / 180;
        // The sine is negated because the angle is clockwise while y grows upwards. At -45 degrees
        // both factors are about 0.707, so reaching (60, 60) takes a width near 84.85; at -90 a
        // width of 60 ends at (0, 60).
        double ex = w * std::cos(a), ey = -w * std::sin(a);
        EXPECT_NEAR(ex, c.dx * 60.0, 0.5) << c.file << " at " << c.rotation;
        EXPECT_NEAR(ey, c.dy * 60.0, 0.5) << c.file << " at " << c.rotation;
    }
}

}  // namespace
