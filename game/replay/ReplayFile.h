// ReplayFile: a recorded play as text: how it started (version, level, seed, screen, store) and
// every input event by fixed step; read strictly, with the line of any fault named.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/InputLog.h"

struct ReplayFile {
    static constexpr int kVersion = 1;
    // How the play began: the app from launch (with --level N through the loading scene when
    // level >= 1), or level's play scene opened directly, as the playtest bot does.
    enum class Start { Launch, Play };

    std::string gameVersion;
    Start start = Start::Launch;
    int level = 0;  // 0: from launch to the menu
    unsigned seed = 0;
    engine::Size window{480, 800};              // the frame size in points
    engine::Size design{480, 800};              // the design resolution the game chose for it
    std::map<std::string, std::int32_t> store;  // the settings store when the play began
    std::vector<engine::InputEvent> events;     // in delivery order, steps never decreasing
    std::uint64_t endStep = 0;                  // the steps run when the recording stopped
};

// The whole file as text.
std::string writeReplay(const ReplayFile& replay);
// Parses text; false with "line N: reason" (or a reason for the whole file) in `error`.
bool parseReplay(const std::string& text, ReplayFile& out, std::string& error);
// Reads and parses a file; the error names the file.
bool readReplayFile(const std::string& path, ReplayFile& out, std::string& error);
// Writes atomically (temporary file, then rename); false with the reason.
bool writeReplayFile(const std::string& path, const ReplayFile& replay, std::string& error);
