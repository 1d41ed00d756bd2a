// The desktop executable: the game's application handed to the SDL backend, or a recorded
// play written (--record) or played back (--replay, in the window or --headless).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRunner.h"
#include "engine/base/CommandLine.h"
#include "engine/base/Log.h"
#include "engine/core/LaunchOptions.h"
#include "engine/core/Renderer.h"
#include "engine/nodes/Scene.h"
#include "game/app/AppDelegate.h"
#include "game/app/DemoScene.h"
#include "game/app/GameOptions.h"
#include "game/board/RandomSource.h"
#include "game/replay/GameVersion.h"
#include "game/replay/PlayDigest.h"
#include "game/replay/ReplayApps.h"
#include "game/replay/ReplaySession.h"

namespace {

// Options that only mean something together, or that cannot go together: the text of the error,
// or empty when the run can go ahead.
std::string optionClash(const engine::LaunchOptions& options) {
    const bool replay = options.hasExtra("--replay");
    const bool record = options.hasExtra("--record");
    if (replay && record) return "--replay and --record cannot go together";
    // A replay file names its own start, level and seed; a recording holds only those, so the
    // map, a dialog or the demo opened from the command line would replay as something else.
    if (replay || record) {
        const std::string session = replay ? "--replay" : "--record";
        for (const char* other : {"--map", "--dialog", "--demo"})
            if (options.hasExtra(other)) return session + " and " + other + " cannot go together";
        if (replay && options.hasExtra("--level")) return "--replay and --level cannot go together";
        if (replay && options.seed) return "--replay and --seed cannot go together";
        // The window takes the size the play ran in.
        if (replay && options.sizeGiven) return "--replay and --size cannot go together";
        // The replay plays in a scratch store seeded from the file; a data directory would be
        // read under it (another play) and take the replay's results as progress.
        if (replay && !options.dataDir.empty()) return "--replay and --data-dir cannot go together";
    }
    if (options.hasExtra("--headless")) {
        if (!replay) return "--headless goes with --replay";
        // Nothing is drawn: there is no frame to count or to save.
        if (!options.screenshotPath.empty())
            return "--headless and --screenshot cannot go together";
        if (options.frames > 0) return "--headless and --frames cannot go together";
    }
    return gameOptionClash(options);
}

int record(int argc, char** argv, const engine::LaunchOptions& options, const std::string& path) {
    if (const std::string problem = engine::outputFileProblem(path); !problem.empty()) {
        std::fprintf(stderr, "quenlar: cannot write the replay %s (%s)\n", path.c_str(),
                     problem.c_str());
        return 1;
    }
    const unsigned seed = options.seed ? *options.seed : unsigned(wallClockSeed());
    const auto level = options.extraValue("--level");
    RecordingApp app(path, level ? std::atoi(level->c_str()) : 0, seed);
    const int code = engine::runDesktop(argc, argv, app);
    return app.failed() && code == 0 ? 1 : code;
}

int replayHeadlessFile(const ReplayFile& replay, const engine::LaunchOptions& options) {
    if (options.verbose) engine::setLogEnabled(true);
    ScratchDataDir scratch;
    if (!scratch.ok()) {
        std::fprintf(stderr, "quenlar: cannot make a scratch data directory for the replay\n");
        return 1;
    }
    ReplayOutcome outcome = replayHeadless(replay);
    if (!outcome.ok) {
        std::fprintf(stderr, "quenlar: %s\n", outcome.error.c_str());
        return 1;
    }
    std::printf("%s\n", digestLine(outcome.digest).c_str());
    return 0;
}

// In the window at normal speed, the window's own input ignored and the finger marked.
int replayInWindow(int argc, char** argv, const ReplayFile& replay) {
    ScratchDataDir scratch;
    if (!scratch.ok()) {
        std::fprintf(stderr, "quenlar: cannot make a scratch data directory for the replay\n");
        return 1;
    }
    std::vector<char*> args(argv, argv + argc);
    std::string size =
        std::to_string(int(replay.window.width)) + "x" + std::to_string(int(replay.window.height));
    args.push_back(const_cast<char*>("--size"));
    args.push_back(size.data());
    ReplayingApp app(replay);
    engine::RefPtr<engine::LayerColor> marker;
    engine::DesktopHooks hooks;
    hooks.liveInput = false;
    hooks.beforeStep = [&app] { app.step(); };
    hooks.overlay = [&app, &marker](engine::Renderer& renderer) {
        auto finger = app.feeder().finger();
        if (!finger) return;
        if (!marker) marker.reset(engine::LayerColor::create({255, 64, 64, 190}, 18, 18));
        marker->setPosition(finger->x - 9, finger->y - 9);
        marker->visit(renderer, engine::AffineTransform::identity(), 255, engine::Color3B::white());
    };
    const int code = engine::runDesktop(int(args.size()), args.data(), app, hooks);
    return app.failed() && code == 0 ? 1 : code;
}

int replay(int argc, char** argv, const engine::LaunchOptions& options, const std::string& path) {
    ReplayFile file;
    std::string error;
    if (!readReplayFile(path, file, error)) {
        std::fprintf(stderr, "quenlar: %s\n", error.c_str());
        return 1;
    }
    // Another version may play the same inputs to another end.
    if (file.gameVersion != kGameVersion)
        engine::warn("%s was recorded by game %s, this is %s: it may not play as it was recorded",
                     path.c_str(), file.gameVersion.c_str(), kGameVersion);
    return options.hasExtra("--headless") ? replayHeadlessFile(file, options)
                                          : replayInWindow(argc, argv, file);
}

}  // namespace

int main(int argc, char** argv) {
    addGameOptions();
    engine::addLaunchOptionHelp("--record FILE", "write this play to FILE as a replay");
    engine::addLaunchOptionHelp("--replay FILE", "play the replay FILE back in the window");
    engine::addLaunchOptionHelp("--headless", "with --replay: no window, as fast as it goes");
    // The modes are chosen from the parsed options, so "--replay=FILE" means what "--replay FILE"
    // does; a command line that cannot be run goes to the backend, which prints the help or the
    // error.
    engine::LaunchOptions options;
    std::string message;
    if (engine::parseLaunchOptions(argc, argv, options, message) != engine::LaunchParse::Run) {
        AppDelegate game;
        return engine::runDesktop(argc, argv, game);
    }
    if (const std::string clash = optionClash(options); !clash.empty())
        return engine::optionError(options.program, clash);
    if (options.hasExtra("--demo")) {
        DemoApp demo;
        return engine::runDesktop(argc, argv, demo);
    }
    if (auto path = options.extraValue("--replay")) return replay(argc, argv, options, *path);
    if (auto path = options.extraValue("--record")) return record(argc, argv, options, *path);
    AppDelegate app;
    return engine::runDesktop(argc, argv, app);
}
