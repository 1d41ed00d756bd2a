// JavaBackend: one static Java method per call, with the signature its arguments imply.
#include "game/platform/jni/JavaBackend.h"

#include "engine/jni/JniHelper.h"

// Turns a method name and its arguments into a static JNI call: classOf picks the Java class, and
// the member called fixes the signature, which has to match the Java declaration exactly.
const char* JavaBackend::classOf(const std::string& method) {
    // Any name not listed here goes to kSdkClass, so a new activity method must be added.
    if (method == "RunGameStart" || method == "SetUmengWin") return kActivityClass;
    return kSdkClass;
}

void JavaBackend::call(const std::string& method) {
    engine::StaticMethod(classOf(method), method.c_str(), "()V").callVoid();
}

void JavaBackend::callFloats(const std::string& method, float a, float b, float c) {
    engine::StaticMethod(classOf(method), method.c_str(), "(FFF)V")
        .callVoid(jfloat(a), jfloat(b), jfloat(c));
}

void JavaBackend::callInt(const std::string& method, int value) {
    engine::StaticMethod(classOf(method), method.c_str(), "(I)V").callVoid(jint(value));
}

int JavaBackend::query(const std::string& method) {
    return engine::StaticMethod(classOf(method), method.c_str(), "()I").callInt();
}

int JavaBackend::queryInts(const std::string& method, int a, int b) {
    // Two ints in, one int out; query's "()I" would not match this Java method.
    return engine::StaticMethod(classOf(method), method.c_str(), "(II)I").callInt(jint(a), jint(b));
}
