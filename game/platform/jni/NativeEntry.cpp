// NativeEntry: JNI_OnLoad, JNI_OnUnload and the two callbacks the Java side calls back with.
#include <jni.h>

#include <memory>

#include "engine/jni/JniHelper.h"
#include "engine/jni/MainThreadQueue.h"
#include "game/platform/JavaCallbacks.h"
#include "game/platform/MyClass.h"
#include "game/platform/VornAdSDK.h"
#include "game/platform/jni/JavaBackend.h"
#include "game/platform/jni/JavaStoragePath.h"
#include "game/platform/jni/NativeGame.h"

// Runs when the app loads the library, before the engine's thread runs its first frame, so
// installing the backend and the per-frame drain here races with nothing.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniHelper::setJavaVM(vm);
    engine::JniHelper::keepClassLoaderOf(JavaBackend::kSdkClass);
    VornAdSDK::setBackend(std::make_unique<JavaBackend>());
    MyClass::setSDPathProvider(javaStoragePath);
    engine::MainThreadQueue::attachToDirector();
    return JNI_VERSION_1_6;
}

// The Java side may call back on any of its threads; the scene and the store are only touched
// on the engine's thread, so the work is handed over to it.
extern "C" JNIEXPORT void JNICALL Java_com_zelvora_brimlode_VornAdSDK_videoOK(JNIEnv*, jclass) {
    engine::MainThreadQueue::post(JavaCallbacks::videoOK);
}

extern "C" JNIEXPORT void JNICALL Java_com_zelvora_brimlode_MainActivity_MySignInSuccessd(JNIEnv*,
                                                                                          jclass) {
    engine::MainThreadQueue::post(JavaCallbacks::signInSucceeded);
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    stopNativeGame();
    VornAdSDK::setBackend(nullptr);
    MyClass::setSDPathProvider(nullptr);
    engine::JniHelper::reset();
}
