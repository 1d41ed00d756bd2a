// GameScene: target progress and the win test, through the score state.
#include "game/play/GameScene.h"

void GameScene::updateMuBiao(int type) {
    ::updateMuBiao(muBiaoList, targetScore, type);
}

void GameScene::TestWin() {
    ScoreState::TestWin(muBiaoList);
}
