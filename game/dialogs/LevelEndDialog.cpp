// LevelEndDialog: the opening counter, the leave ad and the exits of the win and loss dialogs.
#include "game/dialogs/LevelEndDialog.h"

#include "game/app/SceneFlow.h"
#include "game/dialogs/DialogButtons.h"
#include "game/dialogs/PlayDialogHost.h"
#include "game/platform/StoredKeys.h"
#include "game/platform/VornAdSDK.h"

using namespace engine;

bool LevelEndDialog::initDialog() {
    if (!LayerColor::init()) return false;
    buttonAnims = 0;
    adEvery = 1;
    blLeaveAdShown = false;
    // Every second opening of either dialog shows the interstitial.
    blAdLayout = dialogs::stepDialogAdCounter(adEvery, &dlgCount);
    return true;
}

void LevelEndDialog::addTouchBarrier(const char* logLine) {
    touchListener_.reset(dialogs::addTouchBarrier(this, logLine));
}

void LevelEndDialog::RunShowAd1() {
    if (dlgCount < adEvery || blLeaveAdShown) return;
    blLeaveAdShown = true;
    VornAdSDK::onShowGameAd1();
}

void LevelEndDialog::leave() {
    RunShowAd1();
    dialogs::removeTouchBarrier(touchListener_.get());
    if (PlayDialogHost* game = dialogs::playHostOf(this)) game->onTouchResume();
    // Last: this may free the dialog.
    removeFromParent();
}

void LevelEndDialog::home(Ref* /*sender*/) {
    leave();
    openMenuThroughLoading();
}

void LevelEndDialog::restart(Ref* /*sender*/) {
    const int level = StoredKeys::getCurrentLevel(CurrentLevelReader::Dialog);
    leave();
    openLevelThroughLoading(level);
}
