// GameDriverTest: drives the whole game through the activity's natives, as the phone app does:
// launch, menu, level map, level 1, a chain dragged by touches, background and back, a restart
// with the app sent away in the same frame, and the rewarded video answered by the app's Java
// side through the game's own offer dialog.
package com.zelvora.brimlode;

import java.io.File;
import java.util.Arrays;
import java.util.List;
import java.util.function.BooleanSupplier;

public final class GameDriverTest {
    // A 1080 x 1920 phone screen.
    private static final int WIDTH = 1080, HEIGHT = 1920;
    private static final float FRAME = 1.0f / 60;
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            ++failures;
            System.out.println("FAIL: " + what);
        }
    }

    private static void frames(int n) {
        for (int i = 0; i < n; ++i) NativeGame.frame(FRAME);
    }

    // Steps frames until `done`, at most `limit` frames; the image loader runs on its own thread,
    // so each frame also gives it a moment.
    private static boolean framesUntil(BooleanSupplier done, int limit) throws InterruptedException {
        for (int i = 0; i < limit; ++i) {
            if (done.getAsBoolean()) return true;
            NativeGame.frame(FRAME);
            Thread.sleep(1);
        }
        return done.getAsBoolean();
    }

    private static boolean screenIs(String name) {
        return GameProbe.screen().equals(name);
    }

    private static void touch(String phase, float x, float y) {
        int[] id = {0};
        float[] xs = {x}, ys = {y};
        switch (phase) {
            case "began": NativeGame.touchesBegan(id, xs, ys); break;
            case "moved": NativeGame.touchesMoved(id, xs, ys); break;
            default: NativeGame.touchesEnded(id, xs, ys); break;
        }
    }

    private static void tap(float[] point, String what) {
        check(point != null, what + " is on screen");
        if (point == null) return;
        touch("began", point[0], point[1]);
        frames(1);
        touch("ended", point[0], point[1]);
        frames(1);
    }

    // Presses the first point, moves through the others a few frames apart, releases the last.
    private static void drag(float[] points) {
        touch("began", points[0], points[1]);
        for (int i = 2; i < points.length; i += 2) {
            frames(3);
            touch("moved", points[i], points[i + 1]);
        }
        frames(3);
        touch("ended", points[points.length - 2], points[points.length - 1]);
    }

    private static boolean called(String call) {
        return Recorder.calls().contains(call);
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("quenlar_jni_test");
        File data = new File(args[0]);
        data.mkdirs();
        new File(data, "settings.txt").delete();
        TestHooks.takeLog();  // the log is captured from here on
        Recorder.answers.put("canPlayVideo", 1);

        check(!NativeGame.start(data.getPath(), args[1], 0, HEIGHT), "a zero-width screen is refused");
        check(NativeGame.start(data.getPath(), args[1], WIDTH, HEIGHT), "the game starts");
        check(framesUntil(() -> screenIs("menu"), 3000), "the menu after loading, not " + GameProbe.screen());
        check(called("VornAdSDK.onFullScreen()"), "the launch asks for full screen");

        tap(GameProbe.nodePixels("btPlay"), "the menu's play button");
        check(framesUntil(() -> screenIs("map"), 600), "the level map, not " + GameProbe.screen());
        tap(GameProbe.levelButtonPixels(1), "level 1 on the map");
        check(framesUntil(() -> screenIs("play"), 3000), "level 1 plays, not " + GameProbe.screen());
        check(called("MainActivity.RunGameStart(1)"), "the app hears that level 1 starts");

        // The first help move: a chain of three, dragged by touches, is committed.
        int[] before = GameProbe.play();
        float[] chain = GameProbe.helpChainPixels();
        check(chain != null && chain.length == 6, "level 1 shows a help chain of three");
        if (chain == null) chain = new float[] {0, 0};
        drag(chain);
        framesUntil(() -> GameProbe.play()[0] == before[0] - 1, 180);
        frames(180);
        int[] after = GameProbe.play();
        check(after[0] == before[0] - 1, "the chain used a move: " + before[0] + " -> " + after[0]);
        check(after[1] > before[1], "the chain scored: " + before[1] + " -> " + after[1]);

        // Background and back: the level is paused behind its dialog.
        NativeGame.pause();
        frames(30);
        NativeGame.resume();
        frames(2);
        check(screenIs("play+pause"), "back from the background the pause dialog is open, not "
                + GameProbe.screen());
        tap(GameProbe.nodePixels("btResume"), "the pause dialog's resume button");
        check(framesUntil(() -> screenIs("play"), 120), "resumed, not " + GameProbe.screen());

        // Restart from the pause dialog, and the app goes to the background and back before the
        // next frame: the leaving level opens no pause that would leave the next scene frozen.
        NativeGame.backKey();
        frames(60);  // the dialog's buttons pop in
        float[] restart = GameProbe.nodePixels("btRestart");
        check(restart != null, "the pause dialog's restart button is on screen");
        if (restart != null) {
            touch("began", restart[0], restart[1]);
            frames(1);
            touch("ended", restart[0], restart[1]);
            NativeGame.pause();
            NativeGame.resume();
        }
        frames(1);  // the level leaves
        check(framesUntil(() -> screenIs("play"), 3000), "level 1 plays again, not " + GameProbe.screen());

        // The last move ends the level short of its score; this is the third loss, so the
        // video offer opens and the app's Java side plays the video and reports it watched.
        TestHooks.storeInt("QuenlarOverCountVideo", 2);
        GameProbe.setMovesLeft(1);
        float[] last = GameProbe.helpChainPixels();
        check(last != null, "a help chain");
        if (last != null) drag(last);
        check(framesUntil(() -> screenIs("play+video"), 600), "the video offer, not " + GameProbe.screen());
        check(called("VornAdSDK.canPlayVideo()"), "the game asks whether a video can play");
        Thread[] reporter = new Thread[1];
        Recorder.afterPlayVideo = () -> {
            reporter[0] = new Thread(VornAdSDK::videoOK, "ad-network");
            reporter[0].start();
        };
        frames(60);  // the offer's entrance
        tap(GameProbe.nodePixels("btPlayVideo"), "the offer's play button");
        check(called("VornAdSDK.playVideo()"), "the app is asked to play the video");
        if (reporter[0] != null) reporter[0].join();
        frames(2);
        List<String> log = Arrays.asList(TestHooks.takeLog());
        check(log.contains("videoOK_1") && log.contains("videoOK_2"), "the open offer took the video");
        check(screenIs("play"), "the offer closed, not " + GameProbe.screen());
        int[] rewarded = GameProbe.play();
        check(rewarded[0] == 5, "the video gave five moves: " + rewarded[0]);
        check(rewarded[2] == 0, "play goes on after the reward");

        NativeGame.backKey();
        frames(2);
        check(screenIs("play+pause"), "the back key pauses, not " + GameProbe.screen());
        NativeGame.shutdown();
        NativeGame.frame(FRAME);  // a frame after shutdown does nothing
        check(new File(data, "settings.txt").isFile(), "the store was written to the data path");

        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("GameDriverTest: all checks passed");
    }
}
