// SceneApp: the screenshot round trip the rendering tests share.
#include "SceneApp.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/backend/sdl/SdlRunner.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"

using namespace engine;

namespace sdltest {

bool SceneApp::applicationDidFinishLaunching() {
    // The design size equals renderShot's default window, so there one design unit is one pixel;
    // other window sizes are scaled to show the whole design.
    Director::getInstance()->getView()->setDesignResolutionSize(480, 800,
                                                                ResolutionPolicy::ShowAll);
    Scene* scene = Scene::create();
    // The test fills the scene before it starts running, so even a one-frame shot has the content.
    build_(scene);
    Director::getInstance()->runWithScene(scene);
    return true;
}

Color4B Shot::at(int x, int y) const {
    // A point outside the image reads as transparent black instead of running past the buffer.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Rows are stored top first, four bytes a pixel. In a 480-wide shot, (3, 2) starts at byte (2
    // * 480 + 3) * 4 = 3852.
    const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool renderShot(const std::function<void(Scene*)>& build, Shot& shot, Size window, int frames,
                const char* renderDriver) {
    // The process id keeps test programs that run at the same time from writing to one file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("quenlar-shot-" + std::to_string(getpid()) + ".png"))
                                 .string();
    LaunchOptions options;
    options.windowSize = window;
    options.screenshotPath = path;
    options.frames = frames;
    {
        // The block ends the runner's life before the file is read back.
        SdlRunner runner(options);
        std::string error;
        // The hint matters only while the renderer is created. It is cleared straight after,
        // before the result is checked, so a failed open does not leave it set for later tests.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderDriver);
        const bool opened = runner.open(error);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
        if (!opened) {
            ADD_FAILURE() << "cannot open the window: " << error;
            return false;
        }
        SceneApp app(build);
        if (runner.run(app) != 0) {
            ADD_FAILURE() << "the screenshot run failed";
            return false;
        }
    }
    const auto bytes = FileUtils::getInstance()->getDataFromFile(path);
    // The copy has to come before the removal. It overwrites, so after several shots the last one
    // is kept.
    if (const char* keep = std::getenv("QUENLAR_KEEP_SHOT"))
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(path);
    Image image;
    if (!image.initWithImageData(bytes.data(), bytes.size())) {
        ADD_FAILURE() << "the screenshot is not a PNG";
        return false;
    }
    shot.width = image.width();
    shot.height = image.height();
    shot.rgba = image.rgba();
    return true;
}

Texture2D* solidTexture(int w, int h, Color4B c) {
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return Texture2D::create(w, h, std::move(px));
}

}  // namespace sdltest
