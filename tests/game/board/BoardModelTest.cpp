// Board model: layer resets, cell geometry, colour pick, clamped counters, seeding.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <thread>

#include "engine/base/EffectRandom.h"
#include "engine/base/Log.h"
#include "game/board/BoardModel.h"
#include "game/board/RandomSource.h"

namespace {

// The address is only stored in a layer and compared, so no real piece is needed; dereferencing it
// would be undefined behaviour.
FruitMode* fakePiece() {
    return reinterpret_cast<FruitMode*>(0x10);
}

TEST(BoardModel, ResetGridsPutsEveryLayerOutsideTheBoard) {
    BoardModel board;
    for (int x = 0; x < kBoardCols; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            // Each layer gets a value unlike its reset value, so a layer that resetGrids left out
            // would fail the checks below.
            board.typeMap[x][y] = kCellFixed;
            board.hengMap[x][y] = 99;
            board.shuMap[x][y] = 2;
            board.fruitMap[x][y] = fakePiece();
        }
    board.resetGrids();
    for (int x = 0; x < kBoardCols; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            EXPECT_EQ(board.typeMap[x][y], -10);
            EXPECT_EQ(board.hengMap[x][y], -10);
            EXPECT_EQ(board.shuMap[x][y], -10);
            EXPECT_EQ(board.fruitMap[x][y], nullptr);
        }
}

TEST(BoardModel, LayersAreIndependentPerCell) {
    BoardModel board;
    // There is no resetGrids call here, so the untouched cells also show that a new model starts
    // at -10 and null. (8, 26) is the last cell of the board.
    board.typeMap[8][26] = kCellFixed;
    board.typeMap[0][0] = Fruit3;
    EXPECT_EQ(board.typeMap[8][26], 101);
    EXPECT_EQ(board.typeMap[8][25], -10);
    EXPECT_EQ(board.typeMap[0][1], -10);
    EXPECT_EQ(board.hengMap[0][0], -10);
    EXPECT_EQ(board.blockMap[8][26], nullptr);
}

TEST(BoardModel, CellCentres) {
    BoardModel board;
    board.originX = 31.5f;
    board.originY = 140.0f;
    // The origin is the centre of cell (0, 0) and cells lie 60 apart on both axes, so column 8
    // adds 480 and row 26 adds 1560.
    EXPECT_EQ(board.getPostionByVec2(0, 0), engine::Vec2(31.5f, 140.0f));
    EXPECT_EQ(board.getPostionByVec2(8, 8), engine::Vec2(31.5f + 480, 140.0f + 480));
    EXPECT_EQ(board.getPostionByVec2(3, 26), engine::Vec2(31.5f + 180, 140.0f + 1560));
}

TEST(BoardModel, TargetsStartOff) {
    BoardModel board;
    for (int count : board.targetCount) EXPECT_EQ(count, -1);
}

TEST(BoardModel, ColourPickStaysWithinTheDrawnColours) {
    BoardModel board;
    board.colours = {5, 2, 6};
    board.colourCount = 3;
    board.boardRandom.seed(7);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) seen.insert(board.randomColour());
    // Comparing whole sets checks both ways: no colour outside the three turns up, and each of
    // them does. The fixed seed makes the 3000 draws repeat from run to run.
    EXPECT_EQ(seen, (std::set<int>{2, 5, 6}));
}

TEST(BoardModel, ColourPickIsColoursAtTheBoardDrawModCount) {
    BoardModel board;
    board.colours = {4, 1, 3, 6};
    board.colourCount = 4;
    BoardRandom draws;
    draws.seed(99);
    int expected[20];
    // A second generator on the same seed predicts the picks. It also pins the cost at one draw a
    // pick: an extra draw inside randomColour would put the two sequences out of step.
    for (int& e : expected) e = board.colours[draws.below(4)];
    board.boardRandom.seed(99);
    for (int e : expected) EXPECT_EQ(board.randomColour(), e);
}

TEST(BoardRandom, DrawsTheStandardTwisterSequence) {
    // The 10000th value of a default-seeded 32-bit Mersenne twister is fixed by the language:
    // every build and library draws the same board.
    BoardRandom draws;
    // 5489 is the default seed of the standard 32-bit twister, which the known 10000th value
    // depends on.
    draws.seed(5489);
    int last = 0;
    for (int i = 0; i < 10000; ++i) last = draws.next();
    // The draw is the 32-bit output without its lowest bit, so it fits a non-negative int:
    // 4123659995 becomes 2061829997.
    EXPECT_EQ(last, int(4123659995u >> 1));
    // A range of 0 has to give 0, not a division by zero.
    EXPECT_EQ(draws.below(0), 0);
}

TEST(BoardModel, ColourPickWithoutColoursLogsAndGivesNone) {
    // The capture is set up before the call, so the message logged there is caught.
    engine::LogCapture log;
    BoardModel board;
    EXPECT_EQ(board.randomColour(), FruitNone);
    EXPECT_TRUE(log.contains("randomColour"));
}

TEST(TurnCounter, DecrementAtZeroIsLoggedAndClamped) {
    engine::LogCapture log;
    BoardModel board;
    board.actionCount.add();
    EXPECT_EQ(board.actionCount.sub(), 0);
    EXPECT_FALSE(log.contains("below 0"));
    // The count is already 0, so this step would reach -1; it is held at 0 and logged under the
    // counter's name.
    EXPECT_EQ(board.actionCount.sub(), 0);
    EXPECT_TRUE(log.contains("actionCount below 0"));
    board.downCount--;
    EXPECT_EQ(board.downCount, 0);
    EXPECT_TRUE(log.contains("downCount below 0"));
    // Counting resumes from the clamped 0: up to 2, then down to 1. A hidden -1 would end at 0.
    ++board.downCount;
    ++board.downCount;
    --board.downCount;
    EXPECT_EQ(board.downCount, 1);
}

TEST(RandomSource, OverrideReplacesTheClockForBothGenerators) {
    setSeedOverride(1234);
    BoardModel board;
    EXPECT_EQ(board.seedRandom(), 1234);
    const int firstBoard = board.boardRandom.next();
    const int firstEffect = engine::effectRandom();
    EXPECT_EQ(playSeed(), 1234);
    // Seeding again rewinds both generators, so the first draw of each repeats.
    EXPECT_EQ(board.seedRandom(), 1234);
    EXPECT_EQ(board.boardRandom.next(), firstBoard);
    EXPECT_EQ(engine::effectRandom(), firstEffect);
    // The override lives outside the board object, so it must be cleared or later tests would run
    // on 1234 too.
    clearSeedOverride();
    EXPECT_FALSE(hasSeedOverride());
}

// The seed is the wall clock in milliseconds, kept to its low 32 bits: it reads what the system
// clock says, and two reads 30 ms apart are about 30 apart (a seconds clock or a constant is not).
TEST(RandomSource, ClockSeedIsMilliseconds) {
    auto clockMs = [] {
        using namespace std::chrono;
        const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
        return static_cast<std::uint32_t>(ms.count());
    };
    const std::uint32_t before = clockMs();
    const std::uint32_t a = static_cast<std::uint32_t>(wallClockSeed());
    // Unsigned subtraction stays right when the low 32 bits wrap between the reads: from
    // 4294967294 to 3 is 5.
    EXPECT_LE(a - before, 50u);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const std::uint32_t b = static_cast<std::uint32_t>(wallClockSeed());
    EXPECT_GE(b - a, 30u);
    // The wide upper bound leaves room for a sleep that overruns on a busy machine.
    EXPECT_LE(b - a, 500u);
}

}  // namespace
