// PlayVideoLayer: the layout slid in from the right, the ten-second bar, the video request and
// the two ways out (the loss, or extra moves or seconds).
#include "game/dialogs/PlayVideoLayer.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/ProgressActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/LoadingBar.h"
#include "engine/nodes/NodeReader.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "game/dialogs/DialogButtons.h"
#include "game/dialogs/PlayDialogHost.h"
#include "game/platform/JavaCallbacks.h"
#include "game/platform/MyClass.h"
#include "game/platform/StoredKeys.h"
#include "game/platform/VornAdSDK.h"

using namespace engine;

PlayVideoLayer* PlayVideoLayer::instance = nullptr;

namespace {
bool offerOpen() {
    return PlayVideoLayer::getInstance() != nullptr;
}
void grantReward() {
    if (PlayVideoLayer* open = PlayVideoLayer::getInstance()) open->playOk();
}
}  // namespace

PlayVideoLayer* PlayVideoLayer::create() {
    return createAndInit<PlayVideoLayer>();
}

PlayVideoLayer::~PlayVideoLayer() {
    if (instance == this) instance = nullptr;
}

bool PlayVideoLayer::init() {
    if (!LayerColor::init()) return false;
    instance = this;
    // The finished-video report reaches whichever offer is open, if any.
    JavaCallbacks::setVideoOffer({offerOpen, grantReward});
    addUI();
    addTouch();
    return true;
}

void PlayVideoLayer::addUI() {
    const Size visible = Director::getInstance()->getVisibleSize();
    const float w = visible.width;
    const float h = visible.height;
    if (Sprite* background = Sprite::createWithSpriteFrameName("dlgbk.png")) {
        background->setPosition(w / 2, h / 2);
        addChild(background);
        MyClass::ScaleSpriteXY(background);
    }

    root = NodeReader::createNode("videoNode.csb");
    if (!root) root = Node::create();
    root->setPosition(w, h / 2 + 23);  // just off the right edge
    NodeReader::doLayout(root);
    addChild(root);

    // The layout's bar stands still; a bar timer over it shrinks towards its left end.
    Vec2 barAt;
    if (auto* bar = root->getChildByName<LoadingBar>("progress")) {
        bar->setPercent(100);
        bar->setVisible(false);
        barAt = bar->getPosition();
    }
    Sprite* fill = Sprite::createWithSpriteFrameName("video_jindu2.png");
    progressTimer = ProgressTimer::create(fill ? fill : Sprite::create());
    if (progressTimer) {
        progressTimer->setType(ProgressTimer::Type::Bar);
        progressTimer->setAnchorPoint({0.5f, 0.5f});
        progressTimer->setMidpoint({0, 1});
        progressTimer->setBarChangeRate({1, 0});
        progressTimer->setPosition(barAt - Vec2(1, 0));
        progressTimer->setPercentage(100);
        root->addChild(progressTimer, 100);
    }

    const bool timed = StoredKeys::getMoveTime() != 0;
    Node* movesIcon = root->getChildByName("spmovesicon");
    Node* timeIcon = root->getChildByName("sptimeicon");
    if (movesIcon) movesIcon->setVisible(!timed);
    if (timeIcon) timeIcon->setVisible(timed);

    dialogs::wireButton(root, "btPlayVideo", [this](Ref* s) { playVideo(s); });
    dialogs::wireButton(root, "btClose", [this](Ref* s) { close(s); });

    root->runAction(Sequence::create(MoveTo::create(0.2f, {w / 2, h / 2 + 23}),
                                     MoveBy::create(0.1f, {5, 0}), MoveBy::create(0.1f, {-5, 0}),
                                     MoveBy::create(0.1f, {5, 0}), MoveBy::create(0.1f, {-5, 0}),
                                     CallFunc::create([this] { onStart(); })));
}

void PlayVideoLayer::addTouch() {
    touchListener.reset(dialogs::addTouchBarrier(this, nullptr));
}

void PlayVideoLayer::onStart() {
    // Play pressed during the entrance: the offer already waits for the video.
    if (!progressTimer || videoRequested) return;
    progressTimer->runAction(Sequence::create(ProgressFromTo::create(kCountdownSeconds, 100, 0),
                                              CallFunc::create([this] { close(nullptr); })));
}

void PlayVideoLayer::playVideo(Ref* /*sender*/) {
    // One request per offer: a second press while the video is on its way asks for nothing.
    if (videoRequested) return;
    // The offer now waits for the video's result, or for the close button.
    videoRequested = true;
    if (progressTimer) progressTimer->stopAllActions();
    VornAdSDK::playVideo();
    // A watched video stands in for one interstitial of the win and loss dialogs.
    const int dlgCount = StoredKeys::getDlgCount();
    if (dlgCount >= 1) StoredKeys::setDlgCount(dlgCount - 1);
}

void PlayVideoLayer::close(Ref* /*sender*/) {
    finish(0);
}

void PlayVideoLayer::playOk() {
    finish(1);
}

void PlayVideoLayer::finish(int extra) {
    dialogs::removeTouchBarrier(touchListener.get());
    if (PlayDialogHost* game = dialogs::playHostOf(this)) game->onShowGameOver(extra);
    if (instance == this) instance = nullptr;
    // Last: this may free the dialog.
    removeFromParent();
}
