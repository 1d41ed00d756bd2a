// StoredKeys: key names and their reads and writes through the integer settings store.
#include "game/platform/StoredKeys.h"

#include <algorithm>
#include <cstdio>

#include "engine/resources/UserDefault.h"
#include "game/board/GeneratedLevels.h"

namespace {

// The designed level's key, or the generated level's own key by its map number.
std::string levelKey(const char* format, const char* generatedFormat, int level) {
    // Room for the longest name: "QuenlarGenScoreOverCount" is 24 characters, an int prints at
    // most 11 more, and the terminator makes 36.
    char key[64];
    // Designed level 7 gives "QuenlarXing007Current"; a generated level with map number 121 gives
    // "QuenlarGenXing121".
    if (isGeneratedLevel(level))
        std::snprintf(key, sizeof key, generatedFormat, mapNumberOf(level));
    else
        std::snprintf(key, sizeof key, format, level);
    return key;
}

}  // namespace

// JavaCallbacks::signInProgress reads the store with this name directly, so it gets the number
// without the clamp of getXing.
std::string StoredKeys::xingKey(int level) {
    return levelKey(kKeyXingFormat, kKeyGenXingFormat, level);
}
std::string StoredKeys::scoreKey(int level) {
    return levelKey(kKeyScoreFormat, kKeyGenScoreFormat, level);
}
std::string StoredKeys::bestScoreKey(int level) {
    return levelKey(kKeyBestScoreFormat, kKeyGenBestScoreFormat, level);
}
std::string StoredKeys::scoreOverCountKey(int level) {
    return levelKey(kKeyScoreOverCountFormat, kKeyGenScoreOverCountFormat, level);
}
// Level 7 is "QuenlarOverCount7" here but "QuenlarScoreOverCount007" in scoreOverCountKey.
std::string StoredKeys::overCountKey(int level) {
    return levelKey(kKeyOverCountFormat, kKeyGenOverCountFormat, level);
}

int StoredKeys::defaultCurrentLevel(CurrentLevelReader reader) {
    switch (reader) {
        case CurrentLevelReader::PlayScene:
            return -1;
        case CurrentLevelReader::Dialog:
            return 0;
        case CurrentLevelReader::TargetDialog:
            return 1;
    }
    // Reached only by a value outside the enumerators.
    return 0;
}

int StoredKeys::defaultXing(XingReader reader) {
    return reader == XingReader::UnlockTest ? -1 : 0;
}

// The default is clamped too, so it must lie within [lo, hi], and lo must not exceed hi. The store
// keeps its number: stars stored as 7 read as 3 and stay 7.
int StoredKeys::get(const std::string& key, int defaultValue, int lo, int hi) {
    return std::clamp(
        engine::UserDefault::getInstance()->getIntegerForKey(key.c_str(), defaultValue), lo, hi);
}

// Writes the value unclamped; the bounds apply at the next read.
void StoredKeys::set(const std::string& key, int value) {
    engine::UserDefault::getInstance()->setIntegerForKey(key.c_str(), value);
}

// The lower bound is -1 so that PlayScene's default survives the clamp; with 0, an absent level
// would read as level 0.
int StoredKeys::getCurrentLevel(CurrentLevelReader reader) {
    return get(kKeyCurrentLevel, defaultCurrentLevel(reader), -1, kMaxCurrentLevel);
}
void StoredKeys::setCurrentLevel(int level) {
    set(kKeyCurrentLevel, level);
}

// The reader decides only what an absent key gives: a stored -1 comes back as -1 to StarDisplay as
// well.
int StoredKeys::getXing(int level, XingReader reader) {
    return get(xingKey(level), defaultXing(reader), -1, 3);
}
void StoredKeys::setXing(int level, int stars) {
    set(xingKey(level), stars);
}

// A negative stored score reads as 0, the same as no score.
int StoredKeys::getScore(int level) {
    return get(scoreKey(level), 0, 0, kMaxScore);
}
void StoredKeys::setScore(int level, int score) {
    set(scoreKey(level), score);
}
int StoredKeys::getBestScore(int level) {
    return get(bestScoreKey(level), 0, 0, kMaxScore);
}
void StoredKeys::setBestScore(int level, int score) {
    set(bestScoreKey(level), score);
}

int StoredKeys::getScoreOverCount(int level) {
    return get(scoreOverCountKey(level), 0, 0, kMaxCount);
}
void StoredKeys::setScoreOverCount(int level, int count) {
    set(scoreOverCountKey(level), count);
}
int StoredKeys::getOverCount(int level) {
    return get(overCountKey(level), 0, 0, kMaxCount);
}
void StoredKeys::setOverCount(int level, int count) {
    set(overCountKey(level), count);
}

int StoredKeys::getOverCountVideo() {
    return get(kKeyOverCountVideo, 0, 0, kMaxCount);
}
void StoredKeys::setOverCountVideo(int count) {
    set(kKeyOverCountVideo, count);
}
int StoredKeys::getDlgCount() {
    return get(kKeyDlgCount, 0, 0, kMaxCount);
}
void StoredKeys::setDlgCount(int count) {
    set(kKeyDlgCount, count);
}
int StoredKeys::getPauseCount() {
    return get(kKeyPauseCount, 0, 0, kMaxCount);
}
void StoredKeys::setPauseCount(int count) {
    set(kKeyPauseCount, count);
}
// Any stored number above 1 reads as 1 and any negative one as 0.
int StoredKeys::getPauseYaZhan() {
    return get(kKeyPauseYaZhan, 0, 0, 1);
}
void StoredKeys::setPauseYaZhan(int value) {
    set(kKeyPauseYaZhan, value);
}
int StoredKeys::getMoveTime() {
    return get(kKeyMoveTime, 0, 0, 1);
}
void StoredKeys::setMoveTime(int value) {
    set(kKeyMoveTime, value);
}

int StoredKeys::getIdleHint() {
    return get(kKeyIdleHint, 1, 0, 1);
}
void StoredKeys::setIdleHint(int on) {
    set(kKeyIdleHint, on);
}

// The clamp matters to applyStoredSoundSwitches, which tests for exactly 1: a stored 5 still turns
// the music on.
int StoredKeys::getSoundSwitch() {
    return get(kKeySound, 1, 0, 1);
}
void StoredKeys::setSoundSwitch(int on) {
    set(kKeySound, on);
}
int StoredKeys::getMusicSwitch() {
    return get(kKeyMusic, 1, 0, 1);
}
// Only stores the switch; the effects volume follows when applyStoredSoundSwitches next reads it.
void StoredKeys::setMusicSwitch(int on) {
    set(kKeyMusic, on);
}
