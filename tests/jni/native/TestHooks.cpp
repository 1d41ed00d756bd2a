// TestHooks: the test library's native methods, reaching the game inside libquenlar_native.so.
#include <jni.h>

#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/jni/JniHelper.h"
#include "engine/resources/UserDefault.h"
#include "game/platform/JavaCallbacks.h"
#include "game/platform/MyClass.h"
#include "game/platform/VornAdSDK.h"

namespace {

using Bridge = std::function<int(float, float, float)>;

// Adapts a function that returns nothing to the int result of Bridge: it runs `f` at once and
// answers 0. Queries in the table skip this wrapper and return their own value.
int none(std::function<void()> f) {
    f();
    return 0;
}

// Maps the name that Java passes to the call it stands for. Every entry takes three floats so that
// one signature serves them all, and an entry ignores those it does not need. Whole-number
// arguments are cut with int(), so 5.0 arrives as 5.
const std::map<std::string, Bridge>& bridge() {
    // One static table is built on first use, so an iterator from one bridge() call can be
    // compared with end() from another.
    static const std::map<std::string, Bridge> table = {
        {"onShowFullScreen", [](float, float, float) { return none(VornAdSDK::onShowFullScreen); }},
        {"onShowGameAd0", [](float, float, float) { return none(VornAdSDK::onShowGameAd0); }},
        {"onShowGameAd1", [](float, float, float) { return none(VornAdSDK::onShowGameAd1); }},
        {"onShowNativeAd",
         [](float a, float b, float c) {
             return none([=] { VornAdSDK::onShowNativeAd(a, b, c); });
         }},
        {"onHideNAtiveAd", [](float, float, float) { return none(VornAdSDK::onHideNAtiveAd); }},
        {"canNativeAd", [](float, float, float) { return VornAdSDK::canNativeAd(); }},
        {"canNativeWithNgs", [](float, float, float) { return VornAdSDK::canNativeWithNgs(); }},
        {"canIconTui", [](float, float, float) { return VornAdSDK::canIconTui(); }},
        {"onIcon", [](float, float, float) { return none(VornAdSDK::onIcon); }},
        {"onRate", [](float, float, float) { return none(VornAdSDK::onRate); }},
        {"onRank", [](float, float, float) { return none(VornAdSDK::onRank); }},
        {"onExit", [](float, float, float) { return none(VornAdSDK::onExit); }},
        {"RunGameStart",
         [](float a, float, float) { return none([=] { VornAdSDK::RunGameStart(int(a)); }); }},
        {"SetUmeng", [](float a, float b, float) { return VornAdSDK::SetUmeng(int(a), int(b)); }},
        {"SetLevelValue",
         [](float a, float, float) { return none([=] { VornAdSDK::SetLevelValue(int(a)); }); }},
        {"canPlayVideo", [](float, float, float) { return VornAdSDK::canPlayVideo(); }},
        {"playVideo", [](float, float, float) { return none(VornAdSDK::playVideo); }},
    };
    return table;
}

// Guards logLines, since the sink may be called on a different thread from the one that drains it
// in takeLog.
std::mutex logMutex;
std::vector<std::string> logLines;
// Kept at file scope because the lambdas given to setVideoOffer capture nothing and read it long
// after setOfferOpen has returned.
bool offerOpen = false;

// Starts collecting log lines. Several hooks call this first, whichever a test happens to use, and
// call_once keeps the sink from being set again.
void installLogSink() {
    static std::once_flag once;
    std::call_once(once, [] {
        engine::setLogSink([](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            logLines.push_back(line);
        });
    });
}

std::string text(JNIEnv* env, jstring s) {
    return engine::JniHelper::toString(env, s);
}

}  // namespace

// Builds the exported symbol by which the JVM finds a native method: Java_, the package and class,
// then the method name. extern "C" keeps C++ from mangling it, so a hook's name must match its
// declaration in TestHooks on the Java side.
#define HOOK(ret, name) extern "C" JNIEXPORT ret JNICALL Java_com_zelvora_brimlode_TestHooks_##name

// Calls one table entry by name and passes its result back. An unknown name is reported on stderr
// and gives -1.
HOOK(jint, invoke)(JNIEnv* env, jclass, jstring function, jfloat a, jfloat b, jfloat c) {
    installLogSink();
    auto it = bridge().find(text(env, function));
    if (it == bridge().end()) {
        std::fprintf(stderr, "no bridge function %s\n", text(env, function).c_str());
        return -1;
    }
    return it->second(a, b, c);
}

