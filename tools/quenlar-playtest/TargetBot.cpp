// TargetBot: scores every chain the finder meets by its forecast against the open targets.
#include "TargetBot.h"

#include <algorithm>

#include "ChainFinder.h"
#include "game/pieces/FruitMode.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/play/GameScene.h"

namespace {

constexpr float kTargetScale = 100.0f;
constexpr float kWinNow = 1.0e6f;
// A prop is worth about a third of a typical chain's progress, less as the moves run out.
constexpr float kPropWorth = 8.0f;
constexpr float kLineWorth = 1.0f;
constexpr float kPointWorth = 0.002f;

float share(float gained, int left, int start) {
    const float whole = float(std::max(start, left));
    const float got = std::min(gained, float(left));
    return got / whole * (0.5f + float(left) / whole) * kTargetScale;
}

}  // namespace

OpenTargets OpenTargets::of(const GameScene& game) {
    OpenTargets open;
    for (const FruitMuBiao* widget : game.boardModel.muBiaoList)
        open.items.push_back({widget->getType(), widget->GetLeftCount(), widget->GetCount()});
    open.scoreTarget = game.scoreState.targetScore;
    open.scoreLeft = game.scoreState.targetScore > 0
                         ? std::max(0, game.scoreState.targetScore - game.scoreState.score)
                         : 0;
    open.movesLeft = game.moveCount;
    return open;
}

float chainValue(const Forecast& f, const OpenTargets& open) {
    float value = 0;
    bool winsNow = true;
    for (const OpenTargets::Item& item : open.items) {
        if (item.left <= 0) continue;
        const float gained = f.progress[item.kind];
        value += share(gained, item.left, item.start);
        if (gained < float(item.left)) winsNow = false;
        // A monster destroyed keeps the others from spreading this turn: one item not added.
        if (item.kind == GuaiWu && f.monsterDestroyed) value += share(1, item.left, item.start);
    }
    if (open.scoreLeft > 0) {
        value += share(float(f.points), open.scoreLeft, open.scoreTarget);
        if (f.points < open.scoreLeft) winsNow = false;
    }
    if (winsNow) value += kWinNow;
    if (f.propMade != DjNone)
        value += kPropWorth * std::clamp((open.movesLeft - 1) / 3.0f, 0.0f, 1.0f);
    return value + kLineWorth * float(f.linesHit) + kPointWorth * float(f.points);
}

std::vector<FruitMode*> findTargetChain(GameScene& game) {
    const int step = game.moveStart - game.moveCount;
    const bool helping = step >= 0 && step < int(game.boardModel.helpPaths.size());
    const std::size_t helpLength = helping ? game.boardModel.helpPaths[step].size() : 0;

    ChainForecast forecast(game);
    const OpenTargets open = OpenTargets::of(game);
    std::vector<FruitMode*> best;
    float bestValue = -1;
    forEachChain(game, {}, [&](const std::vector<FruitMode*>& chain) {
        // A help step counts only the whole help chain.
        if (helping && chain.size() != helpLength) return;
        const float value = chainValue(forecast.of(chain), open);
        if (value > bestValue) {
            bestValue = value;
            best = chain;
        }
    });
    if (helping && best.empty()) return findLongestChain(game);
    return best;
}
