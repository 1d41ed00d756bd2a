// DemoScene: sprites drawn in code, a progress bar, sparks, a label and touch feedback.
#include "game/app/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/ProgressActions.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/View.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Texture2D.h"

using namespace engine;

namespace {

// Builds a self-contained showcase scene and the small application that starts it. The helper
// functions compute RGBA pixels and turn them into textures, so apart from the digit image the
// scene needs no picture files. DemoScene::init assembles the parts one after another; from then
// on repeating actions, a scheduled callback and input listeners keep them going without an update
// method. DemoApp sets up the view and the search path before it creates the scene, since the
// label looks for its image during init.
constexpr float kDesignWidth = 480, kDesignHeight = 800;

// A shaded disc with a soft edge, in the given colour.
Texture2D* makeGem(int size, Color3B c) {
    // Four bytes per pixel, rows one after another. The cast comes first so the product is
    // computed in size_t rather than int.
    std::vector<std::uint8_t> px(std::size_t(size) * size * 4);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half pixel measures from the pixel's centre, which keeps the disc symmetric
            // within the texture.
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Opacity falls from 1 to 0 over the last pixel of the radius. With size 64, r is 32:
            // a distance of 31.25 gives 0.75, and 32 or more gives 0.
            const float alpha = std::clamp(r - d, 0.0f, 1.0f);
            // Lighter towards the upper left, like a glossy ball.
            const float light =
                std::clamp(1.25f - std::hypot(dx + r * 0.35f, dy + r * 0.35f) / r, 0.35f, 1.0f);
            std::uint8_t* p = &px[(std::size_t(y) * size + x) * 4];
            // The squared term adds a whitish shine that fades faster than the base colour. Red
            // 230 at full light would be 290, so it is capped at 255 before the narrowing cast,
            // which is undefined for values out of range; at the lowest light, 0.35, it becomes
            // 87.
            p[0] = std::uint8_t(std::min(255.0f, c.r * light + 60 * light * light));
            p[1] = std::uint8_t(std::min(255.0f, c.g * light + 60 * light * light));
            p[2] = std::uint8_t(std::min(255.0f, c.b * light + 60 * light * light));
            p[3] = std::uint8_t(alpha * 255);
        }
    return Texture2D::create(size, size, std::move(px));
}

// A checkerboard meant to be drawn with nearest-neighbour sampling.
Texture2D* makeChecker(int cells, int cellSize) {
    const int size = cells * cellSize;
    std::vector<std::uint8_t> px(std::size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Integer division finds the cell, and the parity of column plus row picks the colour.
            // With cells of 4 pixels, (5, 2) lies in cell (1, 0), whose sum is odd, so it is dark.
            const bool on = ((x / cellSize) + (y / cellSize)) % 2 == 0;
            std::uint8_t* p = &px[(std::size_t(y) * size + x) * 4];
            p[0] = on ? 250 : 40;
            p[1] = on ? 210 : 40;
            p[2] = on ? 60 : 90;
            p[3] = 255;
        }
    Texture2D* t = Texture2D::create(size, size, std::move(px));
    if (t) t->setAliasTexParameters();
    return t;
}

Texture2D* makeBar(int w, int h) {
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
            // Multiplying before dividing matters, as x / w alone would be 0 in integers. For w =
            // 360 red runs from 80 to 254 and green from 220 down to 101, so both stay within a
            // byte.
            p[0] = std::uint8_t(80 + 175 * x / w);
            p[1] = std::uint8_t(220 - 120 * x / w);
            p[2] = 90;
            p[3] = 255;
        }
    return Texture2D::create(w, h, std::move(px));
}

}  // namespace

DemoScene* DemoScene::create() {
    return createAndInit<DemoScene>();
}

bool DemoScene::init() {
    if (!Scene::init()) return false;
    // The opaque backdrop takes z order -10 to stay behind the parts added with the default order.
    addChild(LayerColor::create(Color4B{24, 32, 56, 255}), -10);
    addSpinners();
    addProgressBar();
    addFountain();
    addLabel();
    addTouchTrail();
    addBackKey();
    return true;
}

void DemoScene::addSpinners() {
    const Color3B colours[] = {{230, 60, 60}, {60, 170, 240}, {90, 210, 90}, {240, 190, 40}};
    for (int i = 0; i < 4; ++i) {
        Sprite* gem = Sprite::createWithTexture(makeGem(64, colours[i]));
        // The gems stand at x 90, 190, 290 and 390, centred on the 480 wide design.
        gem->setPosition(90 + i * 100, 640);
        // Each one shows a different action: spin, pulse, fade, hop.
        ActionInterval* move = nullptr;
        // Each action ends in the state it started from (a full turn, scale 1, opacity 255, no net
        // jump), so RepeatForever loops without a visible break. A new case should keep to this.
        switch (i) {
            case 0:
                move = RotateBy::create(2, 360);
                break;
            case 1:
                move = Sequence::create(EaseInOut::create(ScaleTo::create(0.6f, 1.4f, 0.8f), 2),
                                        EaseInOut::create(ScaleTo::create(0.6f, 1.0f), 2));
                break;
            case 2:
                move = Sequence::create(FadeTo::create(0.8f, 40), FadeTo::create(0.8f, 255));
                break;
            default:
                move = JumpBy::create(1.2f, Vec2(0, 0), 40, 2);
                break;
        }
        gem->runAction(RepeatForever::create(move));
        addChild(gem);
    }
    // The texture is 4 x 4 cells of 4 pixels, 16 pixels a side; scaled by 6 it covers 96 units,
    // large enough to show the hard edges of nearest sampling.
    Sprite* checker = Sprite::createWithTexture(makeChecker(4, 4));
    checker->setScale(6);
    checker->setRotation(15);
    checker->setPosition(kDesignWidth / 2, 470);
    // The two turns cancel out, so the board rocks between 15 and 45 degrees instead of drifting.
    checker->runAction(RepeatForever::create(
        Sequence::create(RotateBy::create(1.5f, 30), RotateBy::create(1.5f, -30))));
    addChild(checker);
}

