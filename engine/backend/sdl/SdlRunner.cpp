// SdlRunner: opening the window, the frame loop and the screenshot mode.
#include "engine/backend/sdl/SdlRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/audio/AudioEngine.h"
#include "engine/backend/sdl/PngWriter.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/base/CommandLine.h"
#include "engine/base/FileSizeSignal.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameStats.h"
#include "engine/core/View.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/resources/UserDefault.h"

namespace engine {
namespace {

double secondsSince(std::uint64_t counter) {
    return double(SDL_GetPerformanceCounter() - counter) / double(SDL_GetPerformanceFrequency());
}

constexpr const char* kTitle = "Quenlar";
constexpr const char* kNoDisplay =
    "no display to open a window on; run it on a desktop, or under a virtual display: "
    "xvfb-run -a quenlar";

// Decoded sheets and the GL driver's copies of them are big buffers that come and go while a
// scene loads. Once the first is freed glibc raises its mmap threshold and keeps the later ones
// in the heap, where freed memory stays resident; a fixed threshold gives each one back.
void giveBigBuffersBackWhenFreed() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

// The format of the GL context SDL's renderer makes for the window: 8 bits for each colour
// channel and alpha, a 24-bit depth and an 8-bit stencil buffer (the frame is cleared opaque and
// blending only raises alpha, so an alpha channel never lets the desktop show through).
void requestGlFormat() {
    const std::pair<SDL_GLattr, int> kFormat[] = {
        {SDL_GL_RED_SIZE, 8},   {SDL_GL_GREEN_SIZE, 8},  {SDL_GL_BLUE_SIZE, 8},
        {SDL_GL_ALPHA_SIZE, 8}, {SDL_GL_DEPTH_SIZE, 24}, {SDL_GL_STENCIL_SIZE, 8}};
    for (const auto& [attribute, bits] : kFormat) SDL_GL_SetAttribute(attribute, bits);
}

// The game draws RGBA textures only, so SDL's GL renderer needs none of its shader programs
// (they exist for YUV video): without them it compiles none at start-up, which on Mesa's
// software driver is 8.7 MiB of heap. An SDL_RENDER_OPENGL_SHADERS in the environment wins.
void drawGlWithoutShaders() {
    SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
}

}  // namespace

SdlRunner::SdlRunner(LaunchOptions options) : options_(std::move(options)) {}

SdlRunner::~SdlRunner() {
    Director* director = Director::getInstance();
    director->reset();
    director->setView(nullptr);
    AutoreleasePool::instance().drain();
    TextureCache::getInstance()->removeAllTextures();
    closeAudio();
    Texture2D::setEarlyUploader(nullptr);
    Texture2D::setBandUploader({});
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

bool SdlRunner::open(std::string& error) {
    giveBigBuffersBackWhenFreed();
    drawGlWithoutShaders();
    // A pointer dragged out of the window must leave it, not stay captured by it.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool named = requested && *requested;
    auto unset = [](const char* name) {
        const char* v = SDL_getenv(name);
        return !v || !*v;
    };
    // Said before SDL probes the display servers (and prints their own complaints).
    if (!named && unset("DISPLAY") && unset("WAYLAND_DISPLAY")) {
        if (options_.screenshotPath.empty()) {
            error = kNoDisplay;
            return false;
        }
        // A screenshot needs no screen: SDL's invisible driver with its software renderer.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() +
                "); run it on a desktop, or under a virtual display: xvfb-run -a quenlar";
        return false;
    }
    videoUp_ = true;
    // SDL falls back to its invisible drivers when there is no display; only a screenshot run,
    // or someone asking for such a driver by name, can use one.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !named && options_.screenshotPath.empty()) {
        error = kNoDisplay;
        return false;
    }
    requestGlFormat();
    const int w = int(options_.windowSize.width), h = int(options_.windowSize.height);
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open a window (") + SDL_GetError() +
                "); run it on a desktop, or under a virtual display: xvfb-run -a quenlar";
        return false;
    }
    title_ = kTitle;
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!sdlRenderer_) {
        error = std::string("cannot create a renderer for the window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer_, &info);
    log("SdlRunner: video driver %s, renderer %s%s", SDL_GetCurrentVideoDriver(), info.name,
        (info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : "");
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
    // Textures go to the renderer as they are made, so decoded sheets do not pile up in memory.
    Texture2D::setEarlyUploader([this](Texture2D& texture) { renderer_->upload(texture); });
    // Big images go to it in bands as they are decoded, so none is ever whole in memory.
    Texture2D::setBandUploader(
        {[this](Texture2D& texture) { return renderer_->beginBands(texture); },
         [this](Texture2D& texture, int y, int count, const std::uint8_t* rgba) {
             renderer_->uploadBand(texture, y, count, rgba);
         }});

    Director* director = Director::getInstance();
    director->reset();
    director->setView(View::create(kTitle, windowSize()));
    AutoreleasePool::instance().drain();
    syncView();
    openAudio();
    return true;
}

Size SdlRunner::windowSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return Size(float(w), float(h));
}

Size SdlRunner::drawableSize() const {
    int w = 0, h = 0;
    if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    return Size(float(w), float(h));
}

View* SdlRunner::currentView() {
    return Director::getInstance()->getView();
}

// Keeps the Director's view on the window: its frame is the window size (also for a view the
// game installed itself), and its name is the window title.
void SdlRunner::syncView() {
    View* view = currentView();
    if (!view) return;
    const Size size = windowSize(), pixels = drawableSize();
    if (size.width > 0 && pixels.width > 0) view->setFramePixelRatio(pixels.width / size.width);
    if (view != view_ || !(view->getFrameSize() == size)) {
        view->setFrameSize(size);
        const Size design = view->getDesignResolutionSize();
        view->setDesignResolutionSize(design.width, design.height, view->getResolutionPolicy());
        view_ = view;
    }
    if (!view->getViewName().empty() && view->getViewName() != title_) {
        title_ = view->getViewName();
        SDL_SetWindowTitle(window_, title_.c_str());
    }
}

bool SdlRunner::launch(Application& app) {
    app_ = &app;
    // A screenshot shows the frames it was asked for, whatever the window's focus does.
    input_.setApplication(options_.screenshotPath.empty() ? &app : nullptr);
    const bool ok = app.applicationDidFinishLaunching();
    AutoreleasePool::instance().drain();
    syncView();
    return ok;
}

void SdlRunner::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quit_ = true;
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncView();
        }
        if (View* view = currentView()) input_.handle(event, *view, windowSize());
    }
}

