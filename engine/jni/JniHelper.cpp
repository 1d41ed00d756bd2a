// JniHelper: the VM kept from JNI_OnLoad, per-thread attach, class lookup and strings.
#include "engine/jni/JniHelper.h"

#include <atomic>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Gives native threads a JNIEnv and finds Java classes and static methods through it. The VM and a
// global reference to the app's class loader are shared between threads, with a mutex guarding the
// loader, while attachment is tracked per thread. setJavaVM has to come before keepClassLoaderOf,
// which gets its environment from the VM. StaticMethod resolves its target in the constructor, and
// its call methods then clear whatever the Java side throws.
std::atomic<JavaVM*> javaVM{nullptr};

// The app's class loader and its loadClass method, kept as a global reference.
std::mutex loaderMutex;
jobject classLoader = nullptr;
jmethodID loadClassMethod = nullptr;

// Detaches a thread this helper attached when the thread ends; a JVM must not see a native
// thread end while attached.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
// Held per thread because DetachCurrentThread acts on its caller, so the destructor has to run on
// the thread that is ending.
thread_local ThreadAttachment attachment;

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    javaVM = vm;
}

JavaVM* JniHelper::getJavaVM() {
    return javaVM;
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = javaVM;
    if (!vm) return nullptr;
    void* env = nullptr;
    jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    // A thread that is already attached returns without being recorded, so one that Java started
    // is not detached by this helper.
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) {
        log("JniHelper: GetEnv failed (%d)", status);
        return nullptr;
    }
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
        log("JniHelper: could not attach the thread to the Java VM");
        return nullptr;
    }
    attachment.vm = vm;
    return static_cast<JNIEnv*>(env);
}

bool JniHelper::clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

bool JniHelper::keepClassLoaderOf(const char* className) {
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass cls = env->FindClass(className);
    if (!cls) {
        // A failed FindClass leaves an exception pending, and most JNI calls are not allowed until
        // it is cleared.
        clearException(env);
        return false;
    }
    // getClassLoader is a method of java.lang.Class, so it is looked up on the class of cls and
    // not on cls itself.
    jclass classClass = env->GetObjectClass(cls);
    jmethodID getLoader =
        env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = getLoader ? env->CallObjectMethod(cls, getLoader) : nullptr;
    clearException(env);
    bool kept = false;
    if (loader) {
        jclass loaderClass = env->GetObjectClass(loader);
        jmethodID load =
            env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        clearException(env);
        if (load) {
            std::lock_guard<std::mutex> lock(loaderMutex);
            if (classLoader) env->DeleteGlobalRef(classLoader);
            // A local reference would end with the native call and is valid on one thread only;
            // the global one lasts until it is deleted.
            classLoader = env->NewGlobalRef(loader);
            loadClassMethod = load;
            kept = classLoader != nullptr;
        }
        env->DeleteLocalRef(loaderClass);
        env->DeleteLocalRef(loader);
    }
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(cls);
    return kept;
}

jclass JniHelper::findClass(JNIEnv* env, const char* className) {
    if (!env) return nullptr;
    jobject loader = nullptr;
    jmethodID load = nullptr;
    {
        std::lock_guard<std::mutex> lock(loaderMutex);
        // Taking a local reference under the lock keeps the loader alive for this call even if
        // another thread replaces or resets the global one.
        if (classLoader) loader = env->NewLocalRef(classLoader);
        load = loadClassMethod;
    }
    if (!loader) {
        jclass cls = env->FindClass(className);
        if (!cls) clearException(env);
        return cls;
    }
    // ClassLoader.loadClass takes the dotted binary name.
    std::string dotted = className;
    for (char& c : dotted)
        if (c == '/') c = '.';
    jstring name = toJString(env, dotted);
    jclass cls = nullptr;
    if (name) {
        cls = static_cast<jclass>(env->CallObjectMethod(loader, load, name));
        if (clearException(env)) cls = nullptr;
        env->DeleteLocalRef(name);
    }
    env->DeleteLocalRef(loader);
    return cls;
}

std::string JniHelper::toString(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        clearException(env);
        return {};
    }
    // The text is copied first, because chars must not be read once it is released.
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

jstring JniHelper::toJString(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    jstring result = env->NewStringUTF(text.c_str());
    if (!result) clearException(env);
    return result;
}

void JniHelper::reset() {
    std::lock_guard<std::mutex> lock(loaderMutex);
    if (classLoader) {
        // getEnv needs javaVM, so the reference is deleted before the VM pointer is cleared.
        if (JNIEnv* env = getEnv()) env->DeleteGlobalRef(classLoader);
    }
    classLoader = nullptr;
    loadClassMethod = nullptr;
    javaVM = nullptr;
}

// The names are stored as pointers for afterCall's log, so the strings must outlive this object,
// as literals do. A step that fails leaves id_ null, and the call methods then return 0, an empty
// string or nothing.
StaticMethod::StaticMethod(const char* className, const char* methodName, const char* signature)
    : className_(className), methodName_(methodName) {
    env_ = JniHelper::getEnv();
    if (!env_) return;
    class_ = JniHelper::findClass(env_, className);
    if (!class_) return;
    id_ = env_->GetStaticMethodID(class_, methodName, signature);
    if (!id_) JniHelper::clearException(env_);
}

// env_ and the local reference belong to the thread that ran the constructor, so the object must
// be used and destroyed there.
StaticMethod::~StaticMethod() {
    if (class_) env_->DeleteLocalRef(class_);
}

bool StaticMethod::afterCall() {
    if (!JniHelper::clearException(env_)) return false;
    log("JniHelper: %s.%s threw an exception", className_, methodName_);
    return true;
}

}  // namespace engine
