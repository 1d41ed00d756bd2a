// PlayWindow: the rows of the board that play shows, fills and takes chains in. A board of up to
// ten rows plays whole; a taller one nine rows at a time, from its top row down.
#pragma once

#include <optional>

struct WindowRows {
    int bottom = 0;
    int top = -1;
    constexpr bool operator==(const WindowRows&) const = default;
};

constexpr int kWindowRows = 9;

// The board's cells reach above row 9: play opens on its top nine rows and moves down.
constexpr bool playsInWindows(int topRow) {
    return topRow > 9;
}

// The window play opens on, for a board whose cells span rows bottom..top.
constexpr WindowRows openingWindow(int bottom, int top) {
    return playsInWindows(top) ? WindowRows{top - (kWindowRows - 1), top} : WindowRows{bottom, top};
}

// The window under `w` when play moves down; none once `w` reaches row 8.
constexpr std::optional<WindowRows> windowBelow(WindowRows w) {
    if (w.bottom <= kWindowRows - 1) return std::nullopt;
    return WindowRows{w.bottom - kWindowRows, w.bottom - 1};
}
