// BoardModel: resets, the colour pick and seeding.
#include "game/board/BoardModel.h"

#include <cstdint>

#include "engine/base/EffectRandom.h"
#include "engine/base/Log.h"
#include "game/board/RandomSource.h"

// targetCount has no initial value of its own and the grids start as zeros, so both resets must
// run before the model is read.
BoardModel::BoardModel() {
    resetTargets();
    resetGrids();
}

int BoardModel::randomColour() {
    // colourCount bounds the index, so it must lie in 1..colours.size(): with 4 colours, below(4)
    // draws 0..3.
    if (colourCount <= 0 || colourCount > static_cast<int>(colours.size())) {
        engine::log("randomColour: colourCount %d with %zu colours", colourCount, colours.size());
        return FruitNone;
    }
    return colours[boardRandom.below(colourCount)];
}

void BoardModel::resetTargets() {
    for (int& count : targetCount) count = -1;
}

void BoardModel::clearLists() {
    selFruits.clear();
    quanFruits.clear();
    numberFruits.clear();
    djClearFruits.clear();
    linkSprites.clear();
    djTipSprites.clear();
    djPreviewSprites.clear();
    daoJuList.clear();
    zhangAiDone.clear();
    fillPass = {};
    muBiaoList.clear();
    numberMuBiaoList.clear();
    hideImgSprites.clear();
    hideImgCells.clear();
    paths.clear();
    helpPaths.clear();
    helpFiles.clear();
    helpSprites.clear();
    zheYanSprites.clear();
    downInCells.clear();
    downOutCells.clear();
    particles.clear();
    // The count goes with the list, so randomColour answers FruitNone until colours are drawn
    // again.
    colours.clear();
    colourCount = 0;
    actionCount.reset();
    downCount.reset();
}

void BoardModel::resetGrids() {
    // reset also sets what reads off the board answer, so a look past the edge finds kCellNone or
    // null.
    typeMap.reset(kCellNone);
    hengMap.reset(kCellNone);
    shuMap.reset(kCellNone);
    fruitMap.reset(nullptr);
    floorMap.reset(nullptr);
    blockMap.reset(nullptr);
    hengLineMap.reset(nullptr);
    shuLineMap.reset(nullptr);
}

int BoardModel::seedRandom() {
    const int seed = playSeed();
    boardRandom.seed(std::uint32_t(seed));
    // Both generators start from one seed but advance apart; a negative seed wraps, -1 becoming
    // 4294967295.
    engine::seedEffectRandom(std::uint32_t(seed));
    return seed;
}
