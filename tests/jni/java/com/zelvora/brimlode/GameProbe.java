// GameProbe: what the driver test reads of the running game, from the test library.
package com.zelvora.brimlode;

final class GameProbe {
    private GameProbe() {}

    // "loading", "menu", "map", "play" with "+target", "+pause", "+video", "+lost", "+won".
    static native String screen();
    // Pixel points {x, y}: a named button's centre, a map button; null when not shown.
    static native float[] nodePixels(String name);
    static native float[] levelButtonPixels(int level);
    // The running help move's chain as pixel points {x0, y0, x1, y1, ...}, or null.
    static native float[] helpChainPixels();
    // {moves left, score, paused}, or null outside play.
    static native int[] play();
    static native void setMovesLeft(int moves);
}
