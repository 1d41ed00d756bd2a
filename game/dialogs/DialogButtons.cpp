// DialogButtons: button wiring, the jelly pop, the touch barrier and the native-ad frame.
#include "game/dialogs/DialogButtons.h"

#include <cstdio>

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "game/dialogs/PlayDialogHost.h"
#include "game/platform/StoredKeys.h"
#include "game/platform/VornAdSDK.h"

using namespace engine;

namespace dialogs {

// Gives dialogs their shared parts: wired buttons, number labels, a pop-in animation, a touch
// barrier and ad placement. Helpers that look up a named child log or return quietly when it is
// absent, so a layout may lack it. The ad helpers combine a stored dialog count with what
// VornAdSDK reports to pick a layout and place the native ad.
Button* wireButton(Node* root, const char* name, std::function<void(Ref*)> onClick) {
    Button* button = root ? root->getChildByName<Button>(name) : nullptr;
    if (!button) {
        log("dialog: the layout has no button \"%s\"", name);
        return nullptr;
    }
    button->setPressedActionEnabled(true);
    button->setZoomScale(-0.1f);
    button->addClickEventListener(std::move(onClick));
    return button;
}

void setNumber(Node* root, const char* name, int value) {
    auto* label = root ? root->getChildByName<LabelAtlas>(name) : nullptr;
    if (!label) return;
    char text[16];
    // An int of 32 bits needs at most 11 characters and the terminator, so 16 bytes hold any
    // value.
    std::snprintf(text, sizeof text, "%d", value);
    label->setString(text);
}

// Runs for 0.6 seconds after the delay. Width and height swing in opposite directions around `b`
// by 0.15, 0.05 and 0.03, so with b = 1 the first swing is 1.15 x 0.85, and the last step settles
// on `b` before `done` runs. The scale drops to 0 only after the delay; until then the node keeps
// the scale it had.
Sequence* jellyPop(float delay, float b, std::function<void()> done) {
    const float third = 0.1f / 3;
    return Sequence::create(
        DelayTime::create(delay), CallFuncN::create([](Node* n) { n->setScale(0); }),
        EaseInOut::create(ScaleTo::create(0.1f, 0.5f), 1.35f),
        ScaleTo::create(0.1f, b + 0.15f, b - 0.15f), ScaleTo::create(0.1f, b - 0.15f, b + 0.15f),
        ScaleTo::create(2 * third, b + 0.05f, b - 0.05f),
        ScaleTo::create(2 * third, b - 0.05f, b + 0.05f),
        ScaleTo::create(2 * third, b + 0.03f, b - 0.03f),
        ScaleTo::create(2 * third, b - 0.03f, b + 0.03f),
        EaseElasticOut::create(ScaleTo::create(third, b)), CallFunc::create(std::move(done)));
}

EventListenerTouchOneByOne* addTouchBarrier(Node* dialog, const char* logLine) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The lambda keeps the pointer, not the text, so `logLine` must outlive the listener.
    // Returning true claims the touch, which is what lets swallowing hold it back from listeners
    // further down.
    listener->onTouchBegan = [logLine](Touch*, Event*) {
        if (logLine) log("%s", logLine);
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          dialog);
    return listener;
}

void removeTouchBarrier(EventListenerTouchOneByOne* listener) {
    if (listener) Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

float addHiddenBanner(Node* dialog) {
    Sprite* banner = Sprite::create("adBanner.png");
    if (!banner) {
        log("dialog: no \"adBanner.png\"");
        return 0;
    }
    const float height = banner->getContentSize().height;
    banner->setPosition(Director::getInstance()->getVisibleSize().width / 2, height / 2);
    banner->setVisible(false);
    dialog->addChild(banner);
    return height;
}

void showNativeAdOverFrame(Node* root, float bannerHeight) {
    Node* frame = root ? root->getChildByName("adkuang") : nullptr;
    if (!frame) {
        log("dialog: the ad layout has no \"adkuang\"");
        return;
    }
    frame->setVisible(false);
    const Size size = frame->getContentSize();
    // The frame's position is in root's space, so root converts it. Half the height is added to
    // reach the top edge: a centre at 500 with height 200 gives 600, and a banner of 100 then
    // passes 500 to the ad call.
    const float top = root->convertToWorldSpace(frame->getPosition()).y + size.height / 2;
    VornAdSDK::onShowNativeAd(size.width, top - bannerHeight, bannerHeight);
}

bool chooseAdLayout(bool fromCounter) {
    bool ad = fromCounter;
    if (!ad && VornAdSDK::canNativeWithNgs() == 1) ad = true;
    // Comes last so that it overrules both the counter and the check above: a 0 here always means
    // the layout without an ad.
    if (ad && VornAdSDK::canNativeAd() == 0) ad = false;
    return ad;
}

PlayDialogHost* playHostOf(Node* dialog) {
    Node* parent = dialog ? dialog->getParent() : nullptr;
    if (!parent) return nullptr;
    // The parent itself is tried first, then its children in order, so a host can be the dialog's
    // parent or its sibling.
    if (auto* host = dynamic_cast<PlayDialogHost*>(parent)) return host;
    for (Node* child : parent->getChildren())
        if (auto* host = dynamic_cast<PlayDialogHost*>(child)) return host;
    return nullptr;
}

// With adEvery 3 and a stored count of 0, three calls return true and store 1, 2 and 3; the fourth
// resets the count, shows the ad and returns false. `count` receives the value from before the
// step and must not be null.
bool stepDialogAdCounter(int adEvery, int* count) {
    *count = StoredKeys::getDlgCount();
    if (*count < adEvery) {
        StoredKeys::setDlgCount(*count + 1);
        return true;
    }
    StoredKeys::setDlgCount(0);
    VornAdSDK::onShowGameAd0();
    return false;
}

}  // namespace dialogs
