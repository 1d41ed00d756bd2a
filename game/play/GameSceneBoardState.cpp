// GameScene: the board and turn state its grids and members show, for the board's rules to read,
// and the turn state the rules hand back.
#include <algorithm>

#include "game/board/ObstacleRules.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitLine.h"
#include "game/pieces/FruitMode.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/play/GameScene.h"

// Turns the scene's live grids and members into plain values that the board's rules can read
// without touching a node, and writes a rule's answer back. Board, chain and turn are each built
// afresh on every call, so a copy does not follow later changes: runPieceClear asks for a new
// board for each piece it clears. The way back is narrower than the way out, as takeTurnState
// restores just the turn members a rule may change. Pieces can stay in the chain and number lists
// after leaving the grid, so some readers check a piece against its cell first.
BoardState GameScene::boardState() const {
    BoardState state;
    state.codes = boardModel.typeMap;
    state.heng = boardModel.hengMap;
    state.shu = boardModel.shuMap;
    for (int x = 0; x < kBoardCols; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            state.pieces[x][y] = pieceState(boardModel.fruitMap[x][y]);
            const FruitBlock* block = boardModel.blockMap[x][y];
            const FruitBlock* floor = boardModel.floorMap[x][y];
            state.blocks[x][y] = block ? block->GetType() : FruitNone;
            state.floors[x][y] = floor ? floor->GetType() : FruitNone;
            // True just for a block that stops a chain; another block still shows its type in
            // blocks but leaves this false.
            state.iced[x][y] = block && blockStopsChain(block->GetType());
            // The hits each block, floor and line still takes, for the clear's rules.
            state.blockStrength[x][y] = block ? block->GetIndex() : 0;
            state.floorStrength[x][y] = floor ? floor->GetIndex() : 0;
            // hitLinesAround drops a line once its index reaches 0, so 0 here reads as no line on
            // that edge.
            state.hengHits[x][y] =
                boardModel.hengLineMap[x][y] ? boardModel.hengLineMap[x][y]->GetIndex() : 0;
            state.shuHits[x][y] =
                boardModel.shuLineMap[x][y] ? boardModel.shuLineMap[x][y]->GetIndex() : 0;
        }
    state.minCol = boardModel.minCol;
    state.maxCol = boardModel.maxCol;
    state.viewBottom = boardModel.viewBottom;
    state.viewTop = boardModel.viewTop;
    // Entrances and exits pair up by index, so the shorter list sets the count: three entrances
    // and two exits give two portals.
    const std::size_t portals =
        std::min(boardModel.downInCells.size(), boardModel.downOutCells.size());
    for (std::size_t i = 0; i < portals; ++i)
        state.portals.push_back({boardModel.downInCells[i], boardModel.downOutCells[i]});
    return state;
}

TurnState GameScene::turnState() const {
    TurnState turn;
    for (const FruitMuBiao* target : boardModel.muBiaoList)
        if (target) turn.targets.push_back({target->getType(), target->GetLeftCount()});
    turn.score = scoreState.score;
    turn.targetScore = scoreState.targetScore;
    turn.won = scoreState.blWin;
    turn.moveMode = blMoveMode;
    turn.movesLeft = moveCount;
    turn.moveStart = moveStart;
    turn.helpSteps = int(boardModel.helpPaths.size());
    turn.conveyors = boardModel.paths;
    // A number piece that left the board (cleared or eaten) walks no more.
    for (const FruitMode* piece : boardModel.numberFruits) {
        const int x = piece->GetX(), y = piece->GetY();
        // The bounds check must come first, since the piece's own coordinates index the grid.
        if (BoardGrid<int>::contains(x, y) && boardModel.fruitMap[x][y] == piece)
            turn.numberPieces.push_back({x, y});
    }
    turn.numberPiecesLinked = blNumberLink;
    turn.numberPiecesMayWalk = blNumberMove;
    turn.conveyorsMayMove = blPathMove;
    turn.monstersDone = blGuaiWuDone;
    turn.dropItemTurns = catTurns;
    turn.dropItemDue = blCatDue;
    turn.deadBoards = noLinkCount;
    turn.random = boardModel.boardRandom;
    return turn;
}

// Score, targets, the drop item's turn count and the number link flag are not taken back; a rule's
// change to those has no effect through here.
void GameScene::takeTurnState(const TurnState& turn) {
    moveCount = turn.movesLeft;
    blNumberMove = turn.numberPiecesMayWalk;
    blPathMove = turn.conveyorsMayMove;
    blGuaiWuDone = turn.monstersDone;
    blCatDue = turn.dropItemDue;
    noLinkCount = turn.deadBoards;
    // Taking the generator back keeps the rule's draws counted; otherwise the next rule would
    // repeat them.
    boardModel.boardRandom = turn.random;
}

std::vector<BoardCell> GameScene::heldCells() const {
    std::vector<BoardCell> cells;
    // A held piece that left the board holds no cell.
    auto add = [&](const std::vector<FruitMode*>& pieces) {
        for (const FruitMode* piece : pieces) {
            const int x = piece->GetX(), y = piece->GetY();
            if (BoardGrid<int>::contains(x, y) && boardModel.fruitMap[x][y] == piece)
                cells.push_back({x, y});
        }
    };
    add(boardModel.selFruits);
    // Nothing removes duplicates: a piece in both lists gives its cell twice, chain cells first.
    add(boardModel.quanFruits);
    return cells;
}

PieceState GameScene::pieceState(const FruitMode* piece) {
    if (!piece) return {};
    return {piece->GetType(), piece->GetDJType(), piece->GetMaxCount()};
}

// Entry i describes the same piece as entry i of chainCells, as both walk selFruits in order and
// skip none.
std::vector<PieceState> GameScene::chainPieces() const {
    std::vector<PieceState> pieces;
    pieces.reserve(boardModel.selFruits.size());
    for (const FruitMode* piece : boardModel.selFruits) pieces.push_back(pieceState(piece));
    return pieces;
}

ChainCells GameScene::chainCells() const {
    ChainCells cells;
    cells.reserve(boardModel.selFruits.size());
    for (const FruitMode* piece : boardModel.selFruits)
        cells.push_back({piece->GetX(), piece->GetY()});
    return cells;
}
