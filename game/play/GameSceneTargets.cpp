// GameScene: target progress and the win test.
#include "engine/base/Log.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/play/GameScene.h"

void GameScene::updateMuBiao(int type) {
    if (targetScore >= 1) return;  // a score level counts no pieces
    for (FruitMuBiao* widget : muBiaoList)
        if (widget->getType() == type) widget->SetAddFen();
}

void GameScene::TestWin() {
    for (FruitMuBiao* widget : muBiaoList)
        if (!widget->IsWin()) return;
    if (targetScore > 0 && score < targetScore) return;
    engine::log("you win!!");
    blWin = true;
}
