// VornAdSDK: forwards each call to the installed backend by its Java method name.
#include "game/platform/VornAdSDK.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace {
// Passes game requests on to a single replaceable backend, held in a function-local static and
// reached through call, query or a direct test where arguments are needed. Each path checks for
// null first, so a query's 0 can mean either "no" or "no backend". The strings are the names the
// backend receives and can differ from the C++ names, so renaming a method here must leave its
// string alone.
std::unique_ptr<VornAdSDKBackend>& backend() {
    static std::unique_ptr<VornAdSDKBackend> instance;
    return instance;
}
void call(const char* method) {
    if (backend()) backend()->call(method);
}
int query(const char* method) {
    return backend() ? backend()->query(method) : 0;
}
}  // namespace

// Replacing the backend destroys the previous one, so a pointer kept from getBackend is dangling
// afterwards.
void VornAdSDK::setBackend(std::unique_ptr<VornAdSDKBackend> b) {
    backend() = std::move(b);
}
VornAdSDKBackend* VornAdSDK::getBackend() {
    return backend().get();
}

void VornAdSDK::onShowFullScreen() {
    call("onFullScreen");
}
void VornAdSDK::onShowGameAd0() {
    call("onShowGameAd0");
}
void VornAdSDK::onShowGameAd1() {
    call("onShowGameAd1");
}

// Sends screen fractions instead of design units: with 480 x 800 visible, (240, 400, 80) becomes
// (0.5, 0.5, 0.1).
void VornAdSDK::onShowNativeAd(float a, float b, float c) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (backend())
        backend()->callFloats("onShowNativeAd", a / visible.width, b / visible.height,
                              c / visible.height);
}

void VornAdSDK::onHideNAtiveAd() {
    call("onHideNativeAd");
}
int VornAdSDK::canNativeAd() {
    return query("canShowNativeAd");
}
int VornAdSDK::canNativeWithNgs() {
    return query("canNativeWithNgs");
}
int VornAdSDK::canIconTui() {
    return query("canIconTui");
}
void VornAdSDK::onIcon() {
    call("onIcon");
}
void VornAdSDK::onRate() {
    call("onRate");
}
void VornAdSDK::onRank() {
    call("onRank");
}
void VornAdSDK::onExit() {
    call("onExit");
}

void VornAdSDK::RunGameStart(int level) {
    if (backend()) backend()->callInt("RunGameStart", level);
}

int VornAdSDK::SetUmeng(int level, int won) {
    return backend() ? backend()->queryInts("SetUmengWin", level, won) : 0;
}

// Reaches the backend as "SetRankValue"; JavaCallbacks::signInSucceeded posts the highest level
// with stored stars through it.
void VornAdSDK::SetLevelValue(int value) {
    if (backend()) backend()->callInt("SetRankValue", value);
}

int VornAdSDK::canPlayVideo() {
    int result = query("canPlayVideo");
    engine::log("canPlayVideo:%d", result);
    return result;
}

void VornAdSDK::playVideo() {
    call("playVideo");
}
