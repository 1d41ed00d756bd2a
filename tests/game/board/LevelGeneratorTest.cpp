// The level generator: one level per number on every build, its map read back as drawn, the
// game's table made by this generator, the difficulty cycle.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/resources/TmxMap.h"
#include "game/board/GeneratedLevels.h"
#include "game/board/LevelBoard.h"

namespace {

// Digests of a few draws as every build must make them (a standard library's distributions or
// a floating-point step in the generator would move them).
constexpr struct {
    int number, difficulty, attempt, limit;
    std::uint32_t digest;
} kGolden[] = {
    {121, 45, 0, 20, 989272007u},
    {200, 30, 3, 35, 3110008480u},
    {987, 60, 1, 12, 3719334296u},
};

TEST(LevelGenerator, ANumberGivesOneLevelOnEveryBuild) {
    for (const auto& g : kGolden) {
        const GeneratedLevel a = generateLevel(g.number, g.difficulty, g.attempt, g.limit);
        const GeneratedLevel b = generateLevel(g.number, g.difficulty, g.attempt, g.limit);
        EXPECT_EQ(a.rule, b.rule);
        EXPECT_EQ(a.cells, b.cells);
        EXPECT_EQ(generatedMapText(a.map), generatedMapText(b.map));
        EXPECT_EQ(generatedDigest(a), g.digest) << g.number << ": " << a.rule << "\n" << a.cells;
    }
    // Other numbers and other draws of one number are other levels; the limit is only the
    // rule string's.
    EXPECT_NE(generateLevel(121, 45, 0, 20).cells, generateLevel(122, 45, 0, 20).cells);
    EXPECT_NE(generateLevel(121, 45, 0, 20).cells, generateLevel(121, 45, 1, 20).cells);
    EXPECT_EQ(generateLevel(121, 45, 0, 20).cells, generateLevel(121, 30, 0, 50).cells);
    EXPECT_EQ(generateLevel(121, 45, 0, 20).rule.rfind("1121^20#", 0), 0u);
}

// The map text goes through the engine's reader and the level loader as a designed map does,
// and comes back with the lines and portals drawn.
TEST(LevelGenerator, TheMapReadsBackToTheLevelDrawn) {
    int lines = 0, portals = 0;
    for (int number = 121; number <= 400; ++number) {
        const GeneratedLevel g = generateLevel(number, 45, 0, 30);
        std::unique_ptr<engine::TmxMap> map = engine::TmxMap::parse(generatedMapText(g.map), "");
        ASSERT_NE(map, nullptr) << number;
        const LevelBoard board = makeLevelBoard(g.id, g.rule, g.cells, map.get());
        ASSERT_TRUE(board.rejections.empty()) << number << ": " << board.rejections[0].why;
        for (int x = 0; x < kBoardCols; ++x)
            for (int y = 0; y < kBoardRows; ++y) {
                EXPECT_EQ(board.heng[x][y], hengTile(unsigned(g.map.hengTiles[x][y])).strength);
                EXPECT_EQ(board.shu[x][y], shuTile(unsigned(g.map.shuTiles[x][y])).strength);
                lines += board.heng[x][y] > 0 || board.shu[x][y] > 0;
            }
        ASSERT_EQ(board.portals.size(), g.map.portals.size()) << number;
        for (std::size_t i = 0; i < g.map.portals.size(); ++i) {
            EXPECT_EQ(board.portals[i],
                      (std::vector<BoardCell>{g.map.portals[i].first, g.map.portals[i].second}));
            ++portals;
        }
    }
    EXPECT_GT(lines, 0);
    EXPECT_GT(portals, 0);
}

// The table the game plays from is this generator's: each row's draw, regenerated with its
// limit, has the digest the level tool wrote (a changed generator needs `quenlar-levels limits`).
TEST(LevelGenerator, TheGamesTableIsTheGeneratorsOwn) {
    for (int i = 0; i < kGeneratedLevelCount; ++i) {
        const GeneratedLimit& row = kGeneratedLimits[i];
        ASSERT_EQ(row.number, kFirstGeneratedNumber + i);
        EXPECT_EQ(row.difficulty, cycleDifficulty(row.number));
        EXPECT_GE(row.limit, 10);
        EXPECT_LE(row.limit, 59);
        const GeneratedLevel g = tabledGeneratedLevel(generatedLevelId(row.number));
        EXPECT_EQ(generatedDigest(g), row.digest) << row.number;
        EXPECT_EQ(loadLevelBoard(g.id).rules.limit, row.limit) << row.number;
    }
}

// Four steps down from 45 % and a breather 30 points above the step before it, over and over.
TEST(LevelGenerator, TheDifficultyCycle) {
    const int expected[] = {45, 40, 35, 30, 60, 45, 40, 35, 30, 60};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(cycleDifficulty(121 + i), expected[i]) << 121 + i;
    EXPECT_EQ(cycleDifficulty(320), 60);
}

}  // namespace
