// JavaStoragePath: AppActivity.GetSDPath() through JNI, for MyClass::GetSDPath.
#include "game/platform/jni/JavaStoragePath.h"

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

// Fetches the storage path through a static Java call that takes nothing and returns a String; the
// method is tested before the call, and the path is logged.
std::string javaStoragePath() {
    engine::StaticMethod method("com/zelvora/orchavel2/AppActivity", "GetSDPath",
                                "()Ljava/lang/String;");
    if (!method) {
        engine::log("GetSDPath: no Java method, no storage path");
        return "";
    }
    std::string path = method.callString();
    engine::log("Path:%s", path.c_str());
    return path;
}
