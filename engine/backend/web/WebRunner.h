// WebRunner: the browser backend: the canvas and its WebGL context, input, sound, the settings
// folder in IndexedDB and the animation-frame loop.
#pragma once

#include <emscripten/html5.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/web/WebInput.h"
#include "engine/backend/web/WebRenderer.h"
#include "engine/base/Geometry.h"
#include "engine/core/FrameClock.h"
#include "engine/core/LaunchOptions.h"

namespace engine {

class Application;

// What the game tells the page: the name of the scene running (asked every frame, so cheap), its
// own state as a JSON object (asked when a test reads the hook), and whether the screen should
// stay on (asked every frame: while a level is played).
struct WebGameHooks {
    std::function<std::string()> sceneName;
    std::function<std::string()> stateJson;
    std::function<bool()> keepAwake;
};

class WebRunner {
public:
    WebRunner(LaunchOptions options, WebGameHooks hooks);
    WebRunner(const WebRunner&) = delete;
    WebRunner& operator=(const WebRunner&) = delete;

    // Reads the settings back from IndexedDB, then opens WebGL on the page's canvas, launches
    // the application and runs it on the browser's animation frames. Returns at once; the page
    // keeps the runner alive.
    void start(Application& app);

    // Called by the page once the settings folder is read back.
    void storageLoaded(bool persistent);
    void backKey() { input_.backKey(); }
    std::string stateJson() const;
    std::string frameTimesJson() const;

    static constexpr const char* kCanvas = "#canvas";
    // The settings folder, kept in IndexedDB.
    static constexpr const char* kDataDir = "/data";
    // Frames whose times the hook keeps: 20 s at 60 frames a second.
    static constexpr std::size_t kFrameTimes = 1200;
    // The drawing buffer's pixels per CSS pixel at most: at 3 a phone's buffer has 2.25 times the
    // pixels of 2, where the 2x art already has about as many pixels as the buffer (docs/web.md).
    static constexpr double kMaxPixelRatio = 2;
    // The drawing buffer's pixels per CSS pixel on a screen of this device pixel ratio.
    static double bufferPixelRatio(double devicePixelRatio) {
        return std::min(std::max(1.0, devicePixelRatio), kMaxPixelRatio);
    }

private:
    bool openGl();
    void launch();
    void fitCanvas();
    void frame();
    void render();
    void end();
    void noteScene();
    void keepAwake();
    static void frameThunk(void* self);
    static EM_BOOL onResize(int, const EmscriptenUiEvent*, void* self);

    LaunchOptions options_;
    WebGameHooks hooks_;
    Application* app_ = nullptr;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl_ = 0;
    std::unique_ptr<WebRenderer> renderer_;
    WebInput input_;
    FrameClock clock_;
    Size cssSize_;
    double pixelRatio_ = 1;        // the drawing buffer's pixels per CSS pixel
    double devicePixelRatio_ = 1;  // the screen's
    int bufferW_ = 0, bufferH_ = 0;
    double lastFrameMs_ = -1;
    bool launched_ = false;
    bool ended_ = false;
    bool persistent_ = false;
    bool glOpen_ = false;
    bool awake_ = false;
    long frames_ = 0;
    // The first frame each scene was drawn: its name, the frame and the page's clock (ms).
    struct SceneMark {
        std::string name;
        long frame;
        double ms;
    };
    std::vector<SceneMark> scenes_;
    std::string scene_;
    // Per frame: the time from the previous frame and the time this one took, in ms.
    std::vector<float> intervals_, work_;
    std::size_t nextTime_ = 0;
};

// The options of the page's query (?seed=7&level=3 is --seed 7 --level 3), checked by the parser
// and then by `clash` (the game's options that only mean something together). A query that cannot
// be run is said on the console in the query's own words ("The page's query was not used: level
// needs a level from 1 to 120. The game starts without it.") and the game starts without it; so
// is a query with an option only the desktop has (a data folder, a window size, screenshots).
LaunchOptions pageOptions(int argc, char** argv,
                          const std::function<std::string(const LaunchOptions&)>& clash = {});

// The whole web start: the options, the settings folder, and the runner. The runner lives as
// long as the page.
void runWeb(const LaunchOptions& options, Application& app, WebGameHooks hooks);

}  // namespace engine
