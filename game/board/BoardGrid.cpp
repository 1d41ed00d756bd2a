// BoardGrid: the log line of an access off the board.
#include "game/board/BoardGrid.h"

#include "engine/base/Log.h"

void logOffBoardCell(int x, int y) {
    engine::log("BoardGrid: cell (%d, %d) is off the %d x %d board: read as empty, written nowhere",
                x, y, kBoardCols, kBoardRows);
}
