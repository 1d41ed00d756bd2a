// BridgeTest: loads the game's native library into this JVM and drives the Java bridge both ways.
package com.zelvora.brimlode;

import com.zelvora.orchavel2.AppActivity;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

public final class BridgeTest {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            ++failures;
            System.out.println("FAIL: " + what);
        }
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        check(expected.equals(actual), what + ": expected " + expected + ", got " + actual);
    }

    private static List<String> log() { return Arrays.asList(TestHooks.takeLog()); }

    // Bridge function, its arguments, the Java call it must make, what Java answers, the result.
    private static final Object[][] CALLS = {
        {"onShowFullScreen", new float[] {}, "VornAdSDK.onFullScreen()", 0, 0},
        {"onShowGameAd0", new float[] {}, "VornAdSDK.onShowGameAd0()", 0, 0},
        {"onShowGameAd1", new float[] {}, "VornAdSDK.onShowGameAd1()", 0, 0},
        // A dialog's ad frame: width 300, top edge 500 less the 100-point banner, on 480 x 800.
        {"onShowNativeAd", new float[] {300, 400, 100}, "VornAdSDK.onShowNativeAd(0.625,0.5,0.125)",
            0, 0},
        {"onHideNAtiveAd", new float[] {}, "VornAdSDK.onHideNativeAd()", 0, 0},
        {"canNativeAd", new float[] {}, "VornAdSDK.canShowNativeAd()", 1, 1},
        {"canNativeWithNgs", new float[] {}, "VornAdSDK.canNativeWithNgs()", 7, 7},
        {"canIconTui", new float[] {}, "VornAdSDK.canIconTui()", 3, 3},
        {"onIcon", new float[] {}, "VornAdSDK.onIcon()", 0, 0},
        {"onRate", new float[] {}, "VornAdSDK.onRate()", 0, 0},
        {"onRank", new float[] {}, "VornAdSDK.onRank()", 0, 0},
        {"onExit", new float[] {}, "VornAdSDK.onExit()", 0, 0},
        {"RunGameStart", new float[] {12}, "MainActivity.RunGameStart(12)", 0, 0},
        {"SetUmeng", new float[] {12, 1}, "MainActivity.SetUmengWin(12,1)", -4, -4},
        {"SetLevelValue", new float[] {40}, "VornAdSDK.SetRankValue(40)", 0, 0},
        {"canPlayVideo", new float[] {}, "VornAdSDK.canPlayVideo()", 5, 5},
        {"playVideo", new float[] {}, "VornAdSDK.playVideo()", 0, 0},
    };

    private static int invoke(String function, float[] args) {
        float[] a = Arrays.copyOf(args, 3);
        return TestHooks.invoke(function, a[0], a[1], a[2]);
    }

    private static void callsReachJava() {
        for (Object[] row : CALLS) {
            String function = (String) row[0];
            String javaCall = (String) row[2];
            Recorder.reset();
            String method = javaCall.substring(javaCall.indexOf('.') + 1, javaCall.indexOf('('));
            Recorder.answers.put(method, (Integer) row[3]);
            int result = invoke(function, (float[]) row[1]);
            checkEquals(List.of(javaCall), Recorder.calls(), function + " calls");
            checkEquals(row[4], result, function + " answers");
        }
        Recorder.reset();
        Recorder.answers.put("canPlayVideo", 1);
        log();
        invoke("canPlayVideo", new float[] {});
        check(log().contains("canPlayVideo:1"), "canPlayVideo logs its answer");
    }

    private static void missingAndFailingMethods() {
        Recorder.reset();
        checkEquals(0, TestHooks.backendQuery("noSuchMethod"), "a missing method answers 0");
        // onRate exists, but not taking an int: a different method, so not found.
        TestHooks.backendCallInt("onRate", 3);
        checkEquals(List.of(), Recorder.calls(), "a signature mismatch calls nothing");
        check(!TestHooks.staticMethodExists("com/zelvora/NoSuchClass", "onRate", "()V"),
            "a missing class is not found");
        check(TestHooks.staticMethodExists("com/zelvora/brimlode/VornAdSDK", "onRate", "()V"),
            "an existing method is found");
        // A Java method that throws: the exception is cleared, the query answers 0, the next
        // call goes through.
        Recorder.answers.put("canIconTui", 3);
        Recorder.failing = "canIconTui";
        checkEquals(0, invoke("canIconTui", new float[] {}), "a throwing query answers 0");
        Recorder.failing = "";
        checkEquals(3, invoke("canIconTui", new float[] {}), "the call after a throw");
        // Each call releases its references: a thousand in one native call stay within the
        // JVM's local reference capacity (-Xcheck:jni reports an overflow).
        checkEquals(3, TestHooks.invokeRepeatedly("canIconTui", 1000), "repeated calls");
        // A thread the VM has never seen is attached for the call (and detached after it).
        Recorder.answers.put("canShowNativeAd", 6);
        checkEquals(6, TestHooks.queryFromNativeThread("canShowNativeAd"), "from a native thread");
    }

    private static void videoOK() throws InterruptedException {
        log();
        TestHooks.setOfferOpen(false);
        VornAdSDK.videoOK();
        checkEquals(List.of(), log(), "videoOK waits for the engine's frame");
        TestHooks.runFrame();
        checkEquals(List.of("videoOK", "videoOK_3"), log(), "videoOK with no offer open");

        TestHooks.setOfferOpen(true);
        Thread javaThread = new Thread(VornAdSDK::videoOK);
        javaThread.start();
        javaThread.join();
        TestHooks.runFrame();
        checkEquals(List.of("videoOK", "videoOK_1", "playOk", "videoOK_2", "videoOK_3"), log(),
            "videoOK from another thread with the offer open");
        // The offer closed when it granted the reward: a second videoOK grants nothing.
        VornAdSDK.videoOK();
        TestHooks.runFrame();
        checkEquals(List.of("videoOK", "videoOK_3"), log(), "videoOK after the offer closed");
    }

    // Levels with stars stored (level, stars), and the progress the sign-in posts.
    private static final Object[][] SIGN_IN = {
        {new int[][] {}, 1},
        {new int[][] {{1, 3}, {2, 1}, {3, 2}, {4, 3}, {5, 1}}, 5},
        {new int[][] {{1, 2}}, 1},
        {new int[][] {{2, 0}}, 2},
        {new int[][] {{7, 1}, {3, 3}}, 7},
        {new int[][] {{170, 1}}, 170},
        {new int[][] {{171, 1}, {9, -1}}, 1},
    };

    private static void signIn() {
        for (Object[] row : SIGN_IN) {
            int[][] stars = (int[][]) row[0];
            TestHooks.clearStore();
            List<String> stored = new ArrayList<>();
            for (int[] s : stars) {
                TestHooks.storeInt(String.format("QuenlarXing%03dCurrent", s[0]), s[1]);
                stored.add(s[0] + ":" + s[1]);
            }
            Recorder.reset();
            MainActivity.MySignInSuccessd();
            checkEquals(List.of(), Recorder.calls(), "sign-in waits for the engine's frame");
            TestHooks.runFrame();
            checkEquals(List.of("VornAdSDK.SetRankValue(" + row[1] + ")"), Recorder.calls(),
                "sign-in with stars " + stored);
        }
        TestHooks.clearStore();
    }

    private static void storagePath() {
        AppActivity.path = "/sdcard/quenlar";
        log();
        checkEquals("/sdcard/quenlar", TestHooks.sdPath(), "the activity's storage path");
        check(log().contains("Path:/sdcard/quenlar"), "the path is logged");
    }

    public static void main(String[] args) throws Exception {
        // The game's native library with the test probes linked in (one copy of the game).
        System.loadLibrary("quenlar_jni_test");
        callsReachJava();
        missingAndFailingMethods();
        videoOK();
        signIn();
        storagePath();
        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("bridge: all checks passed");
    }
}
