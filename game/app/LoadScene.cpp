// LoadScene: background, bar, the ordered sheet requests, sound preloads and the way out.
#include "game/app/LoadScene.h"

#include <algorithm>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/ProgressActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "game/app/LevelScene.h"
#include "game/app/MenuScene.h"
#include "game/app/SceneFlow.h"
#include "game/platform/MyClass.h"
#include "game/platform/StoredKeys.h"
#include "game/platform/VornAdSDK.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

// Shows a progress screen while a fixed list of images loads, then moves on to the menu or to
// play. Setup builds the picture and the bar, starts a slow tick and requests the images. Each
// arrival comes back through LoadSprite, and the one tagged "OVER" sets blLoaded. The tick polls
// that flag: until it is set the bar only creeps, and afterwards the tick stops itself, runs a
// closing fill and calls leave. blToGame picks the destination and also decides when the ad
// appears and whether sounds are preloaded.
struct SheetRequest {
    const char* image;
    // Chooses the loader in requestSheets: true goes through addImageAsyncJiaMi, false through the
    // plain texture cache. Both end in the same callback.
    bool scrambled;
    // Doubles as the plist name: "menu" makes LoadSprite register the frames of menu.plist. "OVER"
    // is reserved for the end signal and never names a plist.
    const char* tag;
};

// Arrivals come back in this order, so "OVER" is the last one.
constexpr SheetRequest kSheets[] = {
    {"menu.png", true, "menu"},
    {"Sprite.png", true, "Sprite"},
    {"effect.png", true, "effect"},
    {"dlg.png", true, "dlg"},
    {"csb_Quenlar_effect.png", true, "csb_Quenlar_effect"},
    {"menuBk.jpg", true, ""},
    {"suo.png", false, ""},
    {"xing0.png", false, ""},
    {"xing1.png", false, ""},
    {"xing2.png", false, ""},
    {"xing3.png", false, ""},
    {"levelnumber.png", false, ""},
    {"gamebk.jpg", true, "OVER"},
};

constexpr const char* kMusic[] = {"sound/menumusic.ogg", "sound/gamemusic.ogg"};

constexpr const char* kEffects[] = {
    "sound/select01.ogg",     "sound/select02.ogg",      "sound/select03.ogg",
    "sound/select04.ogg",     "sound/select05.ogg",      "sound/select06.ogg",
    "sound/select07.ogg",     "sound/select08.ogg",      "sound/fruitclear.ogg",
    "sound/fruitclear01.ogg", "sound/fruitclear02.ogg",  "sound/fruitclear03.ogg",
    "sound/fruitclear04.ogg", "sound/fruitclear05.ogg",  "sound/fruitclear06.ogg",
    "sound/fruitclear07.ogg", "sound/fruitclear08.ogg",  "sound/props2music.ogg",
    "sound/keycreate.ogg",    "sound/bingclear.ogg",     "sound/props3music.ogg",
    "sound/cheer.ogg",        "sound/win.ogg",           "sound/nikuaiclear.ogg",
    "sound/dibanclear.ogg",   "sound/gameover.ogg",      "sound/chongxinbuju.ogg",
    "sound/flylizi1.ogg",     "sound/keydesory.ogg",     "sound/timeover3.ogg",
    "sound/bomb.ogg",         "sound/dialogin.ogg",      "sound/mutongclear.ogg",
    "sound/music_heng.ogg",   "sound/progress_star.ogg", "sound/dialogout.ogg",
    "sound/guaiwuclear.ogg",  "sound/createdj.ogg",      "sound/flylizi.ogg",
    "sound/createguaiwu.ogg", "sound/daojucreate.ogg",   "sound/effect-button.ogg",
    "sound/timejishi.ogg",
};

}  // namespace

// If the layer can't be created, the caller still gets a scene, just an empty one.
Scene* LoadScene::createScene(int toGame) {
    Scene* scene = Scene::create();
    if (LoadScene* layer = LoadScene::create(toGame)) scene->addChild(layer);
    return scene;
}

