// GameScene: setup, HUD lookup, the one-second timer, pause, resume and the level's end hooks.
#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LoadingBar.h"
#include "engine/nodes/NodeReader.h"
#include "engine/nodes/ParticleTemplate.h"
#include "engine/nodes/Sprite.h"
#include "game/dialogs/TargeLayer.h"
#include "game/pieces/FruitBlock.h"
#include "game/platform/MyClass.h"
#include "game/platform/SafeArea.h"
#include "game/platform/StoredKeys.h"
#include "game/platform/VornAdSDK.h"
#include "game/play/GameScene.h"

using namespace engine;

// Both flags are static, so they outlive a play scene and are shared with the next one. init sets
// blPause afresh but leaves blVideo as it stands.
bool GameScene::blPause = false;
bool GameScene::blVideo = false;

namespace {
// The play layer's name in its scene, so the application and the replays find it by name.
const char* const kPlayLayerName = "GameScene";
}  // namespace

// The scene is returned even when the layer could not be created, so playOf can still give null
// for it.
Scene* GameScene::createScene() {
    Scene* scene = Scene::create();
    scene->setName("GAMESCENE");
    if (GameScene* layer = GameScene::create()) {
        layer->setName(kPlayLayerName);
        scene->addChild(layer);
    }
    return scene;
}

GameScene* GameScene::playOf(Scene* scene) {
    return scene ? scene->getChildByName<GameScene>(kPlayLayerName) : nullptr;
}

GameScene* GameScene::create() {
    return createAndInit<GameScene>();
}

// The listeners' callbacks capture this, so they must be out of the dispatcher before the layer's
// memory goes.
GameScene::~GameScene() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->removeEventListener(touchListener_.get());
    dispatcher->removeEventListener(keyListener_.get());
    dispatcher->removeEventListener(blockClearListener_.get());
}

// The block-clear listener has a fixed priority and is tied to no node, so leaving the stage does
// not silence it. Removed here, it cannot count blocks for a layer that has left but is not yet
// destroyed.
void GameScene::onExit() {
    Director::getInstance()->getEventDispatcher()->removeEventListener(blockClearListener_.get());
    Layer::onExit();
}

bool GameScene::init() {
    if (!Layer::init()) return false;
    // The random source, once per play scene.
    boardModel.seedRandom();
    // Defaults, lists, targets, level.
    visibleSize = Director::getInstance()->getVisibleSize();
    boardModel.clearLists();
    boardModel.resetTargets();
    level = StoredKeys::getCurrentLevel(CurrentLevelReader::PlayScene);
    // The particle descriptions, the background, the HUD, the board's node (with the help
    // hand), and the HUD's buttons and labels wired up.
    loadParticleDescriptions();
    addBackground();
    addHud();
    addBoardNode();
    getNodeStudio();
    // Listeners, and the clock of the idle hint.
    addListeners();
    schedule(&GameScene::idleTick, 0);
    // The target dialog, hidden until the level is loaded.
    targeLayer = TargeLayer::create();
    if (targeLayer) {
        targeLayer->setVisible(false);
        addChild(targeLayer, 100);
    }
    // The level and its frame.
    LoadLevel();
    addFruits();
    DrawBianKuang();
    // Help chains mask the board from the start.
    if (!boardModel.helpPaths.empty()) {
        AddZheYan();
        if (!boardModel.helpSprites.empty()) boardModel.helpSprites.front()->setVisible(false);
    }
    // Play waits for the target dialog.
    if (targeLayer) targeLayer->setVisible(true);
    blPause = true;
    VornAdSDK::RunGameStart(level);
    AudioEngine::getInstance()->playBackgroundMusic("sound/gamemusic.ogg", true);
    return true;
}

void GameScene::loadParticleDescriptions() {
    auto read = [](const char* file) { return ParticleTemplate::fromFile(file); };
    particleJewel = read("play_particle_xiaochu_jewel.plist");
    particleWhite = read("play_particle_xiaochu_white_01.plist");
    particleSmoke = read("play_particle_xiaochu_yanwu.plist");
    particleStar = read("play_particle_xuanze_star.plist");
    particleStar02 = read("play_particle_xuanze_star02.plist");
    particleStar03 = read("play_particle_xuanze_star03.plist");
    particleColorFly = read("play_particle_wuxiao_fly.plist");
    particlePropFly = read("play_particle_fly_01.plist");
}

void GameScene::addBackground() {
    Sprite* background = Sprite::create("gamebk.jpg");
    if (!background) return;
    background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(background);
    MyClass::ScaleSpriteXY(background);
}

void GameScene::addHud() {
    hudRoot = NodeReader::createNode("gameDing.csb");
    if (!hudRoot) {
        log("GameScene: the HUD node file \"gameDing.csb\" is missing");
        hudRoot = Node::create();
    }
    // The HUD keeps its 480-point layout, centred; only its band spans a wider screen, so no
    // panel, label or button is stretched apart or pushed off the edge.
    // Below the screen's covered top edge (a notch), with the band reaching up under it.
    const float top = safeInsets().top;
    hudRoot->setContentSize({480, 163});
    hudRoot->setPosition(visibleSize.width / 2, visibleSize.height - 163 / 2.0f - top);
    addChild(hudRoot);
    NodeReader::doLayout(hudRoot);
    if (Node* background = hudRoot->getChildByName("hudband")) {
        background->setScaleX(std::max(1.0f, visibleSize.width / 480));
        background->setScaleY((163 + top) / 163);
        background->setPositionY(background->getPositionY() + top / 2);
    }
}

