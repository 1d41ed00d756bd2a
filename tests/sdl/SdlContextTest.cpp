// The GL context the desktop window draws through: 8 bits per colour channel and alpha, a
// 24-bit depth buffer and an 8-bit stencil buffer.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "TestDisplay.h"
#include "engine/backend/sdl/SdlRunner.h"

using namespace engine;

namespace {

TEST(SdlContext, TheWindowsGlContextHasTheGamesFormat) {
    SDLTEST_REQUIRE_DISPLAY();
    SdlRunner runner(LaunchOptions{});
    std::string error;
    ASSERT_TRUE(runner.open(error)) << error;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(runner.window()), &info);
    if (!SDL_GL_GetCurrentContext())
        GTEST_SKIP() << "the renderer (" << info.name << ") draws without GL";
    const std::pair<SDL_GLattr, int> kFormat[] = {
        {SDL_GL_RED_SIZE, 8},   {SDL_GL_GREEN_SIZE, 8},  {SDL_GL_BLUE_SIZE, 8},
        {SDL_GL_ALPHA_SIZE, 8}, {SDL_GL_DEPTH_SIZE, 24}, {SDL_GL_STENCIL_SIZE, 8}};
    for (const auto& [attribute, bits] : kFormat) {
        int value = -1;
        ASSERT_EQ(SDL_GL_GetAttribute(attribute, &value), 0) << SDL_GetError();
        EXPECT_EQ(value, bits) << "attribute " << int(attribute) << " of " << info.name;
    }
}

}  // namespace
