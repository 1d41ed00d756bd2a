// MenuScene: the title screen from "Layer.csb": play, rating, ranking, promotion, two switches.
#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Events.h"
#include "engine/nodes/Scene.h"

namespace engine {
class Button;
}

class MenuScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MenuScene* create();
    bool init() override;

    void onPlay(engine::Ref* sender);
    void onRate(engine::Ref* sender);
    void onIconTui(engine::Ref* sender);
    void menuRankCallback(engine::Ref* sender);
    // The background music switch ("QuenlirSound").
    void onSound(engine::Ref* sender);
    // The sound effect switch ("QuenlirMusic").
    void onMusic(engine::Ref* sender);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    engine::Node* root = nullptr;
    engine::Button* btMusicOn = nullptr;
    engine::Button* btMusicOff = nullptr;
    engine::Button* btSoundOn = nullptr;
    engine::Button* btSoundOff = nullptr;

protected:
    MenuScene() = default;
    ~MenuScene() override;
    template <class T, class... A>
    friend T* engine::createAndInit(A&&...);

private:
    // The named button of the layout with the pressed zoom and its handler, or null.
    engine::Button* bindButton(const char* name, void (MenuScene::*handler)(engine::Ref*));
    void showSwitches();
    static engine::Size menuColumn(engine::Size visible);
    static void coverScreen(engine::Node* background, engine::Size visible, engine::Size column);

    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
};
