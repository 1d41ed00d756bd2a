// GameScene: the board state its grids show, for the board's rules to read.
#include <algorithm>

#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitMode.h"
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
            state.iced[x][y] = block && block->GetType() == Ice;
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
