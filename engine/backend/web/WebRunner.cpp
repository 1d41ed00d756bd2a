// WebRunner: the WebGL context while the settings load, then the launch and the frame loop.
// loop.
#include "engine/backend/web/WebRunner.h"

#include <emscripten.h>
#include <emscripten/heap.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/audio/AudioEngine.h"
#include "engine/backend/web/WebAudioBackend.h"
#include "engine/backend/web/WebSettingsStorage.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/resources/UserDefault.h"

extern "C" {
void quenlar_storage_mount(const char* path);
void quenlar_page_install_back();
void quenlar_page_leave();
void quenlar_page_install_hooks();
void quenlar_page_keep_awake(int on);
void quenlar_page_drawn();
double quenlar_page_safe_inset(int side);
}

namespace engine {
namespace {

constexpr const char* kTitle = "Quenlar";

WebRunner* g_runner = nullptr;  // the one runner of the page, for the page's calls

// Takes its own copy because it sorts. An even count gives the mean of the two middle values: 16,
// 17, 33 and 34 give 25. An empty list gives 0.
double median(std::vector<float> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace

WebRunner::WebRunner(LaunchOptions options, WebGameHooks hooks)
    : options_(std::move(options)), hooks_(std::move(hooks)) {
    // Both series get their full length at once, because frame() writes them by index as rings
    // instead of appending.
    intervals_.assign(kFrameTimes, 0);
    work_.assign(kFrameTimes, 0);
}

void WebRunner::start(Application& app) {
    app_ = &app;
    g_runner = this;
    quenlar_page_install_hooks();
    quenlar_storage_mount(kDataDir);
    // While IndexedDB reads the settings back: nothing here needs them.
    glOpen_ = openGl();
    if (!glOpen_) std::fprintf(stderr, "quenlar: this browser gives the page no WebGL\n");
}

void WebRunner::storageLoaded(bool persistent) {
    persistent_ = persistent;
    // Without IndexedDB the folder lives in memory: the desktop's file alone is all it needs.
    UserDefault* store = UserDefault::getInstance();
    if (persistent)
        store->setStorage(std::make_unique<WebSettingsStorage>(store->getStorePath()));
    else
        store->reload();
    store->open();
    if (!glOpen_) return;
    // The sound and the launch each in a task of their own: one long task after the WebGL
    // context would keep the page from answering a touch for its whole length.
    emscripten_async_call(
        [](void* self) {
            if (auto audio = WebAudioBackend::open())
                AudioEngine::getInstance()->setBackend(std::move(audio));
            emscripten_async_call([](void* runner) { static_cast<WebRunner*>(runner)->launch(); },
                                  self, 0);
        },
        this, 0);
}

bool WebRunner::openGl() {
    // The page has made the context already (shell.html, with these attributes).
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    // 8 bits for each colour channel and alpha, a 24-bit depth and an 8-bit stencil buffer, as
    // on the desktop. The frame is cleared opaque and blending only raises alpha, so the page
    // never shows through the canvas.
    attrs.alpha = EM_TRUE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_TRUE;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    // The renderer is plain WebGL 1: enabling every extension the browser has costs 20 ms.
    attrs.enableExtensionsByDefault = EM_FALSE;
    gl_ = emscripten_webgl_create_context(kCanvas, &attrs);
    if (gl_ <= 0) return false;
    emscripten_webgl_make_context_current(gl_);
    renderer_ = std::make_unique<WebRenderer>();
    if (!renderer_->init()) return false;
    // Textures go to WebGL as they are made, so decoded sheets do not pile up in the heap.
    Texture2D::setEarlyUploader([this](Texture2D& texture) { renderer_->upload(texture); });
    // The sheets decode side by side: the 2x set's (58 MB of pixels) on one thread came after
    // the loading scene's first look for them.
    TextureCache::getInstance()->setLoaderThreads(QUENLAR_WEB_LOADER_THREADS);

    Director* director = Director::getInstance();
    director->reset();
    fitCanvas();
    director->setView(View::create(kTitle, cssSize_));
    AutoreleasePool::instance().drain();
    fitCanvas();
    return true;
}

void WebRunner::launch() {
    input_.setApplication(app_);
    input_.setBackgroundListener([this](bool background) {
        // A negative time makes the next frame count as one normal interval. Without it, a minute
        // in the background would reach the clock as 60 seconds of elapsed time.
        lastFrameMs_ = -1;  // no catching up on the time spent away
        clock_.reset();
        // Browsers may discard a hidden page without further notice, so the settings are written
        // on the way to the background.
        if (background) UserDefault::getInstance()->flush();
    });
    input_.install(kCanvas);
    quenlar_page_install_back();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onResize);
    // The application launches before the loop is set, so no frame runs against a half-started
    // game; if it refuses, the loop is not started.
    if (!app_->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "quenlar: the game failed to start\n");
        return;
    }
    AutoreleasePool::instance().drain();
    launched_ = true;
    fitCanvas();
    // A rate of 0 means the browser's animation frames, and false makes the call return instead of
    // unwinding the stack. The frames then arrive through frameThunk with this runner as argument.
    emscripten_set_main_loop_arg(frameThunk, this, 0, false);
}

// The canvas fills the page; its drawing buffer has the device's pixels up to kMaxPixelRatio per
// CSS pixel, and the view's frame is the page's size in CSS pixels, where the design area is
// fitted (show-all, letterboxed).
void WebRunner::fitCanvas() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    devicePixelRatio_ = std::max(1.0, emscripten_get_device_pixel_ratio());
    pixelRatio_ = bufferPixelRatio(devicePixelRatio_);
    const int bw = std::max(1, int(std::lround(w * pixelRatio_)));
    const int bh = std::max(1, int(std::lround(h * pixelRatio_)));
    if (bw != bufferW_ || bh != bufferH_) {
        emscripten_set_canvas_element_size(kCanvas, bw, bh);
        bufferW_ = bw;
        bufferH_ = bh;
    }
    cssSize_ = Size(float(std::max(1.0, w)), float(std::max(1.0, h)));
    View* view = Director::getInstance()->getView();
    // The view's frame is in CSS pixels, the unit the page's insets come in.
    if (view)
        view->setSafeAreaInsets(
            {float(quenlar_page_safe_inset(0)), float(quenlar_page_safe_inset(1)),
             float(quenlar_page_safe_inset(2)), float(quenlar_page_safe_inset(3))});
    if (view) view->setFramePixelRatio(float(pixelRatio_));
    if (view && !(view->getFrameSize() == cssSize_)) {
        view->setFrameSize(cssSize_);
        const Size design = view->getDesignResolutionSize();
        view->setDesignResolutionSize(design.width, design.height, view->getResolutionPolicy());
    }
}

