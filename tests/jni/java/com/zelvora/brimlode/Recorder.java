// Recorder: what the test doubles of the Java side were called with, and what they answer.
package com.zelvora.brimlode;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

final class Recorder {
    static final List<String> calls = new ArrayList<>();
    static final Map<String, Integer> answers = new HashMap<>();
    // A method named here throws instead of answering.
    static String failing = "";
    // What the app does once playVideo is asked: the ad network reports the video watched.
    static volatile Runnable afterPlayVideo = null;

    private Recorder() {}

    static synchronized int record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) line.append(i == 0 ? "" : ",").append(args[i]);
        calls.add(line.append(')').toString());
        if (method.endsWith("." + failing)) throw new IllegalStateException(method + " fails");
        String name = method.substring(method.indexOf('.') + 1);
        return answers.getOrDefault(name, 0);
    }

    static synchronized void reset() {
        calls.clear();
        answers.clear();
        failing = "";
    }

    static synchronized List<String> calls() { return new ArrayList<>(calls); }
}
