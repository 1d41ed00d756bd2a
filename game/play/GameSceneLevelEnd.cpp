// GameScene: the one end of a level (won, out of moves, out of time, dead board), the video
// offer and the loss.
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "game/platform/StoredKeys.h"
#include "game/platform/VornAdSDK.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

constexpr int kNoticeZOrder = 40;
constexpr float kNoticeSlideTime = 0.8f;
constexpr float kNoticeStayTime = 1.0f;

}  // namespace

void GameScene::endLevel(LevelEnd outcome) {
    // Set before any branch: update() returns early while this is true, so the one-second timer
    // cannot end the level again behind the notice or a dialog.
    blPause = true;
    levelEnd = outcome;
    switch (outcome) {
        case LevelEnd::Won:
            StoredKeys::setScore(level, scoreState.score);
            StoredKeys::setXing(level, scoreState.starCount);
            AudioEngine::getInstance()->playEffect("sound/win.ogg");
            openWinDialog();
            return;
        case LevelEnd::DeadBoard:
            // The notice slides in and stays a second; then the level is lost, with no offer.
            showNoMoreMatch([this] {
                StoredKeys::setScore(level, scoreState.score);
                onShowGameOver(0);
            });
            return;
        case LevelEnd::OutOfMoves:
        case LevelEnd::OutOfTime:
            StoredKeys::setScore(level, scoreState.score);
            // Ask only once per ending, because a true answer also uses up the offer by setting
            // blVideo.
            if (IsShowVideo())
                openVideoOfferDialog();
            else
                onShowGameOver(0);
            return;
    }
}

void GameScene::showNoMoreMatch(std::function<void()> then) {
    Sprite* notice = Sprite::createWithSpriteFrameNameOrEmpty("no-more-match.png");
    const float w = visibleSize.width, h = visibleSize.height;
    // Starts just past the right edge: on a 480-wide screen a 200-wide notice is centred at x =
    // 580, then slides to 240.
    notice->setPosition(w + notice->getContentSize().width / 2, h / 2);
    addChild(notice, kNoticeZOrder);
    notice->runAction(Sequence::create(MoveTo::create(kNoticeSlideTime, Vec2(w / 2, h / 2)),
                                       DelayTime::create(kNoticeStayTime),
                                       CallFunc::create([notice, then] {
                                           notice->removeFromParent();
                                           then();
                                       })));
}

void GameScene::onShowGameOver(int extra) {
    // Any positive extra resumes the level with the same grant, 5 moves or 10 seconds; its size
    // does not matter. Zero or less is the final loss.
    if (extra > 0) {
        moveCount += blMoveMode ? 5 : 10;
        blPause = false;
        setLabel(lbMove, moveCount);
        TestHaveLink();
        return;
    }
    // Only a final loss is counted, not a resumed level, and IsShowVideo picks its turn from this
    // count.
    StoredKeys::setOverCountVideo(StoredKeys::getOverCountVideo() + 1);
    AudioEngine::getInstance()->playEffect("sound/gameover.ogg");
    openLossDialog();
}

bool GameScene::IsShowVideo() {
    const int n = StoredKeys::getOverCountVideo();
    // With n losses counted, the offer falls on n = 2, 5, 8 and so on. The ad SDK is asked only on
    // those turns, and blVideo, a static shared by all play scenes, blocks a further offer while
    // it is set.
    if ((n + 1) % 3 == 0 && VornAdSDK::canPlayVideo() != 0 && !blVideo) {
        blVideo = true;
        return true;
    }
    return false;
}
