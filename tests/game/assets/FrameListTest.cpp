// Every sheet's frame list: format 2, names its own texture, gives the texture's real size, and
// every frame lies inside the sheet, 2 px from its edges and from every other frame (the gap
// each frame's repeated border pixels fill).
#include <gtest/gtest.h>

#include "game/assets/ResFiles.h"
#include "game/platform/Scramble.h"

using namespace restest;

namespace {

constexpr int kGap = 2;

TEST(FrameLists, FramesLieInsideTheirSheet) {
    for (const auto& name : kSheets) {
        Sheet s;
        ASSERT_TRUE(readSheet(resDir(), name, s)) << name;
        EXPECT_EQ(s.format, 2) << name;
        EXPECT_EQ(s.textureFileName, name + ".png");
        std::vector<std::uint8_t> bytes = readBytes(resDir() + "/" + name + ".png");
        scrambleInPlace(bytes.data(), bytes.size());
        int w = 0, h = 0;
        ASSERT_TRUE(decodeImage(bytes, w, h)) << name;
        EXPECT_EQ(w, s.width) << name;
        EXPECT_EQ(h, s.height) << name;
        EXPECT_FALSE(s.frames.empty()) << name;
        std::vector<std::pair<std::string, Frame>> list(s.frames.begin(), s.frames.end());
        for (size_t i = 0; i < list.size(); ++i) {
            const Frame& f = list[i].second;
            EXPECT_TRUE(f.x >= kGap && f.y >= kGap && f.w > 0 && f.h > 0 && f.x + f.w + kGap <= w &&
                        f.y + f.h + kGap <= h)
                << name << ":" << list[i].first;
            for (size_t j = i + 1; j < list.size(); ++j) {
                const Frame& g = list[j].second;
                bool apart = f.x + f.w + kGap <= g.x || g.x + g.w + kGap <= f.x ||
                             f.y + f.h + kGap <= g.y || g.y + g.h + kGap <= f.y;
                EXPECT_TRUE(apart) << list[i].first << " is too close to " << list[j].first;
            }
        }
    }
}

}  // namespace
