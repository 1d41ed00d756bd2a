// StoredKeys: every key the game keeps in the settings store, with the default each reader uses.
#pragma once

#include <string>

// All values are 32-bit ints; nothing is deleted or flushed explicitly. "%03d" keys take the
// level with three digits ("007"), "%d" keys without leading zeros.
inline constexpr const char* kKeyCurrentLevel = "QuenlarCurrentLevel";
inline constexpr const char* kKeyXingFormat = "QuenlarXing%03dCurrent";
inline constexpr const char* kKeyScoreFormat = "QuenlarScore%03d";
inline constexpr const char* kKeyBestScoreFormat = "QuenlarBestScore%03d";
inline constexpr const char* kKeyScoreOverCountFormat = "QuenlarScoreOverCount%03d";
inline constexpr const char* kKeyOverCountFormat = "QuenlarOverCount%d";
// A generated level (an id of game/board/GeneratedLevels.h) keeps its stars, scores and loss
// counts under keys of its own, named by its map number: no designed level's key starts with
// "QuenlarGen", so the two never meet (generated 121 and the tables' bonus level 121 included).
inline constexpr const char* kKeyGenXingFormat = "QuenlarGenXing%d";
inline constexpr const char* kKeyGenScoreFormat = "QuenlarGenScore%d";
inline constexpr const char* kKeyGenBestScoreFormat = "QuenlarGenBestScore%d";
inline constexpr const char* kKeyGenScoreOverCountFormat = "QuenlarGenScoreOverCount%d";
inline constexpr const char* kKeyGenOverCountFormat = "QuenlarGenOverCount%d";
inline constexpr const char* kKeyOverCountVideo = "QuenlarOverCountVideo";
inline constexpr const char* kKeyDlgCount = "QuenlarDlgCount";
inline constexpr const char* kKeyPauseCount = "QuenlarPauseCount";
inline constexpr const char* kKeyPauseYaZhan = "QuenlarPauseYaZhan";
inline constexpr const char* kKeyMoveTime = "QuenlarMoveTime";
inline constexpr const char* kKeyIdleHint = "QuenlarIdleHint";
// The two switches have a prefix of their own, and "Sound" is the music switch while "Music"
// is the effects switch.
inline constexpr const char* kKeySound = "QuenlirSound";
inline constexpr const char* kKeyMusic = "QuenlirMusic";

// The current level reads with a different default in each place.
enum class CurrentLevelReader {
    PlayScene,    // -1
    Dialog,       // 0: win, loss and pause dialogs
    TargetDialog  // 1
};

// A level's stars: -1 when absent means "not open yet" to the unlock tests, 0 to star displays.
enum class XingReader {
    UnlockTest,  // -1
    StarDisplay  // 0
};

struct StoredKeys {
    // The per-level key names.
    static std::string xingKey(int level);
    static std::string scoreKey(int level);
    static std::string bestScoreKey(int level);
    static std::string scoreOverCountKey(int level);
    static std::string overCountKey(int level);

    static int defaultCurrentLevel(CurrentLevelReader reader);
    static int defaultXing(XingReader reader);

    static int getCurrentLevel(CurrentLevelReader reader);
    static void setCurrentLevel(int level);

    // Stars of the level: -1 absent (not open), 0 open without stars, 1..3 the last win's.
    static int getXing(int level, XingReader reader);
    static void setXing(int level, int stars);

    // Score of the last finished attempt, and the best score (default 0).
    static int getScore(int level);
    static void setScore(int level, int score);
    static int getBestScore(int level);
    static void setBestScore(int level, int score);

    // Losses on a level: the counter that adds moves above 4, and the second, unpadded one.
    static int getScoreOverCount(int level);
    static void setScoreOverCount(int level, int count);
    static int getOverCount(int level);
    static void setOverCount(int level, int count);

    // Losses in all levels, for the video offer (default 0).
    static int getOverCountVideo();
    static void setOverCountVideo(int count);

    // Interstitial spacing on the win/loss dialogs and on the pause dialog (default 0).
    static int getDlgCount();
    static void setDlgCount(int count);
    static int getPauseCount();
    static void setPauseCount(int count);

    // 1 = the hand shows a chain after a while without a touch (default 1).
    static int getIdleHint();
    static void setIdleHint(int on);

    // 1 = the pause dialog was opened by a return to the foreground (default 0).
    static int getPauseYaZhan();
    static void setPauseYaZhan(int value);

    // 1 = the current level counts seconds, 0 = moves (default 0).
    static int getMoveTime();
    static void setMoveTime(int value);

    // Music switch ("QuenlirSound") and effects switch ("QuenlirMusic"): 1 on, 0 off; default 1.
    static int getSoundSwitch();
    static void setSoundSwitch(int on);
    static int getMusicSwitch();
    static void setMusicSwitch(int on);

    // What a stored number may be, for whatever a hand-edited store holds: readers add one to
    // levels and counts, and turn losses into moves, so the bounds leave that room.
    static constexpr int kMaxLevel = 999;  // three-digit key names
    // The current level may be a generated level's id.
    static constexpr int kMaxCurrentLevel = 1999;
    static constexpr int kMaxScore = 999999999;
    static constexpr int kMaxCount = 1000000;

    // The two store operations everything above goes through; a read is clamped to [lo, hi].
    static int get(const std::string& key, int defaultValue, int lo, int hi);
    static void set(const std::string& key, int value);
};
