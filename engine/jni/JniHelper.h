// JniHelper: the Java VM, the calling thread's JNIEnv, static method lookup and string conversion.
#pragma once

#include <jni.h>

#include <string>

namespace engine {

class JniHelper {
public:
    // Kept from JNI_OnLoad; null until then (every lookup then fails).
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment, attaching the thread to the VM when it is not yet
    // attached (it is detached again when the thread ends). Null without a VM.
    static JNIEnv* getEnv();

    // Keeps the class loader of `className` so threads started natively, whose default loader
    // only sees system classes, still find the app's classes. Call from JNI_OnLoad.
    static bool keepClassLoaderOf(const char* className);

    // A class by its slash-separated name, as a local reference; null (exception cleared) when
    // it cannot be found.
    static jclass findClass(JNIEnv* env, const char* className);

    // Clears a pending Java exception; true when there was one.
    static bool clearException(JNIEnv* env);

    static std::string toString(JNIEnv* env, jstring text);
    // A new local reference; null when the VM is out of memory (exception cleared).
    static jstring toJString(JNIEnv* env, const std::string& text);

    // Drops the VM and the kept class loader (tests, or a VM that unloads the library).
    static void reset();
};

// One static Java method found for one call. Its class reference is a local reference released
// when this goes out of scope, so a call leaves no references behind. A lookup that fails clears
// the Java exception it raised and is simply "not found".
class StaticMethod {
public:
    StaticMethod(const char* className, const char* methodName, const char* signature);
    ~StaticMethod();
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;

    explicit operator bool() const { return id_ != nullptr; }

    template <typename... Args>
    void callVoid(Args... args) {
        if (!id_) return;
        env_->CallStaticVoidMethod(class_, id_, args...);
        afterCall();
    }
    template <typename... Args>
    int callInt(Args... args) {
        if (!id_) return 0;
        jint result = env_->CallStaticIntMethod(class_, id_, args...);
        return afterCall() ? 0 : result;
    }
    // A method answering a java.lang.String; "" when it answers null or throws.
    template <typename... Args>
    std::string callString(Args... args) {
        if (!id_) return {};
        auto text = static_cast<jstring>(env_->CallStaticObjectMethod(class_, id_, args...));
        if (afterCall()) return {};
        std::string result = JniHelper::toString(env_, text);
        if (text) env_->DeleteLocalRef(text);
        return result;
    }

    JNIEnv* env() const { return env_; }

private:
    // Clears and logs an exception the Java method threw; true when there was one.
    bool afterCall();

    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID id_ = nullptr;
    const char* className_;
    const char* methodName_;
};

}  // namespace engine
