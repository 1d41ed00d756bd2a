// Every sound file the game plays, relative to res/, in the order the loading scene preloads them.
#pragma once

#include <array>
#include <string_view>

// Holds the table of sound paths and a compile-time test that tells the looping music from the
// one-shot effects. The array size is written by hand: too many entries will not compile, but too
// few leave empty names at the end, so change the count with the list. A music path must be
// spelled identically in both tables.
inline constexpr std::array<std::string_view, 45> kSoundFiles = {
    "sound/menumusic.ogg",     "sound/gamemusic.ogg",

    "sound/select01.ogg",      "sound/select02.ogg",     "sound/select03.ogg",
    "sound/select04.ogg",      "sound/select05.ogg",     "sound/select06.ogg",
    "sound/select07.ogg",      "sound/select08.ogg",

    "sound/fruitclear.ogg",    "sound/fruitclear01.ogg", "sound/fruitclear02.ogg",
    "sound/fruitclear03.ogg",  "sound/fruitclear04.ogg", "sound/fruitclear05.ogg",
    "sound/fruitclear06.ogg",  "sound/fruitclear07.ogg", "sound/fruitclear08.ogg",

    "sound/props2music.ogg",   "sound/keycreate.ogg",    "sound/bingclear.ogg",
    "sound/props3music.ogg",   "sound/cheer.ogg",        "sound/win.ogg",
    "sound/nikuaiclear.ogg",   "sound/dibanclear.ogg",   "sound/gameover.ogg",
    "sound/chongxinbuju.ogg",  "sound/flylizi1.ogg",     "sound/keydesory.ogg",
    "sound/timeover3.ogg",     "sound/bomb.ogg",         "sound/dialogin.ogg",
    "sound/mutongclear.ogg",   "sound/music_heng.ogg",   "sound/progress_star.ogg",
    "sound/dialogout.ogg",     "sound/guaiwuclear.ogg",  "sound/createdj.ogg",
    "sound/flylizi.ogg",       "sound/createguaiwu.ogg", "sound/daojucreate.ogg",
    "sound/effect-button.ogg", "sound/timejishi.ogg",
};

// The two background loops; every other entry is a one-shot effect.
inline constexpr std::array<std::string_view, 2> kMusicFiles = {
    "sound/menumusic.ogg",
    "sound/gamemusic.ogg",
};

// Compares the whole path, so "sound/menumusic.ogg" matches but "menumusic.ogg" does not. A name
// found in neither table also gives false, so that result does not prove the file is a listed
// effect.
constexpr bool isMusicFile(std::string_view name) {
    for (std::string_view music : kMusicFiles) {
        if (music == name) return true;
    }
    return false;
}
