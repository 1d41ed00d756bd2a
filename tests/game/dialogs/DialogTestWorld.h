// DialogTestWorld: a running play scene to open dialogs over, a recording ad bridge, taps.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Scene.h"
#include "engine/resources/LoaderWait.h"
#include "game/platform/StoredKeys.h"
#include "game/platform/VornAdSDK.h"
#include "game/play/GameScene.h"
#include "game/support/GameWorld.h"

// Answers the queries it is given and records each call by its Java method name.
class RecordingAds : public VornAdSDKBackend {
public:
    void call(const std::string& m) override { calls.push_back(m); }
    void callFloats(const std::string& m, float, float, float) override { calls.push_back(m); }
    void callInt(const std::string& m, int v) override {
        calls.push_back(m + " " + std::to_string(v));
    }
    int query(const std::string& m) override { return answers.count(m) ? answers[m] : 0; }
    int queryInts(const std::string& m, int a, int b) override {
        calls.push_back(m + " " + std::to_string(a) + " " + std::to_string(b));
        return 0;
    }
    int count(const std::string& m) const {
        int n = 0;
        for (const std::string& c : calls) n += c == m;
        return n;
    }
    std::map<std::string, int> answers;
    std::vector<std::string> calls;
};

class DialogTest : public ::testing::Test {
protected:
    void TearDown() override {
        GameScene::blPause = false;
        VornAdSDK::setBackend(nullptr);
    }

    // Opens the level's play scene and plays past the target dialog.
    GameScene* openLevel(int level) {
        StoredKeys::setCurrentLevel(level);
        engine::Director::getInstance()->runWithScene(GameScene::createScene());
        world.runner().advance(1.9);
        return runningGame();
    }
    static GameScene* runningGame() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return GameScene::playOf(scene);
    }
    // The play scene that replaced `old`, once its loading is done; null when none came. The
    // image loader decodes on its own thread, slowly under the sanitizers and on a busy
    // machine: frames wait for it, and only frames with nothing loading count towards 100 s.
    GameScene* waitForNewPlayScene(GameScene* old) {
        // Held so the new scene cannot be allocated at the old one's address and pass for it.
        engine::RefPtr<GameScene> keepOld(old);
        GameScene* now = nullptr;
        testutil::runFramesUntil(
            [&] {
                now = runningGame();
                return now && now != old;
            },
            [this] { world.runner().advance(1.0 / 60); }, 6000);
        return now && now != old ? now : nullptr;
    }
    template <class T>
    static std::vector<T*> dialogsOn(engine::Node* parent) {
        std::vector<T*> found;
        for (engine::Node* child : parent->getChildren())
            if (auto* d = dynamic_cast<T*>(child)) found.push_back(d);
        return found;
    }
    RecordingAds* installAds() {
        auto ads = std::make_unique<RecordingAds>();
        RecordingAds* raw = ads.get();
        VornAdSDK::setBackend(std::move(ads));
        return raw;
    }
    // Taps the middle of the layout's button; false when it has none.
    bool tap(engine::Node* root, const char* name) {
        auto* button = root->getChildByName<engine::Button>(name);
        if (!button) return false;
        const engine::Size s = button->getContentSize();
        world.runner().tap(button->convertToWorldSpace({s.width / 2, s.height / 2}));
        return true;
    }

    GameWorld world;
};