void DemoScene::addProgressBar() {
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(makeBar(360, 24)));
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPosition(kDesignWidth / 2, 180);
    // One cycle takes 3 seconds: 2.5 to fill and 0.5 held full, after which ProgressFromTo starts
    // again from 0.
    bar->runAction(RepeatForever::create(
        Sequence::create(ProgressFromTo::create(2.5f, 0, 100), DelayTime::create(0.5f))));
    addChild(bar);
}

// An additive fountain of sparks rising from below the bar.
void DemoScene::addFountain() {
    ValueMap d;
    // Stores each number as a Value under the key the particle system reads. With the mean speed
    // 180 and gravity -160, a spark sent straight up climbs for 180 / 160 = 1.125 s, about 101
    // units, and is falling again when its 1.6 s life ends.
    auto set = [&d](const char* key, double v) { d[key] = Value(v); };
    set("maxParticles", 160);
    set("particleLifespan", 1.6);
    set("particleLifespanVariance", 0.4);
    set("angle", 90);
    set("angleVariance", 25);
    set("speed", 180);
    set("speedVariance", 50);
    set("gravityy", -160);
    set("sourcePositionVariancex", 30);
    set("startParticleSize", 18);
    set("finishParticleSize", 4);
    set("startColorRed", 1), set("startColorGreen", 0.7), set("startColorBlue", 0.3);
    set("startColorAlpha", 1);
    set("finishColorRed", 1), set("finishColorGreen", 0.2), set("finishColorBlue", 0.6);
    set("finishColorAlpha", 0);
    set("blendFuncSource", 770);
    set("blendFuncDestination", 1);
    ParticleSystem* sparks = ParticleSystem::createWithDictionary(d);
    if (!sparks) return;
    // White leaves the tint to the start and finish colours set above.
    sparks->setTexture(makeGem(32, {255, 255, 255}));
    sparks->setPosition(kDesignWidth / 2, 230);
    addChild(sparks, 2);
}

// A running frame counter in the game's digit image, when res/ has it.
void DemoScene::addLabel() {
    if (!FileUtils::getInstance()->isFileExist("dingnumber.png")) return;
    LabelAtlas* label = LabelAtlas::create("0", "dingnumber.png", 27, 40, '0');
    if (!label) return;
    label->setPosition(kDesignWidth / 2, 100);
    addChild(label);
    // The callback is scheduled on the label it captures, so it does not outlive that label. It
    // runs about ten times a second, so the number moves on by several frames at a time.
    label->schedule(
        [label](float) {
            label->setString(std::to_string(Director::getInstance()->getTotalFrames()));
        },
        0.1f, "demo_label");
}

// A gem follows the finger and a small one is left wherever a touch ends.
void DemoScene::addTouchTrail() {
    // One cursor sprite is reused for all touches and merely hidden between them. Its z order 10
    // keeps it above the dots at 5 and the sparks at 2.
    Sprite* cursor = Sprite::createWithTexture(makeGem(40, {255, 255, 255}));
    cursor->setVisible(false);
    cursor->setBlendMode(BlendMode::Additive);
    addChild(cursor, 10);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [cursor](Touch* t, Event*) {
        cursor->setPosition(t->getLocation());
        cursor->setVisible(true);
        // Returning true claims the touch; without it the moved, ended and cancelled callbacks
        // would not be called.
        return true;
    };
    listener->onTouchMoved = [cursor](Touch* t, Event*) { cursor->setPosition(t->getLocation()); };
    listener->onTouchEnded = [this, cursor](Touch* t, Event*) {
        cursor->setVisible(false);
        Sprite* dot = Sprite::createWithTexture(makeGem(24, {250, 120, 200}));
        dot->setPosition(t->getLocation());
        // Growing and fading run together for 0.6 s. RemoveSelf has to come last, and without it
        // invisible dots would pile up in the scene.
        dot->runAction(
            Sequence::create(Spawn::create(ScaleTo::create(0.6f, 2.0f), FadeOut::create(0.6f)),
                             RemoveSelf::create()));
        addChild(dot, 5);
    };
    // A cancelled touch hides the cursor but leaves no dot.
    listener->onTouchCancelled = [cursor](Touch*, Event*) { cursor->setVisible(false); };
    // Binding the listener to the scene makes it go away with the scene, which the captured this
    // and cursor rely on.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
}

void DemoScene::addBackKey() {
    auto* keys = EventListenerKeyboard::create();
    // Acts on release, and ends the director and with it the demo.
    keys->onKeyReleased = [](KeyCode key, Event*) {
        if (key == KeyCode::Back) Director::getInstance()->end();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys,
                                                                                          this);
}

bool DemoApp::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    View* view = director->getView();
    // No view is created here: one must already be set on the director, or launching stops before
    // a scene is made.
    if (!view) return false;
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::ShowAll);
    // Must precede DemoScene::create, or addLabel would not find an image that lies in res.
    FileUtils::getInstance()->addSearchPath("res");
    director->setAnimationInterval(1.0 / 60);
    director->runWithScene(DemoScene::create());
    return true;
}

// Stops the animation while in the background; applicationWillEnterForeground is the counterpart
// that starts it again.
void DemoApp::applicationDidEnterBackground() {
    log("DemoApp: entered the background");
    Director::getInstance()->stopAnimation();
}

void DemoApp::applicationWillEnterForeground() {
    log("DemoApp: back in the foreground");
    Director::getInstance()->startAnimation();
}