LoadScene* LoadScene::create(int toGame) {
    return createAndInit<LoadScene>(toGame);
}

bool LoadScene::init(int toGame) {
    if (!Layer::init()) return false;
    blToGame = toGame;
    blLoaded = false;
    visibleSize = Director::getInstance()->getVisibleSize();
    addBackground();
    // On the way to play the ad is up for the whole load; on the way to the menu, update adds it
    // only once loading is done.
    if (blToGame == 1 && VornAdSDK::canNativeAd() == 1) addNativeAdFrame();
    addLogo();
    addBar();
    schedule(&LoadScene::update, kTick);
    // Comes last, so blLoaded has been reset and the bar exists before an arrival can touch them.
    requestSheets();
    return true;
}

void LoadScene::addBackground() {
    const float w = visibleSize.width, h = visibleSize.height;
    // Stored scrambled: decoded here at once, the bar needs something behind it.
    Texture2D* texture = MyClass::of_get_texture_decode("menuBk.jpg");
    Sprite* background = texture ? Sprite::createWithTexture(texture) : nullptr;
    if (!background) return;
    background->setPosition(w / 2, h / 2);
    addChild(background);
    MyClass::ScaleSpriteXY(background);
}

// Without the frame image there is no size to lay the ad out by, so no ad is requested either.
void LoadScene::addNativeAdFrame() {
    const float w = visibleSize.width, h = visibleSize.height;
    Sprite* frame = Sprite::create("vediokuang.png");
    if (!frame) return;
    const Size size = frame->getContentSize();
    // Puts the frame's bottom edge 20 above mid-screen whatever its height. With h = 800 and a
    // frame 200 high the centre is at 520 and the bottom at 420, which is the y passed to the ad
    // call below.
    frame->setPosition(w / 2, h / 2 - 50 + size.height / 2 + 70);
    frame->setVisible(false);
    addChild(frame);
    VornAdSDK::onShowNativeAd(size.width, size.height, frame->getPositionY() - size.height / 2);
}

void LoadScene::addLogo() {
    if (Sprite* logo = Sprite::create("loadinglogo.png")) {
        logo->setName("logo");
        logo->setPosition(visibleSize.width / 2, visibleSize.height / 2 + 150);
        addChild(logo);
    }
}

void LoadScene::addBar() {
    const float w = visibleSize.width, h = visibleSize.height;
    if (Sprite* frame = Sprite::create("loading00.png")) {
        frame->setName("barFrame");
        frame->setPosition(w / 2, h / 2 - 60);
        addChild(frame);
    }
    if (Sprite* fill = Sprite::create("loading01.png")) {
        // Stays null when the fill image is missing, so update checks it before each use.
        loadingBar = ProgressTimer::create(fill);
        loadingBar->setType(ProgressTimer::Type::Bar);
        loadingBar->setAnchorPoint({0.5f, 0.5f});
        // Grows from the left edge, in width only.
        loadingBar->setMidpoint({0, 1});
        loadingBar->setBarChangeRate({1, 0});
        const Size size = fill->getContentSize();
        // The end cap reaches half the fill's height past the cut edge, so the fill is that much
        // shorter than the frame's inside and starts where it did.
        loadingBar->setPosition(w / 2 + 1 - size.height / 4, h / 2 - 60);
        loadingBar->setPercentage(0);
        addChild(loadingBar, 2);
        // The cut edge is square: the fill's own round right end covers it.
        const float side = size.height;
        if (SpriteFrame* end =
                SpriteFrame::create(fill->getTexture(), Rect(size.width - side, 0, side, side))) {
            // The cap is a square cut from the fill's own texture, as wide as the fill is high.
            // Its anchor is the middle of its left side, so followBarEnd positions it by that
            // side.
            loadingBarEnd = Sprite::createWithSpriteFrame(end);
            loadingBarEnd->setAnchorPoint({0, 0.5f});
            addChild(loadingBarEnd, 3);
            followBarEnd();
            // Runs every frame under its own key, apart from the 0.2 s tick, because the closing
            // fill moves the bar between ticks and after the tick is unscheduled.
            schedule([this](float) { followBarEnd(); }, 0, "barEnd");
        }
    }
    if (Sprite* caption = Sprite::create("loading03.png")) {
        // Clear of the bar's frame: the caption's letters end well above it.
        caption->setName("caption");
        caption->setPosition(w / 2, h / 2 - 6);
        addChild(caption);
    }
}

