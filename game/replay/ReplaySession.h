// ReplaySession: recording a play as it runs, and feeding a recorded play back step by step,
// on any backend; the headless replay runs a whole file as fast as it goes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "game/replay/ReplayFile.h"

namespace engine {
class Application;
}

// What record and replay both set before the game starts: the play scene's shared flags cleared,
// the board's seed, and texture loads
// that always complete in the frame after they are asked for (so loading takes the same frames
// however busy the machine is).
void prepareDeterministicPlay(unsigned seed);

// The play scene of `level` opened directly with `seed`, as the playtest bot plays it; the
// resources must be on the search paths and the images loaded (loadPlayImages).
void openPlayDirectly(int level, unsigned seed);
// Loads the five sprite sheets and the background a play scene draws from, which the loading
// scene would have loaded; false (logged) when one is missing.
bool loadPlayImages();

// Watches the input the engine is handed from begin() to finish().
class ReplayRecorder {
public:
    ReplayRecorder() = default;
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Takes the store as it is now and starts recording; call with the Director reset (step 0).
    void begin(ReplayFile::Start start, int level, unsigned seed, engine::Size window);
    // Stops recording at the current step; the design size is read from the view.
    void finish();
    bool recording() const { return recording_; }
    const ReplayFile& file() const { return file_; }

private:
    ReplayFile file_;
    bool recording_ = false;
};

// Delivers a replay's events to the engine, each before the step it was recorded at.
class ReplayFeeder {
public:
    ReplayFeeder(const ReplayFile& replay, engine::Application* app) : replay_(replay), app_(app) {}
    // Delivers every event due before the step about to run; false once a stopped animation
    // loop can go no further (the rest of the file waits on a step that never comes).
    bool deliverDue();
    bool atEnd() const;
    // Where a marker for the finger goes: its point while down, and for a third of a second
    // after it lifts (a bot's whole drag arrives within one step).
    std::optional<engine::Vec2> finger() const;

private:
    const ReplayFile& replay_;
    engine::Application* app_;
    std::size_t next_ = 0;
    bool down_ = false;
    engine::Vec2 last_;
    std::uint64_t liftedAt_ = 0;
    bool everTouched_ = false;
};

// Writes the replay's starting store into the (empty) store of the current data directory.
void seedStore(const ReplayFile& replay);

struct ReplayOutcome {
    bool ok = false;
    std::string error;
    std::uint64_t digest = 0;
};

// Plays the file on the headless backend, as fast as it goes, from the store it names (the
// caller points the data directory at an empty folder), and digests where it ends.
ReplayOutcome replayHeadless(const ReplayFile& replay);
