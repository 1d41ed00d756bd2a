// BoardAssets: a headless engine with a running scene and the game's real sheets loaded.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "game/platform/MyClass.h"

// Adds res/ to the search path and loads every sheet (stored scrambled) once per process.
inline void LoadBoardSheets() {
    engine::FileUtils::getInstance()->addSearchPath(QUENLAR_RES_DIR);
    auto* frames = engine::SpriteFrameCache::getInstance();
    if (frames->hasSpriteFrame("fruit1.png") && frames->hasSpriteFrame("gou.png")) return;
    for (const char* sheet : {"menu", "Sprite", "effect", "dlg", "csb_Quenlar_effect"}) {
        std::string plist = std::string(QUENLAR_RES_DIR) + "/" + sheet + ".plist";
        if (std::filesystem::exists(plist)) MyClass::of_add_cache(sheet);
    }
}

// True when the sprite shows the loaded frame of that name.
inline bool Shows(const engine::Sprite* sprite, const std::string& frame) {
    auto* cached = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    return sprite && cached && sprite->getSpriteFrame() == cached;
}

class BoardAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadBoardSheets();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }

    // Adds a board object to the running scene, which keeps it alive between frames.
    template <class T>
    T* onBoard(T* node) {
        if (node) scene->addChild(node);
        return node;
    }

    engine::HeadlessRunner runner;
    engine::Scene* scene = nullptr;
};
