// BoardGrid: cells off the 9 x 27 board read as empty and take no write, so a column or row one
// past the edge never reaches a neighbouring layer.
#include <gtest/gtest.h>

#include <climits>

#include "engine/base/Log.h"
#include "game/board/BoardModel.h"

namespace {

FruitMode* fakePiece() {
    return reinterpret_cast<FruitMode*>(0x10);
}
FruitBlock* fakeBlock() {
    return reinterpret_cast<FruitBlock*>(0x20);
}

struct OffBoard {
    int x, y;
} const kOffBoard[] = {
    {kBoardCols, 0},  // the mover's column 9: once the first cell of the next layer
    {kBoardCols, kBoardRows - 1},
    {-1, 0},
    {0, -1},
    {0, kBoardRows},
    {INT_MIN, INT_MAX},
};

TEST(BoardGrid, OffTheBoardReadsAsEmptyAndTakesNoWrite) {
    for (const OffBoard& c : kOffBoard) {
        SCOPED_TRACE(testing::Message() << "cell (" << c.x << ", " << c.y << ")");
        BoardModel board;
        board.resetGrids();
        for (int x = 0; x < kBoardCols; ++x)
            for (int y = 0; y < kBoardRows; ++y) board.floorMap[x][y] = fakeBlock();
        engine::LogCapture logs;

        board.fruitMap[c.x][c.y] = fakePiece();
        board.typeMap[c.x][c.y] = kCellFixed;
        EXPECT_EQ(board.fruitMap[c.x][c.y], nullptr);
        EXPECT_EQ(board.typeMap[c.x][c.y], -10);  // the layer's empty value
        const BoardModel& seen = board;
        EXPECT_EQ(seen.hengMap[c.x][c.y], -10);
        EXPECT_TRUE(logs.contains("is off the 9 x 27 board"));

        for (int x = 0; x < kBoardCols; ++x)
            for (int y = 0; y < kBoardRows; ++y) {
                ASSERT_EQ(board.fruitMap[x][y], nullptr) << x << "," << y;
                ASSERT_EQ(board.floorMap[x][y], fakeBlock()) << x << "," << y;
                ASSERT_EQ(board.typeMap[x][y], -10) << x << "," << y;
            }
    }
}

TEST(BoardGrid, TheCornersAreOnTheBoard) {
    BoardGrid<int> grid;
    grid.reset(-1);
    engine::LogCapture logs;
    grid[0][0] = 1;
    grid[kBoardCols - 1][kBoardRows - 1] = 2;
    EXPECT_EQ(grid[0][0], 1);
    EXPECT_EQ(grid[kBoardCols - 1][kBoardRows - 1], 2);
    EXPECT_EQ(grid[1][0], -1);
    EXPECT_TRUE(logs.lines().empty());
}

}  // namespace