void SdlRunner::setHooks(DesktopHooks hooks) {
    hooks_ = std::move(hooks);
    input_.setLive(hooks_.liveInput);
}

void SdlRunner::step(double dt) {
    Director* director = Director::getInstance();
    if (hooks_.beforeStep) hooks_.beforeStep();
    if (!director->isAnimating()) return;
    director->mainLoop(float(dt));
}

void SdlRunner::render() {
    syncView();
    View* view = currentView();
    if (!view) return;
    const Size points = windowSize(), pixels = drawableSize();
    const float pixelScale = points.width > 0 ? pixels.width / points.width : 1;
    renderer_->beginFrame(*view, pixelScale);
    Director::getInstance()->drawScene(*renderer_);
    if (hooks_.overlay) hooks_.overlay(*renderer_);
    renderer_->flush();
}

void SdlRunner::present() {
    SDL_RenderPresent(sdlRenderer_);
}

bool SdlRunner::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    SDL_RenderSetClipRect(sdlRenderer_, nullptr);
    if (SDL_GetRendererOutputSize(sdlRenderer_, &width, &height) != 0) return false;
    rgba.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                             width * 4) != 0) {
        log("SdlRunner: cannot read the frame back: %s", SDL_GetError());
        return false;
    }
    return true;
}

bool SdlRunner::saveScreenshot(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    return readPixels(rgba, w, h) && writePng(path, rgba, w, h);
}

