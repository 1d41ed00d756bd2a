// NativeGame: the natives the app's activity drives the game with (the library's entry points).
package com.zelvora.brimlode;

public final class NativeGame {
    private NativeGame() {}

    // The writable data folder, the folder of the game's res/ files, the screen in pixels.
    public static native boolean start(String dataPath, String assetPath, int widthPx, int heightPx);
    // Real time since the last frame, in seconds.
    public static native void frame(float seconds);
    // Pointers by id, at pixel points from the top-left corner.
    public static native void touchesBegan(int[] ids, float[] xs, float[] ys);
    public static native void touchesMoved(int[] ids, float[] xs, float[] ys);
    public static native void touchesEnded(int[] ids, float[] xs, float[] ys);
    public static native void touchesCancelled(int[] ids, float[] xs, float[] ys);
    public static native void backKey();
    // The activity's onPause and onResume.
    public static native void pause();
    public static native void resume();
    public static native void shutdown();
}
