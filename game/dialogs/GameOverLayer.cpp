// GameOver: the loss counters and best score stored while it is built, the shared interstitial
// counter, the layout (plain or with a native-ad frame), the entrance and the exits.
#include "game/dialogs/GameOverLayer.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/NodeReader.h"
#include "game/dialogs/DialogButtons.h"
#include "game/platform/MyClass.h"
#include "game/platform/StoredKeys.h"
#include "game/platform/VornAdSDK.h"

using namespace engine;

GameOver* GameOver::create() {
    return createAndInit<GameOver>();
}

bool GameOver::init() {
    if (!initDialog()) return false;
    addUI();
    addTouch();
    return true;
}

void GameOver::addUI() {
    const int level = StoredKeys::getCurrentLevel(CurrentLevelReader::Dialog);
    // Above four losses the level starts with more moves or seconds.
    StoredKeys::setScoreOverCount(level, StoredKeys::getScoreOverCount(level) + 1);
    const int score = StoredKeys::getScore(level);
    int best = StoredKeys::getBestScore(level);
    if (score > best) {
        StoredKeys::setBestScore(level, score);
        best = score;
    }
    StoredKeys::setOverCount(level, StoredKeys::getOverCount(level) + 1);
    VornAdSDK::SetUmeng(level, 0);

    blAdLayout = dialogs::chooseAdLayout(blAdLayout);
    const Size visible = Director::getInstance()->getVisibleSize();
    root = NodeReader::createNode(blAdLayout ? "gameOverNodeAd.csb" : "gameOverNode.csb");
    if (!root) root = Node::create();
    root->setContentSize(visible);
    root->setPosition(visible.width / 2, visible.height / 2);
    NodeReader::doLayout(root);
    addChild(root);

    const float bannerHeight = dialogs::addHiddenBanner(this);
    if (blAdLayout) dialogs::showNativeAdOverFrame(root, bannerHeight);
    if (Node* bk = root->getChildByName("bk")) MyClass::ScaleSpriteXY(bk);

    dialogs::setNumber(root, "lbScore", score);
    dialogs::setNumber(root, "lbHighScore", best);

    Button* btReplay = dialogs::wireButton(root, "btReplay", [this](Ref* s) { restart(s); });
    // The close button sits in the top-right corner of the screen.
    if (Button* btClose = dialogs::wireButton(root, "btClose", [this](Ref* s) { home(s); }))
        btClose->setPosition(visible.width / 2, visible.height / 2);
    if (btReplay) {
        btReplay->setScale(0);
        RunAction(btReplay, 0.1f);
    }
}

void GameOver::addTouch() {
    addTouchBarrier("GameOver::addTouch");
}

void GameOver::onEnter() {
    LevelEndDialog::onEnter();
    if (blAdLayout) return;
    setScale(2.0f);
    setOpacity(50);
    runAction(Spawn::create(ScaleTo::create(0.15f, 1.0f), FadeTo::create(0.15f, 255)));
}

void GameOver::RunAction(Node* node, float delay) {
    ++buttonAnims;
    node->runAction(dialogs::jellyPop(delay, 1.0f, [this, node] { RunActionOver(node, true); }));
}

void GameOver::RunActionOver(Node* /*node*/, bool /*done*/) {
    --buttonAnims;
    if (buttonAnims < 1) {
        buttonAnims = 0;
        RunShowAd1();
    }
}
