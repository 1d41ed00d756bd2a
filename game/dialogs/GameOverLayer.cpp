// GameOver: the loss counters and best score stored while it is built, the shared interstitial
// counter, the layout (plain or with a native-ad frame), the entrance and the exits.
#include "game/dialogs/GameOverLayer.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/NodeReader.h"
#include "engine/nodes/Sprite.h"
#include "game/dialogs/DialogButtons.h"
#include "game/dialogs/PlayDialogHost.h"
#include "game/pieces/FruitMuBiao.h"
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
    // The close button stays where the layout puts it, on the panel's corner.
    dialogs::wireButton(root, "btClose", [this](Ref* s) { home(s); });
    if (btReplay) {
        btReplay->setScale(0);
        RunAction(btReplay, 0.1f);
    }
}

void GameOver::showReason(LossReason reason) {
    auto* caption = root->getChildByName<Sprite>("spReason");
    if (!caption) return;
    switch (reason) {
        case LossReason::OutOfMoves:
            caption->setSpriteFrame("ui_reason_moves.png");
            break;
        case LossReason::OutOfTime:
            caption->setSpriteFrame("ui_reason_time.png");
            break;
        case LossReason::NoMoreMoves:
            caption->setSpriteFrame("ui_reason_nomatch.png");
            break;
    }
}

// One row, centred: each open target's icon with what is left of it; the score target as its
// star with the points still missing.
void GameOver::showTargetsLeft(const std::vector<TargetLeft>& left) {
    Node* row = root->getChildByName("targetsLeft");
    if (!row || left.empty()) return;
    const float step = 84;
    float x = -step * float(left.size() - 1) / 2;
    for (const TargetLeft& target : left) {
        Node* shown = nullptr;
        if (target.kind == FruitNone) {
            shown = scoreTargetLeft(target.left);
        } else if (FruitMuBiao* widget = FruitMuBiao::create(target.kind, target.left, 0, 0)) {
            if (!target.picture.empty()) widget->showPicture(target.picture);
            shown = widget;
        }
        if (shown) {
            // The HUD's look, as large as the row's step allows.
            if (target.kind != FruitNone) shown->setScale(kHudOneTargetScale);
            shown->setPosition(x, 0);
            row->addChild(shown);
        }
        x += step;
    }
}

Node* GameOver::scoreTargetLeft(int points) {
    Node* node = Node::create();
    if (Sprite* star = Sprite::createWithSpriteFrameName("ui_target_score.png")) {
        star->setPosition(0, 10);
        node->addChild(star);
    }
    if (LabelAtlas* label =
            LabelAtlas::create(std::to_string(points), "targemubianscore.png", 16, 22, '0')) {
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(0, -22);
        node->addChild(label);
    }
    return node;
}

void GameOver::addTouch() {
    addTouchBarrier("GameOver::addTouch");
}

void GameOver::onEnter() {
    LevelEndDialog::onEnter();
    // Standing on the play scene now: it says why the level ended and what was left.
    if (PlayDialogHost* game = dialogs::playHostOf(this); game && !outcomeShown) {
        outcomeShown = true;
        showReason(game->lossReason());
        showTargetsLeft(game->targetsLeft());
    }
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
