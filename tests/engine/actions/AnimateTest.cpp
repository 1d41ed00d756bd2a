// Frame animations.
#include <gtest/gtest.h>

#include "engine/actions/Animate.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

// Plays a four-frame animation on a sprite under the headless clock, asking after each advance
// which frame is displayed, and checks that Animate::create() returns null for an animation it
// cannot play.
TEST(Animate, StepsThroughFramesAndRestoresTheFirst) {
    HeadlessRunner runner;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Texture2D* tex = Texture2D::create(40, 10);
    std::vector<SpriteFrame*> frames;
    // Four squares side by side in the 40 x 10 texture; their different rectangles let the frames
    // be told apart.
    for (int i = 0; i < 4; ++i)
        frames.push_back(SpriteFrame::create(tex, Rect(i * 10.f, 0, 10, 10)));
    Sprite* sprite = Sprite::createWithSpriteFrame(frames[0]);
    scene->addChild(sprite);
    Animation* anim = Animation::createWithSpriteFrames(frames, 0.08f);
    anim->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(anim));
    // Frames change at 0.08, 0.16 and 0.24 s; the checks at 0.09, 0.17 and 0.25 s fall just after.
    // The last, at 0.35 s, is past the end at 0.32 s.
    runner.advance(0.09);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[1]));
    runner.advance(0.08);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[2]));
    runner.advance(0.08);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[3]));
    runner.advance(0.1);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[0]));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST(Animate, EmptyAnimationIsRefused) {
    HeadlessRunner runner;
    EXPECT_EQ(Animate::create(Animation::create()), nullptr);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}