// Looks the name up once and calls the entry `times` times with zero arguments, returning the last
// result. An unknown name, or a count of zero or less, makes no call and gives -1.
HOOK(jint, invokeRepeatedly)(JNIEnv* env, jclass, jstring function, jint times) {
    auto it = bridge().find(text(env, function));
    int result = -1;
    for (int i = 0; it != bridge().end() && i < times; ++i) result = it->second(0, 0, 0);
    return result;
}

// Gives -1 when no backend is set, so a test gets an answer in that case too.
HOOK(jint, backendQuery)(JNIEnv* env, jclass, jstring method) {
    VornAdSDKBackend* backend = VornAdSDK::getBackend();
    return backend ? backend->query(text(env, method)) : -1;
}

HOOK(void, backendCallInt)(JNIEnv* env, jclass, jstring method, jint value) {
    if (VornAdSDKBackend* backend = VornAdSDK::getBackend())
        backend->callInt(text(env, method), value);
}

// Runs the query on a new std::thread, which the JVM does not know until it is attached, so the
// backend cannot rely on the caller's JNIEnv.
HOOK(jint, queryFromNativeThread)(JNIEnv* env, jclass, jstring method) {
    // Converted before the thread starts, because `env` and the jstring reference are valid on the
    // calling thread only.
    std::string name = text(env, method);
    int result = -1;
    std::thread worker([&] {
        if (VornAdSDKBackend* backend = VornAdSDK::getBackend()) result = backend->query(name);
    });
    // The worker writes `result` through a reference to this stack frame, so it must finish before
    // the value is read and the frame ends.
    worker.join();
    return result;
}

HOOK(jboolean, staticMethodExists)
(JNIEnv* env, jclass, jstring cls, jstring method, jstring signature) {
    // The strings stay in named locals so that the c_str() pointers remain valid during the
    // lookup.
    std::string c = text(env, cls), m = text(env, method), s = text(env, signature);
    bool found = bool(engine::StaticMethod(c.c_str(), m.c_str(), s.c_str()));
    // A lookup must not leave its exception for the next JNI call.
    if (env->ExceptionCheck()) return JNI_FALSE;
    return found ? JNI_TRUE : JNI_FALSE;
}

// Advances the game by one frame with a fixed step of a sixtieth of a second, whatever time has
// really passed.
HOOK(void, runFrame)(JNIEnv*, jclass) {
    installLogSink();
    engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
}

// Hands over the lines collected since the last call and empties the list, so each line is
// returned once.
HOOK(jobjectArray, takeLog)(JNIEnv* env, jclass) {
    installLogSink();
    std::vector<std::string> lines;
    {
        // The swap keeps the lock short. The JNI calls below run without it, so a line logged
        // during them can still take the mutex.
        std::lock_guard<std::mutex> lock(logMutex);
        lines.swap(logLines);
    }
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray result = env->NewObjectArray(jsize(lines.size()), stringClass, nullptr);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        jstring line = engine::JniHelper::toJString(env, lines[i]);
        env->SetObjectArrayElement(result, jsize(i), line);
        // Local references otherwise last until the native method returns, so a long log could
        // fill the JVM's local reference table.
        env->DeleteLocalRef(line);
    }
    env->DeleteLocalRef(stringClass);
    return result;
}

HOOK(void, setOfferOpen)(JNIEnv*, jclass, jboolean open) {
    offerOpen = open;
    JavaCallbacks::setVideoOffer({[] { return offerOpen; },
                                  [] {
                                      engine::log("playOk");
                                      // Playing uses the offer up: the first lambda answers false
                                      // from here on, until a test opens it again.
                                      offerOpen = false;
                                  }});
}

// The file goes first and the reload second; the other way round, the reload would find the old
// values still on disk. A file that does not exist is no error here, as the result of remove is
// ignored.
HOOK(void, clearStore)(JNIEnv*, jclass) {
    auto* store = engine::UserDefault::getInstance();
    std::remove(store->getStorePath().c_str());
    store->reload();
}

HOOK(void, storeInt)(JNIEnv* env, jclass, jstring key, jint value) {
    engine::UserDefault::getInstance()->setIntegerForKey(text(env, key).c_str(), value);
}

HOOK(jstring, sdPath)(JNIEnv* env, jclass) {
    // The sink goes in before the path is asked for, so that lines logged during the call can be
    // taken afterwards.
    installLogSink();
    return engine::JniHelper::toJString(env, MyClass::GetSDPath());
}