EM_BOOL WebRunner::onResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebRunner*>(self)->fitCanvas();
    return EM_FALSE;
}

void WebRunner::frameThunk(void* self) {
    static_cast<WebRunner*>(self)->frame();
}

// One animation frame: the logic steps real time calls for (whole 1/60 s steps, as on the
// desktop) and one drawing. The store writes a frame's changes at its end, itself.
void WebRunner::frame() {
    const double now = emscripten_get_now();
    Director* director = Director::getInstance();
    if (director->isEnding()) {
        end();
        return;
    }
    const double interval = director->getAnimationInterval();
    const double elapsed = lastFrameMs_ < 0 ? interval : (now - lastFrameMs_) / 1000.0;
    lastFrameMs_ = now;
    if (director->isAnimating() && !input_.isInBackground()) {
        for (int steps = clock_.advance(elapsed, interval); steps > 0; --steps)
            director->mainLoop(float(interval));
    } else {
        clock_.reset();
    }
    render();
    noteScene();
    keepAwake();
    const double spent = emscripten_get_now() - now;
    intervals_[nextTime_ % kFrameTimes] = float(elapsed * 1000.0);
    work_[nextTime_ % kFrameTimes] = float(spent);
    ++nextTime_;
    // Once the game's second frame is out the first is surely on the screen.
    if (++frames_ == 2) quenlar_page_drawn();
}

