// GameScene: target progress, the win test through the score state, and what a loss leaves.
#include "game/pieces/FruitMuBiao.h"
#include "game/play/GameScene.h"

void GameScene::updateMuBiao(int type) {
    ::updateMuBiao(muBiaoList, targetScore, type);
}

void GameScene::TestWin() {
    ScoreState::TestWin(muBiaoList);
}

LossReason GameScene::lossReason() const {
    switch (levelEnd) {
        case LevelEnd::DeadBoard:
            return LossReason::NoMoreMoves;
        case LevelEnd::OutOfTime:
            return LossReason::OutOfTime;
        default:
            return LossReason::OutOfMoves;
    }
}

std::string GameScene::targetPictureFrame(int type) const {
    if (type != HideImg || levelBoard.pictures.empty()) return "";
    return levelBoard.pictures.front().name + ".png";
}

std::vector<TargetLeft> GameScene::targetsLeft() const {
    std::vector<TargetLeft> left;
    if (targetScore > 0 && score < targetScore) left.push_back({FruitNone, targetScore - score, ""});
    for (const FruitMuBiao* target : muBiaoList)
        if (!target->IsWin())
            left.push_back({target->getType(), target->GetLeftCount(),
                            targetPictureFrame(target->getType())});
    return left;
}
