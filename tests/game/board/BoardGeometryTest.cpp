// BoardGeometry: which line strengths count as a wall (the level checker counts only unbreakable
// ones); the wall cases themselves are tested on the play scene in LinkTest.
#include <gtest/gtest.h>

#include "game/board/BoardGeometry.h"

namespace {

TEST(BoardGeometry, ALineCountsFromTheStrengthAsked) {
    struct Case {
        int strength, minStrength;
        bool separates;
    };
    const Case cases[] = {{0, 1, false},  {1, 1, true},   {2, 1, true},   {2, 2, true},
                          {2, 99, false}, {99, 99, true}, {-10, 1, false}};
    for (const Case& c : cases) {
        BoardGrid<int> heng, shu;
        heng.reset(0);
        shu.reset(0);
        shu[4][2] = c.strength;   // between (3, 2) and (4, 2)
        heng[3][2] = c.strength;  // between (3, 2) and (3, 3)
        SCOPED_TRACE(std::to_string(c.strength) + " from " + std::to_string(c.minStrength));
        EXPECT_EQ(linesSeparate(heng, shu, {3, 2}, {4, 2}, c.minStrength), c.separates);
        EXPECT_EQ(linesSeparate(heng, shu, {3, 3}, {3, 2}, c.minStrength), c.separates);
        // The two segments at the corner of (3, 2) close the diagonal to (4, 3).
        EXPECT_EQ(linesSeparate(heng, shu, {4, 3}, {3, 2}, c.minStrength), c.separates);
    }
}

}  // namespace
