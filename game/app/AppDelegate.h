// AppDelegate: the game's application entry: window and design resolution, resources, first scene.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/Application.h"

class AppDelegate : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The design resolution for a frame: 480 wide and taller, or 800 high and wider, so the
    // whole 480 x 800 design area shows and one side grows to the screen's shape.
    static engine::Size designSizeForFrame(engine::Size frame) {
        const float sx = frame.width / 480.0f, sy = frame.height / 800.0f;
        if (sx < sy) return {480.0f, frame.height / sx};
        return {frame.width / sy, 800.0f};
    }
};
