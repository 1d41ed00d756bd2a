// ReplayApps: the game's application wrapped to record its play, or to play a recording back
// in place of live input; a desktop or any other backend runs them as it runs the game.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "game/app/AppDelegate.h"
#include "game/replay/ReplaySession.h"

// Records from launch to the end of the main loop, then writes the file and prints the digest.
class RecordingApp : public engine::Application {
public:
    RecordingApp(std::string path, int level, unsigned seed)
        : path_(std::move(path)), level_(level), seed_(seed) {}
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override { game_.applicationDidEnterBackground(); }
    void applicationWillEnterForeground() override { game_.applicationWillEnterForeground(); }
    void applicationWillTerminate() override;
    bool failed() const { return failed_; }

private:
    AppDelegate game_;
    ReplayRecorder recorder_;
    std::string path_;
    int level_;
    unsigned seed_;
    bool failed_ = false;
};

// Starts the game as the recording did; the backend calls step() before each logic step.
class ReplayingApp : public engine::Application {
public:
    explicit ReplayingApp(const ReplayFile& replay) : replay_(replay), feeder_(replay, this) {}
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override { game_.applicationDidEnterBackground(); }
    void applicationWillEnterForeground() override { game_.applicationWillEnterForeground(); }
    // Prints "replay stopped early" when the file could not be played to its end, then the
    // digest.
    void applicationWillTerminate() override;

    // Delivers the events due; ends the main loop at the recording's last step.
    void step();
    const ReplayFeeder& feeder() const { return feeder_; }
    // The digest of where the play stands now, against the store the replay started from.
    std::uint64_t digest() const;
    bool failed() const { return failed_; }

private:
    const ReplayFile& replay_;
    ReplayFeeder feeder_;
    AppDelegate game_;
    std::map<std::string, std::int32_t> storeAtStart_;
    bool failed_ = false;
};

// A private, empty data directory for a replay (removed with its files on destruction), so a
// replay never reads or writes the player's own store.
class ScratchDataDir {
public:
    ScratchDataDir();
    ~ScratchDataDir();
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;
    bool ok() const { return !path_.empty(); }

private:
    void removeOnSignal();

    std::string path_;
    bool handlersSet_ = false;
};