int SdlRunner::run(Application& app) {
    if (!options_.screenshotPath.empty()) {
        if (const std::string problem = outputFileProblem(options_.screenshotPath);
            !problem.empty()) {
            std::fprintf(stderr, "quenlar: cannot write the screenshot \"%s\" (%s)\n",
                         options_.screenshotPath.c_str(), problem.c_str());
            return 1;
        }
    }
    if (!launch(app)) {
        std::fprintf(stderr,
                     "quenlar: the game failed to start (run with --verbose for the log)\n");
        return 1;
    }
    const int code = options_.screenshotPath.empty() ? runRealTime() : runScreenshot();
    app.applicationWillTerminate();
    if (options_.frameStats)
        std::printf("quenlar: %s\n", frameStats_.summary(peakResidentBytes()).c_str());
    return code;
}

// Fixed steps, no clock: the same frames always give the same picture.
int SdlRunner::runScreenshot() {
    Director* director = Director::getInstance();
    for (int frame = 1; frame <= options_.frames; ++frame) {
        const std::uint64_t start = SDL_GetPerformanceCounter();
        pollEvents();
        step(director->getAnimationInterval());
        render();
        if (frame == options_.frames) {
            if (!saveScreenshot(options_.screenshotPath)) {
                std::fprintf(stderr, "quenlar: cannot write the screenshot \"%s\"\n",
                             options_.screenshotPath.c_str());
                return 1;
            }
            log("SdlRunner: wrote %s after %d frames", options_.screenshotPath.c_str(), frame);
        }
        present();
        frameStats_.add(secondsSince(start));
    }
    return 0;
}

int SdlRunner::runRealTime() {
    Director* director = Director::getInstance();
    const double frequency = double(SDL_GetPerformanceFrequency());
    std::uint64_t last = SDL_GetPerformanceCounter();
    FrameClock clock;
    int frames = 0;
    while (!quit_ && !director->isEnding()) {
        pollEvents();
        const std::uint64_t now = SDL_GetPerformanceCounter();
        const double elapsed = double(now - last) / frequency;
        last = now;
        const double interval = director->getAnimationInterval();
        if (director->isAnimating()) {
            for (int steps = clock.advance(elapsed, interval); steps > 0; --steps) step(interval);
        } else {
            clock.reset();
            if (hooks_.beforeStep) hooks_.beforeStep();
        }
        render();
        present();
        // Without vsync (software renderers, virtual displays) wait out the rest of the frame.
        const double spent = secondsSince(now);
        frameStats_.add(spent);
        if (options_.frames > 0 && ++frames >= options_.frames) break;
        const double rest = interval - spent;
        const double wait = input_.isInBackground() ? std::max(rest, 0.05) : rest;
        if (wait > 0.001) SDL_Delay(Uint32(wait * 1000));
    }
    return 0;
}

// No sound device is not an error: the silent backend stays and the game plays on.
void SdlRunner::openAudio() {
    auto backend = SdlAudioBackend::open();
    if (!backend) return;
    AudioEngine::getInstance()->setBackend(std::move(backend));
    audioUp_ = true;
}

void SdlRunner::closeAudio() {
    if (!audioUp_) return;
    AudioEngine::getInstance()->end();
    audioUp_ = false;
}

int runDesktop(int argc, char** argv, Application& app, DesktopHooks hooks) {
    // Under a file-size limit the store, a screenshot or the sound library's shared memory fail
    // their writes instead of ending the game.
    ignoreFileSizeSignal();
    LaunchOptions options;
    std::string message;
    switch (parseLaunchOptions(argc, argv, options, message)) {
        case LaunchParse::Help:
            std::fputs(message.c_str(), stdout);
            return 0;
        case LaunchParse::Error:
            std::fprintf(stderr, "%s\n", message.c_str());
            return kUsageError;
        case LaunchParse::Run:
            break;
    }
    setProgramName(options.program);
    if (options.verbose) setLogEnabled(true);
    if (!options.dataDir.empty()) FileUtils::getInstance()->setWritablePath(options.dataDir);
    setLaunchOptions(options);
    // A store that cannot be saved, or was repaired, is reported before the window opens.
    UserDefault::getInstance()->open();
    SdlRunner runner(options);
    runner.setHooks(std::move(hooks));
    std::string error;
    if (!runner.open(error)) {
        std::fprintf(stderr, "%s: %s\n", options.program.c_str(), error.c_str());
        return 1;
    }
    const int status = runner.run(app);
    UserDefault::getInstance()->flush();
    return status;
}

}  // namespace engine
