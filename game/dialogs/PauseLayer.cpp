// PauseLayer: the layout (plain or with a native-ad frame), the pause-ad counter, the engine
// freeze after a return from the background, the button pop-in, the switches and the exits.
#include "game/dialogs/PauseLayer.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/NodeReader.h"
#include "engine/nodes/Sprite.h"
#include "game/app/SceneFlow.h"
#include "game/dialogs/DialogButtons.h"
#include "game/dialogs/PlayDialogHost.h"
#include "game/platform/MyClass.h"
#include "game/platform/SoundSwitches.h"
#include "game/platform/StoredKeys.h"
#include "game/platform/VornAdSDK.h"

using namespace engine;

namespace {
// Accepts null because wireButton returns null for a button the layout lacks.
void show(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}
}  // namespace

PauseLayer* PauseLayer::create() {
    return createAndInit<PauseLayer>();
}

bool PauseLayer::init() {
    if (!LayerColor::init()) return false;
    // Opened by a return from the background: everything stands until a button is pressed.
    pauseYaZhan = StoredKeys::getPauseYaZhan();
    // The stored flag is used up here, so the next pause opens normally. The member keeps its
    // value: onEnter skips the animations by it and RunShowAd1 resumes the director by it.
    if (pauseYaZhan == 1) {
        StoredKeys::setPauseYaZhan(0);
        Director::getInstance()->pause();
    }
    const int level = StoredKeys::getCurrentLevel(CurrentLevelReader::Dialog);
    // Below level 10 the stored count runs 0, 1, 2, so the third pause takes the full-screen
    // branch; from level 10 on it runs 0, 1 and the second does.
    adEvery = level < 10 ? 2 : 1;
    buttonAnims = 0;
    blLeaveAdShown = false;

    // Every (adEvery + 1)th pause brings a full-screen ad instead of the native-ad layout.
    pauseCount = StoredKeys::getPauseCount();
    log("PauseCount:%d", pauseCount);
    // pauseCount stays the value read before the step, since RunShowAd1 compares it with adEvery
    // again later.
    if (pauseCount < adEvery) {
        StoredKeys::setPauseCount(pauseCount + 1);
        blAdLayout = 1;
    } else {
        StoredKeys::setPauseCount(0);
        VornAdSDK::onShowGameAd0();
        blAdLayout = 0;
    }
    addUI();
    addTouch();
    return true;
}

void PauseLayer::addUI() {
    visibleSize = Director::getInstance()->getVisibleSize();
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    buttons.clear();
    // The counter's choice can still change either way here, so blAdLayout is final only after
    // this line. The layout file, the button order and the button scale all depend on it.
    blAdLayout = dialogs::chooseAdLayout(blAdLayout != 0) ? 1 : 0;

    root = NodeReader::createNode(blAdLayout ? "pauseNodeAd.csb" : "pauseNode.csb");
    if (!root) root = Node::create();
    root->setContentSize({w, h});
    root->setPosition(w / 2, h / 2);
    NodeReader::doLayout(root);
    addChild(root);

    const float bannerHeight = dialogs::addHiddenBanner(this);
    if (blAdLayout) dialogs::showNativeAdOverFrame(root, bannerHeight);

    if (Sprite* background = Sprite::createWithSpriteFrameName("dlgbk.png")) {
        background->setPosition(w / 2, h / 2);
        addChild(background, -1);
        MyClass::ScaleSpriteXY(background);
    }

    Button* btResume = dialogs::wireButton(root, "btResume", [this](Ref* s) { jixu(s); });
    Button* btRestart = dialogs::wireButton(root, "btRestart", [this](Ref* s) { restart(s); });
    Button* btMenu = dialogs::wireButton(root, "btMenu", [this](Ref* s) { home(s); });
    // The names cross over: the btMusic pair calls onSound, which sets the background music, and
    // the btSound pair calls onMusic, which sets the effects.
    btMusicOn = dialogs::wireButton(root, "btMusicOn", [this](Ref* s) { onSound(s); });
    btMusicOff = dialogs::wireButton(root, "btMusicOff", [this](Ref* s) { onSound(s); });
    btSoundOn = dialogs::wireButton(root, "btSoundOn", [this](Ref* s) { onMusic(s); });
    btSoundOff = dialogs::wireButton(root, "btSoundOff", [this](Ref* s) { onMusic(s); });
    btHintOn = dialogs::wireButton(root, "btHintOn", [this](Ref* s) { onHint(s); });
    btHintOff = dialogs::wireButton(root, "btHintOff", [this](Ref* s) { onHint(s); });
    const std::vector<Button*> switches = {btMusicOn,  btMusicOff, btSoundOn,
                                           btSoundOff, btHintOn,   btHintOff};
    for (Button* b : switches) show(b, false);

    // The ad layout puts the map button first in the row.
    buttons.push_back(btResume);
    if (blAdLayout) {
        buttons.push_back(btMenu);
        buttons.push_back(btRestart);
    } else {
        buttons.push_back(btRestart);
        buttons.push_back(btMenu);
    }
    // Both halves of each switch join the list, hidden or not, so the half that a later press
    // reveals has already grown to full size.
    for (Button* b : switches) buttons.push_back(b);
    // Dropping the missing buttons lets the loops over this list use each pointer unchecked and
    // leaves no gap in the pop-in delays.
    std::erase(buttons, nullptr);

    const bool musicOn = StoredKeys::getSoundSwitch() == 1;
    show(btMusicOn, musicOn);
    show(btMusicOff, !musicOn);
    const bool effectsOn = StoredKeys::getMusicSwitch() == 1;
    show(btSoundOn, effectsOn);
    show(btSoundOff, !effectsOn);
    applyStoredSoundSwitches();
    const bool hintOn = StoredKeys::getIdleHint() == 1;
    show(btHintOn, hintOn);
    show(btHintOff, !hintOn);
    // In the ad layout the switches stay hidden but remain in the list, so their pop-ins still run
    // and count in buttonAnims.
    if (blAdLayout)
        for (Button* b : switches) show(b, false);

    for (Button* b : buttons) b->setScale(0);
}

