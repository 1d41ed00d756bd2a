// GameScene: target progress, the win test through the score state, and what a loss leaves.
#include "game/pieces/FruitMuBiao.h"
#include "game/play/GameScene.h"

// Links the scene to its score state and target widgets: collected items and the win test go
// through scoreState's values, while the const methods derive the loss reason and the unmet
// targets without changing anything.
void GameScene::updateMuBiao(int type) {
    ::updateMuBiao(boardModel.muBiaoList, scoreState.targetScore, type);
}

void GameScene::TestWin() {
    scoreState.TestWin(boardModel.muBiaoList);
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

// Only the first picture of the level is used; other target types get an empty name.
std::string GameScene::targetPictureFrame(int type) const {
    if (type != HideImg || levelBoard.pictures.empty()) return "";
    return levelBoard.pictures.front().name + ".png";
}

// A score of 700 against a target of 1000 gives a FruitNone entry with 300 left, ahead of the
// unmet widgets.
std::vector<TargetLeft> GameScene::targetsLeft() const {
    std::vector<TargetLeft> left;
    if (scoreState.targetScore > 0 && scoreState.score < scoreState.targetScore)
        left.push_back({FruitNone, scoreState.targetScore - scoreState.score, ""});
    for (const FruitMuBiao* target : boardModel.muBiaoList)
        if (!target->IsWin())
            left.push_back({target->getType(), target->GetLeftCount(),
                            targetPictureFrame(target->getType())});
    return left;
}
