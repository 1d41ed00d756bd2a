// MenuScene: the layout, its buttons, the bobbing promotion badge, the switches and the back key.
#include "game/app/MenuScene.h"

#include <algorithm>

#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/NodeReader.h"
#include "game/app/LevelScene.h"
#include "game/app/MenuLife.h"
#include "game/platform/SoundSwitches.h"
#include "game/platform/StoredKeys.h"
#include "game/platform/VornAdSDK.h"

using namespace engine;

namespace {

// Shows the main menu from a layout file and connects its buttons to scene changes, platform calls
// and the two sound switches. init loads the layout, binds the buttons by name through bindButton,
// and lets showSwitches bring icons and volumes in line with the stored settings before the music
// starts. After that, onSound and onMusic keep icon, stored value and volume in step on each
// click. The handler names cross over: onSound with the sound switch governs the background music,
// while onMusic with the music switch governs the effects.
constexpr const char* kClickSound = "sound/effect-button.ogg";

// Plays at the effects volume, so it is silent while the effects switch is off.
void playClick() {
    AudioEngine::getInstance()->playEffect(kClickSound);
}

}  // namespace

Scene* MenuScene::createScene() {
    Scene* scene = Scene::create();
    if (MenuScene* layer = MenuScene::create()) scene->addChild(layer);
    return scene;
}

MenuScene* MenuScene::create() {
    return createAndInit<MenuScene>();
}

// The key callback captures this, so the listener must not outlive the layer.
MenuScene::~MenuScene() {
    Director::getInstance()->getEventDispatcher()->removeEventListener(keyListener_.get());
}

bool MenuScene::init() {
    if (!Layer::init()) return false;
    root = NodeReader::createNode("Layer.csb");
    if (!root) {
        engine::log("MenuScene: no layout \"Layer.csb\"");
        root = Node::create();
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    const Size column = menuColumn(visible);
    root->setContentSize(column);
    NodeReader::doLayout(root);
    root->setPosition((visible.width - column.width) / 2, 0);
    addChild(root);

    addDriftingPieces(root, root->getChildByName("menuBk"), root->getContentSize());
    coverScreen(root->getChildByName("menuBk"), visible, column);
    root->getChildByName("title");
    addGlint(bindButton("btPlay", &MenuScene::onPlay));
    // Rating and ranking live on the Java side; without one (the desktop) they are not shown.
    for (auto [name, handler] : {std::pair{"btRate", &MenuScene::onRate},
                                 std::pair{"btRank", &MenuScene::menuRankCallback}})
        if (Button* button = bindButton(name, handler))
            button->setVisible(VornAdSDK::hasJavaSide());
    if (Button* promo = bindButton("btIconTui", &MenuScene::onIconTui)) {
        if (VornAdSDK::canIconTui() == 0) promo->setVisible(false);
        if (Node* badge = promo->getChildByName("newgame"))
            badge->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.6f, {0, 15}), MoveBy::create(0.6f, {0, -15}))));
    }
    btMusicOn = bindButton("btMusicOn", &MenuScene::onSound);
    btMusicOff = bindButton("btMusicOff", &MenuScene::onSound);
    btSoundOn = bindButton("btSoundOn", &MenuScene::onMusic);
    btSoundOff = bindButton("btSoundOff", &MenuScene::onMusic);
    showSwitches();

    AudioEngine::getInstance()->playBackgroundMusic("sound/menumusic.ogg", true);

    keyListener_.reset(EventListenerKeyboard::create());
    keyListener_->onKeyReleased = [this](KeyCode key, Event* e) { onKeyReleased(key, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keyListener_.get(), this);
    return true;
}

// The controls keep the design's portrait column, centred: on a wide window they stay where
// the play scene's HUD and board are instead of running out to the window's edges.
Size MenuScene::menuColumn(Size visible) {
    return {std::min(visible.width, visible.height * 480 / 800), visible.height};
}

// The background covers the whole window, as the play scene's does, so there are no bars.
void MenuScene::coverScreen(Node* background, Size visible, Size column) {
    if (!background) return;
    background->setPosition(column.width / 2, column.height / 2);
    const Size size = background->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    background->setScale(std::max(background->getScaleX(), visible.width / size.width),
                         std::max(background->getScaleY(), visible.height / size.height));
}

// Needs root to be set. A name missing from the layout is logged and gives null, so callers check
// the result before using it.
Button* MenuScene::bindButton(const char* name, void (MenuScene::*handler)(Ref*)) {
    auto* button = root->getChildByName<Button>(name);
    if (!button) {
        engine::log("MenuScene: the layout has no button \"%s\"", name);
        return nullptr;
    }
    button->setPressedActionEnabled(true);
    // A negative zoom makes the button shrink while pressed instead of growing.
    button->setZoomScale(-0.1f);
    button->addClickEventListener([this, handler](Ref* sender) { (this->*handler)(sender); });
    return button;
}

// The icons and volumes follow the stored switches; both start hidden.
void MenuScene::showSwitches() {
    for (Button* button : {btMusicOn, btMusicOff, btSoundOn, btSoundOff})
        if (button) button->setVisible(false);
    const bool musicOn = StoredKeys::getSoundSwitch() == 1;
    if (Button* shown = musicOn ? btMusicOn : btMusicOff) shown->setVisible(true);
    const bool effectsOn = StoredKeys::getMusicSwitch() == 1;
    if (Button* shown = effectsOn ? btSoundOn : btSoundOff) shown->setVisible(true);
    applyStoredSoundSwitches();
}

void MenuScene::onPlay(Ref* /*sender*/) {
    playClick();
    Director::getInstance()->replaceScene(LevelScene::createScene());
}

void MenuScene::onRate(Ref* /*sender*/) {
    playClick();
    VornAdSDK::onRate();
}

void MenuScene::menuRankCallback(Ref* /*sender*/) {
    playClick();
    VornAdSDK::onRank();
}

void MenuScene::onIconTui(Ref* /*sender*/) {
    playClick();
    VornAdSDK::onIcon();
}

// The switches change volumes only: the music keeps playing at volume 0.
void MenuScene::onSound(Ref* /*sender*/) {
    const bool turnOff = StoredKeys::getSoundSwitch() == 1;
    if (btMusicOn) btMusicOn->setVisible(!turnOff);
    if (btMusicOff) btMusicOff->setVisible(turnOff);
    StoredKeys::setSoundSwitch(turnOff ? 0 : 1);
    AudioEngine::getInstance()->setBackgroundMusicVolume(turnOff ? 0 : kMusicOnVolume);
}

void MenuScene::onMusic(Ref* /*sender*/) {
    const bool turnOff = StoredKeys::getMusicSwitch() == 1;
    if (btSoundOn) btSoundOn->setVisible(!turnOff);
    if (btSoundOff) btSoundOff->setVisible(turnOff);
    StoredKeys::setMusicSwitch(turnOff ? 0 : 1);
    AudioEngine::getInstance()->setEffectsVolume(turnOff ? 0 : kEffectsOnVolume);
}

void MenuScene::onKeyReleased(KeyCode key, Event* /*event*/) {
    // Other keys do nothing here; the back key is the one way out of the game that this scene
    // handles.
    if (key != KeyCode::Back) return;
    engine::log("EXIT");
    // The Java side asks the player before it closes the app; the desktop just ends the run.
    if (VornAdSDK::hasJavaSide())
        VornAdSDK::onExit();
    else
        Director::getInstance()->end();
}
