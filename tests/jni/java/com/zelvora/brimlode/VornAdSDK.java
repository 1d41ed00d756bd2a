// VornAdSDK test double: the app's ad, rating and ranking class, recording every call.
package com.zelvora.brimlode;

public class VornAdSDK {
    private static int rec(String method, Object... args) {
        return Recorder.record("VornAdSDK." + method, args);
    }

    public static void onFullScreen() { rec("onFullScreen"); }
    public static void onShowGameAd0() { rec("onShowGameAd0"); }
    public static void onShowGameAd1() { rec("onShowGameAd1"); }
    public static void onShowNativeAd(float a, float b, float c) { rec("onShowNativeAd", a, b, c); }
    public static void onHideNativeAd() { rec("onHideNativeAd"); }
    public static int canShowNativeAd() { return rec("canShowNativeAd"); }
    public static int canNativeWithNgs() { return rec("canNativeWithNgs"); }
    public static int canIconTui() { return rec("canIconTui"); }
    public static void onIcon() { rec("onIcon"); }
    public static void onRate() { rec("onRate"); }
    public static void onRank() { rec("onRank"); }
    public static void onExit() { rec("onExit"); }
    public static void SetRankValue(int value) { rec("SetRankValue", value); }
    public static int canPlayVideo() { return rec("canPlayVideo"); }
    public static void playVideo() {
        rec("playVideo");
        Runnable watched = Recorder.afterPlayVideo;
        if (watched != null) watched.run();
    }

    // The rewarded video was watched to the end.
    public static native void videoOK();
}
