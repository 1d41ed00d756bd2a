// SdlRunner: the desktop backend: window, renderer, input, sound and the real-time main loop.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/base/Geometry.h"
#include "engine/core/FrameStats.h"
#include "engine/core/LaunchOptions.h"

namespace engine {

class Application;
class Renderer;
class View;

// What a caller adds to the desktop loop (a replay feeding recorded input, say).
struct DesktopHooks {
    // Runs before every logic step, and once a frame while the animation loop is stopped.
    std::function<void()> beforeStep;
    // Draws over the scene each frame, outside the scene graph.
    std::function<void(Renderer&)> overlay;
    // False: the window's own mouse, keys and focus changes are ignored.
    bool liveInput = true;
};

class SdlRunner {
public:
    explicit SdlRunner(LaunchOptions options);
    // Ends every scene and texture before the renderer and the window go.
    ~SdlRunner();
    SdlRunner(const SdlRunner&) = delete;
    SdlRunner& operator=(const SdlRunner&) = delete;

    // Opens the window, its renderer and the sound device, and installs the view on a freshly
    // reset Director. False, with a one-line message, when there is no display. Sound that
    // cannot open is logged and left silent.
    bool open(std::string& error);

    // Launches the application and runs it: in real time until the window closes or the
    // Director ends, for --frames frames, or (--screenshot) in fixed steps, saving the last
    // frame. Answers the process exit code.
    int run(Application& app);

    // The parts of run, for tests.
    bool launch(Application& app);
    // Handles every pending SDL event (input, focus, resize, close).
    void pollEvents();
    // One logic step of dt seconds, skipped while the animation loop is stopped.
    void step(double dt);
    // Draws the running scene into the back buffer and flushes the batches.
    void render();
    void present();
    // The rendered back buffer (call after render, before present) as RGBA rows, top first.
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    bool saveScreenshot(const std::string& path);

    bool isQuitRequested() const { return quit_; }
    Size windowSize() const;    // points: the view's frame size
    Size drawableSize() const;  // pixels
    SDL_Window* window() const { return window_; }
    SdlRenderer* renderer() const { return renderer_.get(); }
    SdlInput& input() { return input_; }
    const LaunchOptions& options() const { return options_; }
    void setHooks(DesktopHooks hooks);
    // The work of each frame run so far (input, logic steps, drawing, presenting; not the wait
    // for the next frame), as --frame-stats reports it at exit.
    const FrameStats& frameStats() const { return frameStats_; }

private:
    void openAudio();
    void closeAudio();
    View* currentView();
    void syncView();
    int runScreenshot();
    int runRealTime();

    LaunchOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    SdlInput input_;
    Application* app_ = nullptr;
    View* view_ = nullptr;  // the view last synced with the window (the Director holds it)
    std::string title_;
    bool videoUp_ = false;
    bool audioUp_ = false;
    bool quit_ = false;
    DesktopHooks hooks_;
    FrameStats frameStats_;
};

// The whole desktop start: parse the options (--help prints and exits 0, a bad option exits 2),
// apply --verbose and --data-dir, store the options for the game, open the window and run.
int runDesktop(int argc, char** argv, Application& app, DesktopHooks hooks = {});

}  // namespace engine
