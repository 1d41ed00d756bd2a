// ScoreState: target collection, the win test and the star bar's arithmetic.
#include "game/play/ScoreState.h"

#include "engine/base/Log.h"
#include "game/board/ObstacleKinds.h"
#include "game/board/TurnState.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitMuBiao.h"

// Does the arithmetic of stars and targets: a score becomes a percentage and then a star count,
// collected items are passed to the matching widgets, and the widgets' remaining counts together
// with the score decide the win.
float StarBarPercent(int score, int starScore) {
    if (starScore <= 0) return 0.0f;
    return static_cast<float>(score) / static_cast<float>(starScore) * 100.0f;
}

// The comparison is strict, so a percentage exactly on a mark does not light that star.
int StarsAtPercent(float percent) {
    int stars = 0;
    for (float mark : kStarPercents) {
        if (percent > mark) ++stars;
    }
    return stars;
}

void updateMuBiao(const std::vector<FruitMuBiao*>& muBiaoList, int targetScore, int type) {
    if (targetScore >= 1) return;
    for (FruitMuBiao* widget : muBiaoList) {
        if (widget && widget->getType() == type) widget->SetAddFen();
    }
}

// A block type without an ObstacleKind entry still counts; only a known kind can opt out.
void CountBrokenBlock(const FruitBlock* block, const std::vector<FruitMuBiao*>& muBiaoList,
                      int targetScore) {
    if (!block) return;
    const ObstacleKind* kind = obstacleKind(block->GetType());
    if (kind && !kind->countsWhenBroken) return;
    updateMuBiao(muBiaoList, targetScore, block->GetType());
}

bool IsLevelWon(const std::vector<FruitMuBiao*>& muBiaoList, int targetScore, int score) {
    std::vector<TargetProgress> targets;
    for (const FruitMuBiao* widget : muBiaoList)
        if (widget) targets.push_back({widget->getType(), widget->GetLeftCount()});
    return targetsMet(targets, score, targetScore);
}

// The flag is never cleared here, so a later call answers true even if the test then fails.
bool ScoreState::TestWin(const std::vector<FruitMuBiao*>& muBiaoList) {
    if (IsLevelWon(muBiaoList, targetScore, score)) {
        engine::log("you win!!");
        blWin = true;
    }
    return blWin;
}
