// NativeGame: the entry points the app's activity drives the game with (start, frames, touches,
// back key, background and foreground, shut down), as the natives of
// com.zelvora.brimlode.NativeGame.
#include "game/platform/jni/NativeGame.h"

#include <jni.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/FrameClock.h"
#include "engine/core/View.h"
#include "engine/jni/JniHelper.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/UserDefault.h"
#include "game/app/AppDelegate.h"

namespace {

// One running game: the app object and the runner that steps the engine. The activity has no
// GL context on this path, so frames are drawn into the counting renderer; every scene, timer
// and callback runs for real.
struct NativeHost {
    explicit NativeHost(engine::Size frame) : runner(frame) {}
    engine::HeadlessRunner runner;
    AppDelegate app;
    engine::FrameClock clock;
};

std::unique_ptr<NativeHost> host;

using TouchSender = void (engine::HeadlessRunner::*)(engine::Vec2, int);

// Android hands several pointers at once (ids and pixel points, top-left origin); each goes to
// the engine as one touch at its design point.
void sendTouches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys, TouchSender send) {
    if (!host || !ids || !xs || !ys) return;
    const jsize n = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) != n || env->GetArrayLength(ys) != n) {
        engine::log("NativeGame: touch arrays differ in length");
        return;
    }
    const auto count = static_cast<std::size_t>(n);
    std::vector<jint> id(count);
    std::vector<jfloat> x(count), y(count);
    env->GetIntArrayRegion(ids, 0, n, id.data());
    env->GetFloatArrayRegion(xs, 0, n, x.data());
    env->GetFloatArrayRegion(ys, 0, n, y.data());
    engine::View* view = engine::Director::getInstance()->getView();
    if (!view) return;
    for (jsize i = 0; i < n; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
        (host->runner.*send)(view->framePointToDesign({x[i], y[i]}), id[i]);
    }
}

}  // namespace

void stopNativeGame() {
    if (!host) return;
    engine::UserDefault::getInstance()->flush();
    host.reset();
}

#define NATIVE_GAME(ret, name) \
    extern "C" JNIEXPORT ret JNICALL Java_com_zelvora_brimlode_NativeGame_##name

// dataPath: the app's writable folder (the settings store); assetPath: the folder holding the
// game's res/ files; the screen in pixels. A second start replaces the running game.
NATIVE_GAME(jboolean, start)
(JNIEnv* env, jclass, jstring dataPath, jstring assetPath, jint widthPx, jint heightPx) {
    if (widthPx <= 0 || heightPx <= 0) {
        engine::log("NativeGame: screen %dx%d is not a screen", int(widthPx), int(heightPx));
        return JNI_FALSE;
    }
    host.reset();
    auto* files = engine::FileUtils::getInstance();
    files->setWritablePath(engine::JniHelper::toString(env, dataPath));
    const std::string assets = engine::JniHelper::toString(env, assetPath);
    if (!assets.empty()) files->addSearchPath(assets);
    engine::UserDefault::getInstance()->reload();
    host = std::make_unique<NativeHost>(engine::Size{float(widthPx), float(heightPx)});
    if (!host->runner.launch(host->app)) {
        engine::log("NativeGame: the game did not start");
        host.reset();
        return JNI_FALSE;
    }
    return JNI_TRUE;
}

// Real time since the last frame; the engine runs it as whole 1/60 s steps, as on the desktop.
NATIVE_GAME(void, frame)(JNIEnv*, jclass, jfloat seconds) {
    if (!host || !std::isfinite(seconds) || seconds < 0) return;
    const double interval = engine::Director::getInstance()->getAnimationInterval();
    for (int steps = host->clock.advance(seconds, interval); steps > 0; --steps)
        host->runner.frame(interval);
}

NATIVE_GAME(void, touchesBegan)
(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    sendTouches(env, ids, xs, ys, &engine::HeadlessRunner::touchBegan);
}
NATIVE_GAME(void, touchesMoved)
(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    sendTouches(env, ids, xs, ys, &engine::HeadlessRunner::touchMoved);
}
NATIVE_GAME(void, touchesEnded)
(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    sendTouches(env, ids, xs, ys, &engine::HeadlessRunner::touchEnded);
}
NATIVE_GAME(void, touchesCancelled)
(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    sendTouches(env, ids, xs, ys, &engine::HeadlessRunner::touchCancelled);
}

NATIVE_GAME(void, backKey)(JNIEnv*, jclass) {
    if (host) host->runner.keyReleased(engine::KeyCode::Back);
}

// The activity's onPause / onResume: the game enters the background and comes back.
NATIVE_GAME(void, pause)(JNIEnv*, jclass) {
    if (!host) return;
    host->runner.enterBackground();
    engine::UserDefault::getInstance()->flush();
}
NATIVE_GAME(void, resume)(JNIEnv*, jclass) {
    if (!host) return;
    host->clock.reset();
    host->runner.enterForeground();
}

// The activity is finishing: the store is written out and every scene, timer and texture freed.
NATIVE_GAME(void, shutdown)(JNIEnv*, jclass) {
    stopNativeGame();
}
