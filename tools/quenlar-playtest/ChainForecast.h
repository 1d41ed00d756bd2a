// ChainForecast: what releasing a chain would do to the board's targets, read off the scene.
#pragma once

#include <vector>

#include "game/board/BoardCell.h"
#include "game/board/BoardGrid.h"
#include "game/board/BoardState.h"
#include "game/board/ChainRules.h"
#include "game/board/FruitType.h"

class FruitMode;
class GameScene;

// Progress is in target items, by target kind; a block that needs two hits and takes one, a
// number piece worn halfway, a drop item lowered part of the way count as part of an item.
struct Forecast {
    float progress[kTargetKinds] = {};
    int points = 0;                 // score the clear adds
    FruitDJ propMade = DjNone;      // the prop the chain leaves
    int propsFired = 0;             // props set off, including props set off by props
    int linesHit = 0;               // hits on the lines around cleared cells
    bool monsterDestroyed = false;  // so no monster spreads at the end of the turn
};

// The clear rule's outcome on a copy of the board (game/board/ChainClear.h), the falls left out,
// valued as target items: the chain, the props it sets off, the floors, obstacles and lines it
// hits, number pieces, drop items, the path mover and chain-count targets. The board is copied
// when the forecast is made: make one for each look at a board, and forecast that board's chains
// with it.
class ChainForecast {
public:
    explicit ChainForecast(GameScene& game);
    Forecast of(const std::vector<FruitMode*>& chain);

private:
    // A drop item's column below it: the cells holding a piece or a block, which it falls past.
    struct DropItem {
        std::vector<BoardCell> below;
    };

    void countPictures(const BoardGrid<bool>& floorGone, Forecast& f) const;
    void countDropItems(const BoardGrid<bool>& cleared, Forecast& f) const;
    void countMover(const ChainCells& chain, Forecast& f) const;

    GameScene& game_;
    BoardState board_;
    std::vector<DropItem> dropItems_;
};
