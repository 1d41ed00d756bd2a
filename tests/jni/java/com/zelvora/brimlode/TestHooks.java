// TestHooks: native entry points of the test library that drive the bridge from inside the game.
package com.zelvora.brimlode;

final class TestHooks {
    private TestHooks() {}

    // Calls the bridge function by name (ints are passed as the first floats); its int answer.
    static native int invoke(String function, float a, float b, float c);
    // The same call made `times` times within one native call; the last answer.
    static native int invokeRepeatedly(String function, int times);
    // The backend's calls by Java method name, for names the game never uses.
    static native int backendQuery(String method);
    static native void backendCallInt(String method, int value);
    // A query made from a native thread that is not attached to the VM yet.
    static native int queryFromNativeThread(String method);
    // Whether the engine finds the static method; leaves no exception pending either way.
    static native boolean staticMethodExists(String className, String method, String signature);

    // One engine frame (runs what the Java callbacks handed over).
    static native void runFrame();
    // Log lines since the last call.
    static native String[] takeLog();
    // The video offer dialog: open or not; granting the reward logs "playOk" and closes it.
    static native void setOfferOpen(boolean open);
    // The settings store: emptied, or one int written.
    static native void clearStore();
    static native void storeInt(String key, int value);
    static native String sdPath();
}