void PauseLayer::addTouch() {
    touchListener.reset(dialogs::addTouchBarrier(this, "PauseLayer::addTouch"));
}

void PauseLayer::onEnter() {
    LayerColor::onEnter();
    // Starts are 0.08 s apart: with all nine buttons the last waits 0.64 s. Only this is captured,
    // so the copy held by CallFunc stays usable after onEnter returns.
    auto popAll = [this] {
        for (std::size_t i = 0; i < buttons.size(); ++i) RunAction(buttons[i], i * 0.08f);
    };
    if (blAdLayout) {
        popAll();
        // Frozen, the pop-in cannot play: show the buttons at their size at once.
        if (pauseYaZhan == 1)
            for (Button* b : buttons) b->setScale(0.8f);
        return;
    }
    // No action is queued on this path, so RunShowAd1, and with it the resume, comes only from
    // leave.
    if (pauseYaZhan == 1) {
        for (Button* b : buttons) b->setScale(1.0f);
        return;
    }
    setScale(2.0f);
    setOpacity(100);
    // The pop-in follows the 0.2 s shrink in sequence, so the buttons stay at scale 0 until the
    // panel has settled.
    runAction(Sequence::create(Spawn::create(ScaleTo::create(0.2f, 1.0f), FadeTo::create(0.2f, 0)),
                               CallFunc::create(popAll)));
}

void PauseLayer::RunAction(Node* node, float delay) {
    ++buttonAnims;
    // The 0.8 must match the scale onEnter sets on the frozen ad layout.
    const float base = blAdLayout ? 0.8f : 1.0f;
    node->runAction(dialogs::jellyPop(delay, base, [this, node] { RunActionOver(node, true); }));
}

void PauseLayer::RunActionOver(Node* /*node*/, bool /*done*/) {
    --buttonAnims;
    // Nine buttons start nine pop-ins; the last to finish brings the count to 0 and triggers the
    // ad check once for the whole row.
    if (buttonAnims < 1) {
        buttonAnims = 0;
        RunShowAd1();
    }
}

// Reached from the last pop-in and again from leave; blLeaveAdShown keeps the ad to one showing.
// The count condition holds just on the pauses where init took the full-screen branch.
void PauseLayer::RunShowAd1() {
    if (pauseYaZhan == 1) Director::getInstance()->resume();
    if (pauseCount >= adEvery && !blLeaveAdShown) {
        blLeaveAdShown = true;
        VornAdSDK::onShowGameAd1();
    }
}

void PauseLayer::leave() {
    RunShowAd1();
    dialogs::removeTouchBarrier(touchListener.get());
    // Must come before the removal, because playHostOf finds the play scene through the dialog's
    // parent.
    if (PlayDialogHost* game = dialogs::playHostOf(this)) game->onTouchResume();
    // Last: this may free the dialog.
    removeFromParent();
}

void PauseLayer::jixu(Ref* /*sender*/) {
    leave();
}

void PauseLayer::restart(Ref* /*sender*/) {
    // Read into a local first: leave may free the dialog, so nothing after it may touch a member.
    const int level = StoredKeys::getCurrentLevel(CurrentLevelReader::Dialog);
    leave();
    openLevelThroughLoading(level);
}

void PauseLayer::home(Ref* /*sender*/) {
    leave();
    openMenuThroughLoading();
}

void PauseLayer::onSound(Ref* /*sender*/) {
    // A stored value other than 1 counts as off, so a press then stores 1. The visible button
    // shows the state now in force, and the volume changes at once.
    const bool wasOn = StoredKeys::getSoundSwitch() == 1;
    show(btMusicOn, !wasOn);
    show(btMusicOff, wasOn);
    StoredKeys::setSoundSwitch(wasOn ? 0 : 1);
    AudioEngine::getInstance()->setBackgroundMusicVolume(wasOn ? 0 : kMusicOnVolume);
}

void PauseLayer::onHint(Ref* /*sender*/) {
    const bool wasOn = StoredKeys::getIdleHint() == 1;
    show(btHintOn, !wasOn);
    show(btHintOff, wasOn);
    // Only the stored value changes here; unlike the two audio switches, nothing else is applied
    // on the press.
    StoredKeys::setIdleHint(wasOn ? 0 : 1);
}

void PauseLayer::onMusic(Ref* /*sender*/) {
    const bool wasOn = StoredKeys::getMusicSwitch() == 1;
    show(btSoundOn, !wasOn);
    show(btSoundOff, wasOn);
    StoredKeys::setMusicSwitch(wasOn ? 0 : 1);
    AudioEngine::getInstance()->setEffectsVolume(wasOn ? 0 : kEffectsOnVolume);
}