// Needs both the bar and its cap, so addBar calls and schedules it only once both exist.
void LoadScene::followBarEnd() {
    const float percent = loadingBar->getPercentage();
    loadingBarEnd->setVisible(percent > 0);
    const Size size = loadingBar->getContentSize();
    const float left = loadingBar->getPositionX() - size.width / 2;
    const float edge = left + size.width * percent / 100;
    // With a fill of 300 by 20, 50 percent puts the cut edge at left + 150 and the cap from left +
    // 140 to left + 160. At 2 percent the edge is at left + 6, and the max keeps the cap from
    // starting left of the bar.
    loadingBarEnd->setPosition(std::max(left, edge - size.height / 2), loadingBar->getPositionY());
}

void LoadScene::requestSheets() {
    for (const SheetRequest& sheet : kSheets) {
        // The scene stays alive until its last image is in, even if it leaves the screen.
        RefPtr<LoadScene> self(this);
        std::string tag = sheet.tag;
        auto arrived = [self, tag](Texture2D* texture) { self->LoadSprite(texture, tag); };
        if (sheet.scrambled)
            addImageAsyncJiaMi(sheet.image, arrived);
        else
            TextureCache::getInstance()->addImageAsync(sheet.image, arrived);
    }
}

// A null texture skips frame registration, but "OVER" ends the wait even then, so a failed last
// image doesn't hold the scene here.
void LoadScene::LoadSprite(Texture2D* texture, const std::string& tag) {
    engine::log("LoadSprite:%s %s", texture ? texture->getPath().c_str() : "(none)", tag.c_str());
    if (tag == "OVER") {
        // Done before blLoaded is set, so the closing fill can't begin until the preload calls
        // have been made.
        if (blToGame == 0) preloadSounds();
        blLoaded = true;
    } else if (tag.size() > 1 && texture) {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(tag + ".plist", texture);
    }
}

void LoadScene::preloadSounds() {
    AudioEngine* audio = AudioEngine::getInstance();
    for (const char* music : kMusic) audio->preloadBackgroundMusic(music);
    for (const char* effect : kEffects) audio->preloadEffect(effect);
}

void LoadScene::update(float /*dt*/) {
    if (!blLoaded) {
        // One point per 0.2 s tick, so three seconds of loading show about 15 percent. The creep
        // reflects elapsed time, not how many images are in.
        if (loadingBar) loadingBar->setPercentage(loadingBar->getPercentage() + 1);
        return;
    }
    // Without this, every later tick would start another fill and leave would run more than once.
    unschedule(&LoadScene::update);
    if (blToGame == 0 && VornAdSDK::canNativeAd() == 1) addNativeAdFrame();
    // Without its bar image the scene still waits the fill time before it leaves.
    Node* target = loadingBar ? static_cast<Node*>(loadingBar) : this;
    FiniteTimeAction* fill =
        loadingBar ? static_cast<FiniteTimeAction*>(ProgressTo::create(kFillTime, 100))
                   : DelayTime::create(kFillTime);
    target->runAction(Sequence::create(fill, CallFunc::create([this] { leave(); })));
}

void LoadScene::leave() {
    VornAdSDK::onHideNAtiveAd();
    Director* director = Director::getInstance();
    // Any value other than 0 takes the play route, and only that route reads the stored level.
    if (blToGame == 0) {
        director->replaceScene(MenuScene::createScene());
        return;
    }
    // A stored level the map has no button for (an old store, a hand-edited key) opens the map.
    const bool playable = isMapLevel(StoredKeys::getCurrentLevel(CurrentLevelReader::PlayScene));
    director->replaceScene(playable ? GameScene::createScene() : LevelScene::createScene());
}
