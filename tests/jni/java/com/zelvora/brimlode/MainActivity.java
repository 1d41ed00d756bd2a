// MainActivity test double: the game-start and analytics reports, and the sign-in callback.
package com.zelvora.brimlode;

public class MainActivity {
    public static void RunGameStart(int level) { Recorder.record("MainActivity.RunGameStart", level); }

    public static int SetUmengWin(int level, int won) {
        return Recorder.record("MainActivity.SetUmengWin", level, won);
    }

    // The player signed in to the ranking service.
    public static native void MySignInSuccessd();
}
