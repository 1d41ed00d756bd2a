// JavaCallbacks: the video reward hand-off and the progress posted at sign-in.
#include "game/platform/JavaCallbacks.h"

#include "engine/base/Log.h"
#include "engine/resources/UserDefault.h"
#include "game/platform/StoredKeys.h"
#include "game/platform/VornAdSDK.h"

namespace {
JavaCallbacks::VideoOffer& videoOffer() {
    static JavaCallbacks::VideoOffer offer;
    return offer;
}
constexpr int kProgressFirstLevel = 2;
constexpr int kProgressLastLevel = 170;  // beyond the 120 levels on purpose
}  // namespace

void JavaCallbacks::setVideoOffer(VideoOffer offer) {
    videoOffer() = std::move(offer);
}

void JavaCallbacks::videoOK() {
    engine::log("videoOK");
    // A copy: granting the reward closes the dialog, which clears the hook.
    const VideoOffer offer = videoOffer();
    if (offer.isOpen && offer.isOpen()) {
        engine::log("videoOK_1");
        if (offer.playOk) offer.playOk();
        engine::log("videoOK_2");
    }
    engine::log("videoOK_3");
}

int JavaCallbacks::signInProgress() {
    auto* store = engine::UserDefault::getInstance();
    int value = 1;
    for (int level = kProgressFirstLevel; level <= kProgressLastLevel; ++level) {
        int stars = store->getIntegerForKey(StoredKeys::xingKey(level).c_str(), -1);
        if (stars >= 0 && value < level) value = level;
    }
    return value;
}

void JavaCallbacks::signInSucceeded() {
    VornAdSDK::SetLevelValue(signInProgress());
}