// The game ended itself: its settings are written, the frames stop and the page is left.
void WebRunner::end() {
    // No further frames are scheduled after this, and frame() returns right after end(), so the
    // ended game is neither stepped nor drawn again. Leaving the page comes last, once the
    // settings are flushed and the sound is stopped.
    emscripten_cancel_main_loop();
    UserDefault::getInstance()->flush();
    AudioEngine::getInstance()->stopBackgroundMusic();
    AudioEngine::getInstance()->stopAllEffects();
    ended_ = true;
    quenlar_page_leave();
}

void WebRunner::render() {
    // Fitting on each frame also catches size changes that bring no window resize event, and a
    // canvas cleared by resizing is redrawn in the same frame.
    fitCanvas();
    View* view = Director::getInstance()->getView();
    if (!view || !renderer_) return;
    // Uses the real buffer width instead of pixelRatio_, because the buffer was rounded: 333.3 CSS
    // pixels at 1.5 give 500 pixels, a scale of about 1.50015.
    renderer_->beginFrame(*view, float(bufferW_) / cssSize_.width, bufferW_, bufferH_);
    Director::getInstance()->drawScene(*renderer_);
    renderer_->flush();
}

void WebRunner::noteScene() {
    if (!hooks_.sceneName) return;
    std::string name = hooks_.sceneName();
    if (name == scene_) return;
    scene_ = name;
    // A scene gets one mark, at its first appearance. Going from a menu to a level and back
    // changes scene_ twice but adds no second mark for the menu.
    if (std::none_of(scenes_.begin(), scenes_.end(),
                     [&](const SceneMark& m) { return m.name == name; }))
        scenes_.push_back(SceneMark{name, frames_, emscripten_get_now()});
}

void WebRunner::keepAwake() {
    const bool awake = hooks_.keepAwake && hooks_.keepAwake();
    if (awake == awake_) return;
    awake_ = awake;
    quenlar_page_keep_awake(awake);
}

std::string WebRunner::stateJson() const {
    const View* view = Director::getInstance()->getView();
    char head[512];
    const Rect vp = view ? view->getViewportInPixels() : Rect();
    std::snprintf(
        head, sizeof head,
        "{\"launched\":%s,\"ended\":%s,\"persistent\":%s,\"frames\":%ld,\"background\":%s,"
        "\"view\":{\"scaleX\":%g,\"scaleY\":%g,\"x\":%g,\"y\":%g,"
        "\"designHeight\":%g,\"pixelRatio\":%g,\"devicePixelRatio\":%g,"
        "\"buffer\":[%d,%d]},\"memory\":{\"heapTop\":%lu,\"heapSize\":%lu},\"scene\":\"",
        launched_ ? "true" : "false", ended_ ? "true" : "false", persistent_ ? "true" : "false",
        frames_, input_.isInBackground() ? "true" : "false", view ? view->getScaleX() : 1.0,
        view ? view->getScaleY() : 1.0, double(vp.origin.x), double(vp.origin.y),
        view ? double(view->getDesignResolutionSize().height) : 0.0, pixelRatio_, devicePixelRatio_,
        bufferW_, bufferH_, static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(sbrk(0))),
        static_cast<unsigned long>(emscripten_get_heap_size()));
    std::string out = head;
    out += scene_ + "\",\"touches\":[";
    const std::vector<int> ids = input_.heldIds();
    for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + std::to_string(ids[i]);
    out += "],\"scenes\":[";
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        char mark[160];
        std::snprintf(mark, sizeof mark, "%s{\"name\":\"%s\",\"frame\":%ld,\"ms\":%.1f}",
                      i ? "," : "", scenes_[i].name.c_str(), scenes_[i].frame, scenes_[i].ms);
        out += mark;
    }
    out += "],\"game\":";
    out += hooks_.stateJson ? hooks_.stateJson() : std::string("null");
    out += "}";
    return out;
}

