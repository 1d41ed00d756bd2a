// BoardModel: the play scene's board (grids, window, geometry, lists, counters, colours).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/board/BoardCell.h"
#include "game/board/BoardGeometry.h"
#include "game/board/BoardGrid.h"
#include "game/board/BoardRandom.h"
#include "game/board/FillPass.h"
#include "game/board/FruitType.h"
#include "game/board/TurnCounter.h"

namespace engine {
class Node;
class Sprite;
class ParticleSystem;
}  // namespace engine

class FruitMode;
class FruitBlock;
class FruitLine;
class DaoJu;
class FruitMuBiao;

// The play scene owns one (GameScene::boardModel). The grids and lists own nothing:
// everything they point at is a child of boardNode (or of the HUD) and released by it.
struct BoardModel {
    // --- the eight layers, each [x][y] ---
    BoardGrid<int> typeMap;  // cell code
    BoardGrid<int> hengMap;  // line on the cell's top edge: 1, 2, 99; <= 0 none
    BoardGrid<int> shuMap;   // line on the cell's left edge: 1, 2, 99; <= 0 none
    BoardGrid<FruitMode*> fruitMap;
    BoardGrid<FruitBlock*> floorMap;  // Land or HideImg under a piece
    BoardGrid<FruitBlock*> blockMap;  // Ice, LinkIce over a piece; NiKuai, GuaiWu instead of one
    BoardGrid<FruitLine*> hengLineMap;
    BoardGrid<FruitLine*> shuLineMap;

    // --- play window ---
    int minCol = 0;
    int maxCol = 0;
    int viewBottom = 0;
    int viewTop = 0;
    int mapTop = 0;

    // --- geometry (boardNode coordinates) ---
    static constexpr float cellWidth = 60.0f;
    static constexpr float cellHeight = 60.0f;
    float originX = 0;  // centre of cell (0, 0)
    float originY = 0;
    engine::Node* boardNode = nullptr;

    // --- targets and colours ---
    int targetCount[kTargetKinds];  // -1: not a target; otherwise the count asked for
    std::vector<int> colours;       // FruitType values in play, in the order drawn
    int colourCount = 0;

    // --- board lists ---
    std::vector<FruitMode*> selFruits;
    std::vector<FruitMode*> quanFruits;
    std::vector<FruitMode*> numberFruits;
    std::vector<FruitMode*> djClearFruits;
    std::vector<engine::Node*> linkSprites;
    std::vector<engine::Sprite*> djTipSprites;
    std::vector<engine::Node*> djPreviewSprites;
    std::vector<DaoJu*> daoJuList;
    std::vector<BoardCell> zhangAiDone;
    std::vector<FruitMuBiao*> muBiaoList;
    std::vector<FruitMuBiao*> numberMuBiaoList;
    std::vector<engine::Sprite*> hideImgSprites;
    std::vector<std::vector<BoardCell>> hideImgCells;
    std::vector<std::vector<BoardCell>> paths;
    std::vector<std::vector<BoardCell>> helpPaths;
    std::vector<std::string> helpFiles;
    std::vector<engine::Sprite*> helpSprites;
    std::vector<engine::Sprite*> zheYanSprites;
    std::vector<BoardCell> downInCells;
    std::vector<BoardCell> downOutCells;
    std::vector<engine::ParticleSystem*> particles;

    // --- turn counters ---
    TurnCounter actionCount{"actionCount"};  // clears, obstacle breaks, prop flights, movers
    TurnCounter downCount{"downCount"};      // falls and reshuffle moves
    FillPass fillPass;                       // the fill's own state: what is on its way
    // No clear, break, flight, mover, fall or reshuffle move is running.
    bool boardAtRest() const { return downCount == 0 && actionCount == 0; }

    BoardModel();

    // Centre of cell (x, y); no bounds check.
    engine::Vec2 getPostionByVec2(int x, int y) const {
        return {originX + x * cellWidth, originY + y * cellHeight};
    }

    // The cell is in the play window.
    bool inWindow(int x, int y) const {
        return x >= minCol && x <= maxCol && y >= viewBottom && y <= viewTop;
    }
    // No line wall separates the cells a and b, on the lines as they stand now.
    bool TestLineLink(BoardCell a, BoardCell b) const {
        return !linesSeparate(hengMap, shuMap, a, b);
    }

    // colours[boardRandom.below(colourCount)]; FruitNone (and a log line) when no colours are drawn
    // yet.
    int randomColour();

    // Scene setup: every target kind off, every list empty, counters at 0.
    void resetTargets();
    void clearLists();
    // Level load: codes and line strengths to -10, every pointer layer to null.
    void resetGrids();

    // Seeds the board's generator and the effects' one for this play scene (clock, or the
    // --seed override); returns the seed.
    int seedRandom();

    // Every random draw of the board's rules; the effects draw elsewhere.
    BoardRandom boardRandom;
};
