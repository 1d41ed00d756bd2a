// GameScene: the dead-board test and the reshuffle that swaps the pieces of a board with no chain.
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "game/pieces/FruitMode.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

constexpr float kSwapTime = 0.6f;

}  // namespace

bool GameScene::TestHaveLink() {
    if (const std::optional<ChainWitness> found = findChainOfThree(boardState())) {
        log("HaveLine  X:%f  Y:%f", float(found->centre.x), float(found->centre.y));
        for (const BoardCell& c : found->ends) log("HaveLine  X:%f  Y:%f", float(c.x), float(c.y));
        log("Have Line OK");
        noLinkCount = 0;
        return true;
    }
    log("Have Line NO");
    ++noLinkCount;
    if (noLinkCount <= kMaxReshuffles) ChongXinBuJu();
    if (noLinkCount == kMaxReshuffles + 1) endLevel(LevelEnd::DeadBoard);
    return false;
}

void GameScene::ChongXinBuJu() {
    AudioEngine::getInstance()->playEffect("sound/chongxinbuju.ogg");
    std::vector<BoardCell> cells;
    for (int x = minCol; x <= maxCol; ++x)
        for (int y = viewBottom; y <= viewTop; ++y)
            if (typeMap[x][y] >= 0 && typeMap[x][y] <= Fruit10) cells.push_back({x, y});
    const int size = int(cells.size());
    for (int i = 0; i < size; ++i) std::swap(cells[i], cells[boardRandom.below(size)]);

    for (int i = 1; i < size; i += 2) {
        const BoardCell a = cells[i - 1], b = cells[i];
        FruitMode* pa = fruitMap[a.x][a.y];
        FruitMode* pb = fruitMap[b.x][b.y];
        if (!pa || !pb) continue;  // a code-0 cell holds no piece to swap
        auto over = [this] { return CallFunc::create([this] { onReshuffleMoveOver(); }); };
        // Each goes to the other's cell centre: a piece may still be bouncing from its landing.
        pa->stopActionByTag(kBounceTag);
        pb->stopActionByTag(kBounceTag);
        downCount.add();
        pa->runAction(
            Sequence::create(MoveTo::create(kSwapTime, getPostionByVec2(b.x, b.y)), over()));
        downCount.add();
        pb->runAction(
            Sequence::create(MoveTo::create(kSwapTime, getPostionByVec2(a.x, a.y)), over()));
        fruitMap[a.x][a.y] = pb;
        fruitMap[b.x][b.y] = pa;
        pa->SetXY(b.x, b.y);
        pb->SetXY(a.x, a.y);
        typeMap[a.x][a.y] = pb->GetType();
        typeMap[b.x][b.y] = pa->GetType();
    }
}

void GameScene::onReshuffleMoveOver() {
    downCount.sub();
    if (downCount < 1 && blFillDone) TestHaveLink();
}
