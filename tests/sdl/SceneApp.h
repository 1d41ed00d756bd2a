// SceneApp: a test application that shows one scene built by the test, and runs it on SDL.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/LaunchOptions.h"
#include "engine/nodes/Scene.h"
#include "engine/resources/Texture2D.h"

namespace sdltest {

class SceneApp : public engine::Application {
public:
    explicit SceneApp(std::function<void(engine::Scene*)> build) : build_(std::move(build)) {}
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    int backgrounds = 0, foregrounds = 0;

private:
    std::function<void(engine::Scene*)> build_;
};

// A decoded screenshot; at() reads the pixel under a frame point (x right, y down).
struct Shot {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    engine::Color4B at(int x, int y) const;
};

// Runs the scene through `quenlar --screenshot` as the desktop does and decodes the PNG;
// false (with a failure recorded) when any step fails. renderDriver names the SDL renderer to
// use ("software", say); null takes SDL's choice.
bool renderShot(const std::function<void(engine::Scene*)>& build, Shot& shot,
                engine::Size window = {480, 800}, int frames = 1,
                const char* renderDriver = nullptr);

// A texture of one colour, or of the given pixels (row 0 at the top).
engine::Texture2D* solidTexture(int w, int h, engine::Color4B c);

}  // namespace sdltest
