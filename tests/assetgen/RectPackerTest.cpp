// The sheet packer: every rectangle inside the sheet and a gap apart from the others and the
// edges, the sheet's sides in steps, a fill figure on sets like the game's sheets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assetgen/RectPacker.h"

using namespace assetgen;

namespace {

// Packs sets of rectangles with packRects() and judges the layouts by rule, with exact coordinates
// only for a lone rectangle. repeated() and joined() build the size lists, brokenRule() names the
// first rule a layout breaks, and fill() gives the share of the sheet that is covered. The tests
// share these rules: a gap of 2, sides in steps of 4, no side above 2048.
constexpr PackRules kRules{2, 4, 2048};

std::vector<RectSize> repeated(int count, RectSize s) {
    return std::vector<RectSize>(size_t(count), s);
}

std::vector<RectSize> joined(std::initializer_list<std::vector<RectSize>> parts) {
    std::vector<RectSize> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// What the layout of `sizes` breaks, or empty when it holds.
std::string brokenRule(const std::vector<RectSize>& sizes, const RectLayout& l,
                       const PackRules& r) {
    // Has to come first, since the loops below index the places by the positions of the sizes.
    if (l.places.size() != sizes.size()) return "not one place per rectangle";
    if (l.width % r.sideStep || l.height % r.sideStep) return "a side off the step";
    if (l.width > r.longestSide || l.height > r.longestSide) return "a side too long";
    for (size_t i = 0; i < sizes.size(); ++i) {
        const RectPlacement& p = l.places[i];
        const RectSize& s = sizes[i];
        // The gap is due at all four edges: a width of 100 at x 2 just fits a sheet 104 wide (2 +
        // 100 + 2), and at x 3 it does not.
        if (p.x < r.gap || p.y < r.gap || p.x + s.w + r.gap > l.width ||
            p.y + s.h + r.gap > l.height)
            return "rectangle " + std::to_string(i) + " within the gap of the edge";
        // Starting at i + 1 looks at each pair once and never compares a rectangle with itself.
        for (size_t j = i + 1; j < sizes.size(); ++j) {
            const RectPlacement& q = l.places[j];
            const RectSize& t = sizes[j];
            // Clearance along one axis is enough, and neighbours share a single gap: beside a 64
            // wide piece at x 2 the next may start at x 68.
            bool apart = p.x + s.w + r.gap <= q.x || q.x + t.w + r.gap <= p.x ||
                         p.y + s.h + r.gap <= q.y || q.y + t.h + r.gap <= p.y;
            if (!apart)
                return "rectangles " + std::to_string(i) + " and " + std::to_string(j) +
                       " closer than the gap";
        }
    }
    return "";
}

double fill(const std::vector<RectSize>& sizes, const RectLayout& l) {
    double area = 0;
    // The cast comes before the product, so the area is computed in double and not in int.
    for (const RectSize& s : sizes) area += double(s.w) * s.h;
    return area / (double(l.width) * l.height);
}

TEST(RectPacker, PacksGameLikeSetsTightlyAndApart) {
    const struct {
        const char* name;
        std::vector<RectSize> sizes;
        // Gaps keep the fill below 1: a 64 x 64 piece takes up 66 x 66 with its gap, at most about
        // 0.94, and a 22 x 124 strip 24 x 126, at most about 0.90.
        double minFill;
    } cases[] = {
        {"pieces", repeated(40, {64, 64}), 0.90},
        {"line strips", repeated(30, {22, 124}), 0.86},
        {"board sheet",
         joined({repeated(2, {480, 163}),
                 repeated(17, {420, 120}),
                 repeated(7, {130, 130}),
                 repeated(4, {128, 128}),
                 repeated(3, {22, 124}),
                 repeated(33, {64, 64}),
                 repeated(12, {100, 44}),
                 repeated(3, {110, 30}),
                 {{120, 180}, {96, 96}, {404, 28}, {392, 18}, {4, 4}}}),
         0.92},
        {"dialogs",
         joined({{{480, 800}, {400, 560}, {400, 460}, {440, 230}, {380, 200}, {240, 78}},
                 repeated(2, {340, 74}),
                 repeated(2, {300, 74}),
                 repeated(3, {320, 40}),
                 repeated(12, {64, 64}),
                 repeated(2, {110, 110}),
                 repeated(2, {140, 90})}),
         0.92},
        {"effects",
         joined({repeated(2, {160, 160}),
                 repeated(2, {128, 128}),
                 repeated(6, {100, 100}),
                 {{256, 48}, {170, 32}, {120, 32}, {36, 30}, {26, 26}}}),
         0.90},
    };
    for (const auto& c : cases) {
        std::optional<RectLayout> l = packRects(c.sizes, kRules);
        // Stops the test here, as the lines below dereference the layout.
        ASSERT_TRUE(l) << c.name;
        EXPECT_EQ(brokenRule(c.sizes, *l, kRules), "") << c.name;
        EXPECT_GE(fill(c.sizes, *l), c.minFill) << c.name << ": " << l->width << " x " << l->height;
    }
}

TEST(RectPacker, OneRectangleGetsTheGapAroundItRoundedToTheStep) {
    std::optional<RectLayout> l = packRects({{100, 50}}, kRules);
    ASSERT_TRUE(l);
    // 100 + 2 + 2 is 104, already a multiple of 4; the height 50 + 2 + 2 = 54 goes up to 56.
    EXPECT_EQ(l->width, 104);
    EXPECT_EQ(l->height, 56);
    EXPECT_EQ(l->places[0].x, 2);
    EXPECT_EQ(l->places[0].y, 2);
}

// A side of 2045 needs 2049 with its two gaps, one more than a sheet allows, while 2044 needs
// exactly 2048 and is accepted at the end. Five squares of 1000 cover 5,000,000, more than the
// 4,194,304 of the largest sheet.
TEST(RectPacker, RefusesWhatCannotFit) {
    const struct {
        const char* name;
        std::vector<RectSize> sizes;
    } cases[] = {
        {"wider than a sheet", {{2045, 10}}},
        {"taller than a sheet", {{10, 2045}}},
        {"more than one sheet holds", repeated(5, {1000, 1000})},
    };
    for (const auto& c : cases) EXPECT_FALSE(packRects(c.sizes, kRules)) << c.name;
    EXPECT_TRUE(packRects({{2044, 2044}}, kRules));
}

}  // namespace
