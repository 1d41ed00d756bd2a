// ChainForecast: what releasing a chain would do to the board's targets, read off the scene.
#pragma once

#include <vector>

#include "game/board/BoardCell.h"
#include "game/board/BoardGrid.h"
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

// A forecast of the clear rules without the falls: the chain, the props it sets off (and the
// props their blasts set off), the floors, ice, mud and monsters under and beside the cleared
// cells, the lines around them, number pieces, drop items, the path mover and chain-count
// targets. It only reads the scene, and notes the drop items when it is made: make one for each
// look at a board, and forecast that board's chains with it.
class ChainForecast {
public:
    explicit ChainForecast(GameScene& game);
    Forecast of(const std::vector<FruitMode*>& chain);

private:
    enum class Take { None, Chain, Blast, StandIn };
    struct Marker {
        FruitDJ kind;
        int x, y;
    };
    // A drop item's column below it: the cells holding a piece or a block, which it falls past.
    struct DropItem {
        std::vector<BoardCell> below;
    };

    bool inWindow(int x, int y) const;
    void placeChainMarkers(const std::vector<FruitMode*>& chain);
    FruitDJ crossingAtChainEnd(FruitDJ kind, int x, int y) const;
    FruitDJ crossingInBlast(FruitDJ kind, int x, int y) const;
    void fire(Marker marker, FruitType colour);  // a copy: blasts add markers
    void take(int x, int y, FruitDJ prop, FruitType colour);
    void clearCells(Forecast& f);
    void hitBlock(int x, int y, Forecast& f);
    void hitLines(int x, int y, Forecast& f);
    void countPictures(Forecast& f) const;
    void countDropItems(Forecast& f) const;
    void countMover(const std::vector<FruitMode*>& chain, Forecast& f) const;

    GameScene& game_;
    BoardGrid<Take> taken_;
    BoardGrid<bool> blockHit_;
    BoardGrid<bool> floorGone_;     // a floor block whose last hit this clear takes
    std::vector<BoardCell> order_;  // cells in the order they were taken
    std::vector<Marker> markers_;
    std::vector<DropItem> dropItems_;
};