void GameScene::addBoardNode() {
    boardModel.boardNode = Node::create();
    boardModel.boardNode->setAnchorPoint({0.5f, 0.5f});
    addChild(boardModel.boardNode, 5);

    handSprite = Sprite::createWithSpriteFrameNameOrEmpty("hand1.png");
    handSprite->setPosition(-100, -100);
    handSprite->setScale(0.8f);
    handSprite->setVisible(false);
    boardModel.boardNode->addChild(handSprite, 40);

    numberPaddle = Sprite::createWithSpriteFrameNameOrEmpty("numberpaddle.png");
    numberPaddle->setPosition(-100, -100);
    boardModel.boardNode->addChild(numberPaddle, 20);
    numberPaddleLabel = LabelAtlas::createOrEmpty("0", "targemubianscore.png", 16, 22, '0');
    numberPaddleLabel->setAnchorPoint({0.5f, 0.5f});
    const Size s = numberPaddle->getContentSize();
    numberPaddleLabel->setPosition(s.width / 2, s.height / 2);
    numberPaddle->addChild(numberPaddleLabel);
}

void GameScene::getNodeStudio() {
    btPause = hudRoot->getChildByName<Button>("btPause");
    if (btPause) {
        btPause->setPressedActionEnabled(true);
        btPause->setZoomScale(-0.1f);
        btPause->addClickEventListener([this](Ref* sender) { onPause(sender); });
    }
    auto hidden = [this](const char* name) {
        Node* n = hudRoot->getChildByName(name);
        if (n)
            n->setVisible(false);
        else
            log("GameScene: HUD child \"%s\" is missing", name);
        return n;
    };
    spTime = hidden("spTime");
    spMove = hidden("spMove");
    spTarge = hidden("spTarge");
    lbMove = hudRoot->getChildByName<LabelAtlas>("lbMove");
    setLabel(lbMove, moveCount);
    lbTarge = hudRoot->getChildByName<LabelAtlas>("lbTarge");
    if (lbTarge) lbTarge->setVisible(false);
    lbScore = hudRoot->getChildByName<LabelAtlas>("lbScore");
    setLabel(lbScore, scoreState.score);
    progress = hudRoot->getChildByName<LoadingBar>("progress");
    if (progress) progress->setPercent(0);
    spStar11 = hidden("spStar11");
    spStar21 = hidden("spStar21");
    spStar31 = hidden("spStar31");
}

// A null label is skipped, so callers need not check whether the HUD had it. The longest int,
// -2147483648, takes 11 characters and a terminator, which fits the 16.
void GameScene::setLabel(LabelAtlas* label, int value) {
    if (!label) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    label->setString(text);
}

void GameScene::addListeners() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    keyListener_.reset(EventListenerKeyboard::create());
    keyListener_->onKeyReleased = [this](KeyCode key, Event* e) { onKeyReleased(key, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(keyListener_.get(), this);

    touchListener_.reset(EventListenerTouchOneByOne::create());
    touchListener_->setSwallowTouches(false);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouch(t, e); };
    touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onMove(t, e); };
    touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onEnd(t, e); };
    touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onEnd(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener_.get(), boardModel.boardNode);

    blockClearListener_.reset(
        EventListenerCustom::create("custom_event_blockclear", [this](EventCustom* e) {
            CountBrokenBlock(static_cast<FruitBlock*>(e->getUserData()), boardModel.muBiaoList,
                             scoreState.targetScore);
        }));
    dispatcher->addEventListenerWithFixedPriority(blockClearListener_.get(), 1);
}

void GameScene::update(float /*dt*/) {
    // Once won, the frenzy spends the seconds left and the win dialog ends the level.
    if (blPause || blMoveMode || scoreState.blWin) return;
    if (moveCount > 0) {
        // On timed levels the help moves count seconds: a second can end one.
        const int helpStepBefore = helpRunning() ? helpStep() : -1;
        --moveCount;
        if (helpStepBefore >= 0) helpStepLapsed(helpStepBefore);
        setLabel(lbMove, moveCount);
        if (moveCount >= 1 && moveCount <= 9) {
            AudioEngine::getInstance()->playEffect("sound/timejishi.ogg");
        } else if (moveCount == 0) {
            AudioEngine::getInstance()->stopAllEffects();
            AudioEngine::getInstance()->playEffect("sound/timeover3.ogg");
        }
    }
    // A time-out while a turn runs waits for the turn's end, which tests the win first (the
    // winning chain's refill may still be falling); a held chain ends the level at its release.
    if (moveCount < 1 && boardModel.boardAtRest() && boardModel.selFruits.empty() &&
        boardModel.quanFruits.empty())
        endLevel(LevelEnd::OutOfTime);
}

void GameScene::onPause(Ref* /*sender*/) {
    log("onPause");
    if (blPause || !boardModel.boardAtRest() || !boardModel.selFruits.empty()) return;
    blPause = true;
    openPauseDialog();
}

void GameScene::onKeyReleased(KeyCode key, Event* /*event*/) {
    // Back does the same as the pause button and falls under the same refusals; it is ignored
    // while the director itself is paused.
    if (key == KeyCode::Back && !Director::getInstance()->isPaused()) onPause(nullptr);
}

void GameScene::onTouchResume() {
    blPause = false;
    VornAdSDK::onHideNAtiveAd();
}

void GameScene::onTargeLayerOver() {
    blPause = false;
    if (!boardModel.helpSprites.empty()) {
        handSprite->setVisible(true);
        boardModel.helpSprites.front()->setVisible(true);
    }
    TestHaveLink();
}