// The kept frames, oldest first, and the medians of both series.
std::string WebRunner::frameTimesJson() const {
    const std::size_t n = std::min(nextTime_, kFrameTimes);
    std::vector<float> intervals, work;
    // nextTime_ counts on without wrapping, and the remainder finds the slot. After 1500 frames
    // this walks from 300 to 1499, that is slots 300 to 1199 and then 0 to 299; after 5 frames it
    // walks from 0 to 4.
    for (std::size_t i = nextTime_ - n; i < nextTime_; ++i) {
        intervals.push_back(intervals_[i % kFrameTimes]);
        work.push_back(work_[i % kFrameTimes]);
    }
    auto list = [](const std::vector<float>& v) {
        std::string s = "[";
        for (std::size_t i = 0; i < v.size(); ++i) {
            char x[32];
            std::snprintf(x, sizeof x, "%s%.3f", i ? "," : "", double(v[i]));
            s += x;
        }
        return s + "]";
    };
    char medians[128];
    std::snprintf(medians, sizeof medians, "\"medianInterval\":%.3f,\"medianWork\":%.3f",
                  median(intervals), median(work));
    return std::string("{") + medians + ",\"intervals\":" + list(intervals) +
           ",\"work\":" + list(work) + "}";
}

namespace {

// The options only the desktop has; "" when the page takes every option given.
std::string desktopOnlyOption(const LaunchOptions& options) {
    if (!options.dataDir.empty()) return "--data-dir";
    if (options.sizeGiven) return "--size";
    if (!options.screenshotPath.empty()) return "--screenshot";
    if (options.frames > 0) return "--frames";
    if (options.frameStats) return "--frame-stats";
    return "";
}

// A parser's text in the words of the query, whose keys are the options without their dashes:
// "unknown option --levle" is "unknown key levle", "--dialog goes with --level" is "dialog goes
// with level".
std::string inQueryWords(std::string text) {
    const std::string unknown = "unknown option --";
    if (text.rfind(unknown, 0) == 0) text = "unknown key " + text.substr(unknown.size());
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at))
        if (at == 0 || text[at - 1] == ' ')
            text.erase(at, 2);
        else
            at += 2;
    return text;
}

}  // namespace

LaunchOptions pageOptions(int argc, char** argv,
                          const std::function<std::string(const LaunchOptions&)>& clash) {
    LaunchOptions options;
    std::string message, reason;
    switch (parseLaunchOptions(argc, argv, options, message, &reason)) {
        case LaunchParse::Help:
            reason = "--help is an option of the desktop game";
            break;
        case LaunchParse::Error:
            break;
        case LaunchParse::Run:
            if (const std::string option = desktopOnlyOption(options); !option.empty())
                reason = option + " is an option of the desktop game";
            else if (clash)
                reason = clash(options);
            break;
    }
    if (reason.empty()) return options;
    std::fprintf(stderr, "The page's query was not used: %s. The game starts without it.\n",
                 inQueryWords(reason).c_str());
    return LaunchOptions{};
}

void runWeb(const LaunchOptions& options, Application& app, WebGameHooks hooks) {
    if (options.verbose) setLogEnabled(true);
    FileUtils::getInstance()->setWritablePath(WebRunner::kDataDir);
    setLaunchOptions(options);
    static WebRunner runner(options, std::move(hooks));
    runner.start(app);
}

}  // namespace engine

// The page's calls into the runner.
extern "C" {
// EMSCRIPTEN_KEEPALIVE stops the linker from removing a function that no C++ code calls, and
// extern "C" keeps its name plain for the page's script.
EMSCRIPTEN_KEEPALIVE void quenlar_storage_loaded(int persistent) {
    if (engine::g_runner) engine::g_runner->storageLoaded(persistent != 0);
}
EMSCRIPTEN_KEEPALIVE void quenlar_back_key() {
    if (engine::g_runner) engine::g_runner->backKey();
}
// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* quenlar_state_json() {
    // The string outlives the call so that the page can read the returned pointer. The frame times
    // have a string of their own, so reading one does not disturb the other.
    static std::string json;
    json = engine::g_runner ? engine::g_runner->stateJson() : "null";
    return json.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* quenlar_frame_times_json() {
    static std::string json;
    json = engine::g_runner ? engine::g_runner->frameTimesJson() : "null";
    return json.c_str();
}
}
