// Screen helpers: sprite scaling to the visible size and ConvertInt on the frame's shape.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/nodes/Sprite.h"
#include "game/platform/MyClass.h"

namespace {

// Checks the helpers that fit sprites and lengths to the screen. Each test first calls useFrame,
// which installs a view in the shared Director, because the helpers take their sizes from there
// and not from arguments.
class MyClassScreenTest : public ::testing::Test {
protected:
    // The Director is a singleton, so without this reset the view of one test would carry over
    // into the next.
    void TearDown() override { engine::Director::getInstance()->reset(); }
    void useFrame(float w, float h, float designW, float designH) {
        engine::View* view = engine::View::create("test", engine::Size(w, h));
        view->setDesignResolutionSize(designW, designH, engine::ResolutionPolicy::ShowAll);
        engine::Director::getInstance()->setView(view);
    }
};

TEST_F(MyClassScreenTest, ConvertIntByFrameShape) {
    struct Case {
        float w, h, expected;
    };
    // Only a frame taller than 480x800 in proportion changes the value: 900/480 is 1.875 against
    // 1.667, so 100 becomes about 106.95. The quotient is worked out in double and then narrowed,
    // as the comparison below is exact.
    const Case cases[] = {
        {480, 800, 100.0f},
        {960, 1600, 100.0f},                            // same proportions
        {720, 1200, 100.0f},                            // same proportions
        {480, 900, static_cast<float>(100.0 / 0.935)},  // relatively taller
        {1080, 2340, static_cast<float>(100.0 / 0.935)},
        {600, 800, 100.0f},  // relatively wider
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        useFrame(c.w, c.h, 480, 800);
        EXPECT_EQ(MyClass::ConvertInt(100.0f), c.expected);
    }
}

TEST_F(MyClassScreenTest, SpritesFollowTheVisibleSize) {
    useFrame(480, 960, 480, 960);  // rx 1, ry 1.2
    engine::Sprite* uniform = engine::Sprite::create();
    engine::Sprite* stretched = engine::Sprite::create();
    engine::Sprite* wide = engine::Sprite::create();
    // A height scale set beforehand shows that ScaleSpriteX leaves the other axis alone.
    wide->setScaleY(0.5f);
    // ScaleSprite puts one factor on both axes, here the larger of 1 and 1.2.
    MyClass::ScaleSprite(uniform);
    MyClass::ScaleSpriteXY(stretched);
    MyClass::ScaleSpriteX(wide);
    EXPECT_FLOAT_EQ(uniform->getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(uniform->getScaleY(), 1.2f);
    EXPECT_FLOAT_EQ(stretched->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(stretched->getScaleY(), 1.2f);
    EXPECT_FLOAT_EQ(wide->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(wide->getScaleY(), 0.5f);
}

// A sprite whose frame did not load is null: every helper skips it instead of dereferencing it.
TEST_F(MyClassScreenTest, NullSpritesAreSkipped) {
    // The threadsafe style runs the statement in a freshly started process, so a crash on null
    // fails the check without ending the whole test run. Exit code 0 is reached only if the helper
    // returns.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    useFrame(480, 960, 480, 960);
    for (void (*scale)(engine::Node*) :
         {&MyClass::ScaleSprite, &MyClass::ScaleSpriteX, &MyClass::ScaleSpriteXY})
        EXPECT_EXIT((scale(nullptr), std::exit(0)), ::testing::ExitedWithCode(0), "");
}

}  // namespace
