// GameScene: the board and turn state its grids and members show, for the board's rules to read,
// and the turn state the rules hand back.
#include <algorithm>

#include "game/board/ObstacleRules.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitLine.h"
#include "game/pieces/FruitMode.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/play/GameScene.h"

BoardState GameScene::boardState() const {
    BoardState state;
    state.codes = typeMap;
    state.heng = hengMap;
    state.shu = shuMap;
    for (int x = 0; x < kBoardCols; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            state.pieces[x][y] = pieceState(fruitMap[x][y]);
            const FruitBlock* block = blockMap[x][y];
            const FruitBlock* floor = floorMap[x][y];
            state.blocks[x][y] = block ? block->GetType() : FruitNone;
            state.floors[x][y] = floor ? floor->GetType() : FruitNone;
            state.iced[x][y] = block && blockStopsChain(block->GetType());
            // The hits each block, floor and line still takes, for the clear's rules.
            state.blockStrength[x][y] = block ? block->GetIndex() : 0;
            state.floorStrength[x][y] = floor ? floor->GetIndex() : 0;
            state.hengHits[x][y] = hengLineMap[x][y] ? hengLineMap[x][y]->GetIndex() : 0;
            state.shuHits[x][y] = shuLineMap[x][y] ? shuLineMap[x][y]->GetIndex() : 0;
        }
    state.minCol = minCol;
    state.maxCol = maxCol;
    state.viewBottom = viewBottom;
    state.viewTop = viewTop;
    const std::size_t portals = std::min(downInCells.size(), downOutCells.size());
    for (std::size_t i = 0; i < portals; ++i)
        state.portals.push_back({downInCells[i], downOutCells[i]});
    return state;
}

TurnState GameScene::turnState() const {
    TurnState turn;
    for (const FruitMuBiao* target : muBiaoList)
        if (target) turn.targets.push_back({target->getType(), target->GetLeftCount()});
    turn.score = score;
    turn.targetScore = targetScore;
    turn.won = blWin;
    turn.moveMode = blMoveMode;
    turn.movesLeft = moveCount;
    turn.moveStart = moveStart;
    turn.helpSteps = int(helpPaths.size());
    turn.conveyors = paths;
    // A number piece that left the board (cleared or eaten) walks no more.
    for (const FruitMode* piece : numberFruits) {
        const int x = piece->GetX(), y = piece->GetY();
        if (BoardGrid<int>::contains(x, y) && fruitMap[x][y] == piece)
            turn.numberPieces.push_back({x, y});
    }
    turn.numberPiecesLinked = blNumberLink;
    turn.numberPiecesMayWalk = blNumberMove;
    turn.conveyorsMayMove = blPathMove;
    turn.monstersDone = blGuaiWuDone;
    turn.dropItemTurns = catTurns;
    turn.dropItemDue = blCatDue;
    turn.deadBoards = noLinkCount;
    turn.random = boardRandom;
    return turn;
}

void GameScene::takeTurnState(const TurnState& turn) {
    moveCount = turn.movesLeft;
    blNumberMove = turn.numberPiecesMayWalk;
    blPathMove = turn.conveyorsMayMove;
    blGuaiWuDone = turn.monstersDone;
    blCatDue = turn.dropItemDue;
    noLinkCount = turn.deadBoards;
    boardRandom = turn.random;
}

std::vector<BoardCell> GameScene::heldCells() const {
    std::vector<BoardCell> cells;
    // A held piece that left the board holds no cell.
    auto add = [&](const std::vector<FruitMode*>& pieces) {
        for (const FruitMode* piece : pieces) {
            const int x = piece->GetX(), y = piece->GetY();
            if (BoardGrid<int>::contains(x, y) && fruitMap[x][y] == piece) cells.push_back({x, y});
        }
    };
    add(selFruits);
    add(quanFruits);
    return cells;
}

PieceState GameScene::pieceState(const FruitMode* piece) {
    if (!piece) return {};
    return {piece->GetType(), piece->GetDJType(), piece->GetMaxCount()};
}

std::vector<PieceState> GameScene::chainPieces() const {
    std::vector<PieceState> pieces;
    pieces.reserve(selFruits.size());
    for (const FruitMode* piece : selFruits) pieces.push_back(pieceState(piece));
    return pieces;
}

ChainCells GameScene::chainCells() const {
    ChainCells cells;
    cells.reserve(selFruits.size());
    for (const FruitMode* piece : selFruits) cells.push_back({piece->GetX(), piece->GetY()});
    return cells;
}
