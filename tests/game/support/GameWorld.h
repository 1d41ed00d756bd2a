// GameWorld: a headless engine with the game's resources loaded and a private settings store.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/UserDefault.h"
#include "game/platform/MyClass.h"

// Each test process gets its own data directory, so tests that store keys never meet.
class GameWorld {
public:
    GameWorld() {
        static int serial = 0;
        dataDir_ = std::string(QUENLAR_BINARY_DIR) + "/test-data/world-" +
                   std::to_string(::getpid()) + "-" + std::to_string(serial++);
        std::string command = "mkdir -p '" + dataDir_ + "' && rm -f '" + dataDir_ + "'/*";
        if (std::system(command.c_str()) != 0) {
        }
        ::setenv("QUENLAR_DATA_DIR", dataDir_.c_str(), 1);
        engine::UserDefault::resetForTests();
        engine::FileUtils::getInstance()->addSearchPath(QUENLAR_RES_DIR);
        // Other tests in the same process may have emptied the frame cache: reload when so.
        for (const char* sheet : {"menu", "Sprite", "effect", "dlg", "csb_Quenlar_effect"})
            if (!engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(
                    std::string(sheet) + ".plist"))
                MyClass::of_add_cache(sheet);
    }
    engine::HeadlessRunner& runner() { return runner_; }
    const std::string& dataDir() const { return dataDir_; }

private:
    std::string dataDir_;
    engine::HeadlessRunner runner_;
};
