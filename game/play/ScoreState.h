// ScoreState: an attempt's score, star bar and win flag, and how collected items reach targets.
#pragma once

#include <vector>

#include "game/board/FruitType.h"
#include "game/board/StarBar.h"

class FruitBlock;
class FruitMuBiao;

// One item of `type` collected: every widget of that kind counts one, except on a score-target
// level (targetScore >= 1), where no piece target changes.
void updateMuBiao(const std::vector<FruitMuBiao*>& muBiaoList, int targetScore, int type);
// The block-clear event's rule: a broken block counts for the targets of its kind, except a
// hidden-picture cover, whose picture is counted when it is uncovered.
void CountBrokenBlock(const FruitBlock* block, const std::vector<FruitMuBiao*>& muBiaoList,
                      int targetScore);
// Every widget met and, on a score-target level, the score reached.
bool IsLevelWon(const std::vector<FruitMuBiao*>& muBiaoList, int targetScore, int score);

// The play scene's score (GameScene::scoreState), gathered so it can be reset and tested as one.
struct ScoreState {
    int score = 0;
    int targetScore = 0;  // 0: the level has no score target
    int starScore = 0;    // the score that fills the star bar
    int starCount = 0;    // stars lit on the bar, 0 to 3
    bool blWin = false;   // set once every target is met; stays set for the attempt

    float starPercent() const { return StarBarPercent(score, starScore); }
    void updateMuBiao(const std::vector<FruitMuBiao*>& muBiaoList, int type) const {
        ::updateMuBiao(muBiaoList, targetScore, type);
    }
    // Sets blWin (logging "you win!!") when the level is won; answers blWin.
    bool TestWin(const std::vector<FruitMuBiao*>& muBiaoList);
};
