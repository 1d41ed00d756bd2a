// Char-map labels, buttons, menus and loading bars: geometry and touch handling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/base/Log.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LoadingBar.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {

using Widgets = testutil::WidgetFixture;

TEST_F(Widgets, LabelGlyphsSitSideBySideFromTheirItems) {
    LabelAtlas* label = LabelAtlas::create("1:2", "digits.png", 16, 22, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(48, 22));
    // Anchored at its bottom-left corner, the label has its first glyph start exactly at x 10.
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 20);
    scene->addChild(label);

    struct Case {
        std::string text;
        std::vector<float> lefts;  // x of each drawn glyph
        std::vector<int> glyphs;   // item index of each drawn glyph
    };
    const Case cases[] = {
        {"1:2", {10, 26, 42}, {1, 10, 2}},
        {"1a2", {10, 42}, {1, 2}},  // no glyph for 'a': its slot stays blank
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        // The one label serves all cases, so glyphs left over from the previous text would show up
        // in the frame.
        label->setString(c.text);
        EXPECT_EQ(label->getString(), c.text);
        // Slots without a glyph count too: "1a2" is 3 * 16 = 48 wide although only two glyphs are
        // drawn.
        EXPECT_EQ(label->getContentSize(), Size(16.0f * c.text.size(), 22));
        const auto frame = draw();
        std::vector<float> lefts;
        std::vector<int> glyphs;
        for (const auto& call : frame.calls)
            for (std::size_t i = 0; i + 3 < call.vertices.size(); i += 4) {
                // In each quad vertex 0 is the bottom-left corner and vertex 2 the top-right one.
                const Vertex& bl = call.vertices[i];
                const Vertex& tr = call.vertices[i + 2];
                lefts.push_back(bl.position.x);
                EXPECT_FLOAT_EQ(tr.position.x - bl.position.x, 16);
                EXPECT_FLOAT_EQ(bl.position.y, 20);
                EXPECT_FLOAT_EQ(tr.position.y, 42);
                EXPECT_FLOAT_EQ(bl.v, 1);  // the bottom of the single row
                EXPECT_FLOAT_EQ(tr.v, 0);
                // The image is 176 wide, eleven items of 16, so u * 11 is the item's index. Items
                // follow the character codes from '0', which makes ':' number 10, right after '9'.
                glyphs.push_back(int(std::lround(bl.u * 176 / 16)));
                EXPECT_NEAR(tr.u - bl.u, 16.0f / 176, 1e-6);
            }
        EXPECT_EQ(lefts, c.lefts) << c.text;
        EXPECT_EQ(glyphs, c.glyphs) << c.text;
    }
    EXPECT_EQ(LabelAtlas::create("1", "nowhere.png", 16, 22, '0'), nullptr);
    // An item width of zero is refused even though the image itself exists.
    EXPECT_EQ(LabelAtlas::create("1", "digits.png", 0, 22, '0'), nullptr);
}

class ButtonTest : public Widgets {
protected:
    void SetUp() override {
        // The base comes first, as the scene has to exist before holder can be added to it.
        Widgets::SetUp();
        // A parent of its own lets tests hide what is above the button, or take the button off and
        // put it back.
        holder = Node::create();
        scene->addChild(holder);
        button = Button::create("button.png", "button_on.png", "", ImageSource::File);
        // A fatal failure in SetUp also keeps the test body from running, so tests can use button
        // without checking it.
        ASSERT_NE(button, nullptr);
        button->setPosition(200, 300);  // the 60 x 30 box spans (170..230, 285..315)
        button->setScale(2.0f);
        button->setPressedActionEnabled(true);
        button->setZoomScale(-0.1f);
        button->addClickEventListener([this](Ref* sender) {
            ++clicks;
            EXPECT_EQ(sender, button);
        });
        holder->addChild(button);
        // Under the button: counts what the button lets through.
        auto* below = EventListenerTouchOneByOne::create();
        // The comma counts the touch and then returns false, so this listener never claims it.
        below->onTouchBegan = [this](Touch*, Event*) { return ++passedThrough, false; };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    }
    Node* holder = nullptr;
    Button* button = nullptr;
    int clicks = 0, passedThrough = 0;
};

TEST_F(ButtonTest, PressShrinksByTheZoomScaleAndReleaseInsideClicks) {
    EXPECT_EQ(button->getContentSize(), Size(60, 30));
    runner.touchBegan({200, 300});
    EXPECT_TRUE(button->isHighlighted());
    // The zoom works on the button's own scale: 2.0 * (1 - 0.1) = 1.8. The scale of 2 must come
    // back on release.
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.8f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 1.8f);
    // The press alone is no click; that has to wait for the release.
    EXPECT_EQ(clicks, 0);
    runner.touchMoved({230, 320});  // still inside the unzoomed box (scale 2: 140..260)
    EXPECT_TRUE(button->isHighlighted());
    runner.touchEnded({230, 320});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(button->getScaleX(), 2.0f);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(passedThrough, 0);  // swallowed
}

TEST_F(ButtonTest, DragOutAndReleaseCancelsTheClick) {
    // At scale 2 the button ends at x 260, so (400, 300) is well outside.
    runner.drag({{200, 300}, {400, 300}});
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(button->getScaleX(), 2.0f);
    // Back inside before release still clicks.
    runner.drag({{200, 300}, {400, 300}, {210, 300}});
    // Leaving the button does not end the press. What counts is where the finger is when it lifts.
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(button->getScaleX(), 2.0f);
}

TEST_F(ButtonTest, TouchesThatTheButtonDoesNotTake) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        Vec2 at;
    };
    const Case cases[] = {
        {"outside", [] {}, {300, 300}},
        {"hidden", [this] { button->setVisible(false); }, {200, 300}},
        {"hidden parent", [this] { holder->setVisible(false); }, {200, 300}},
        {"disabled", [this] { button->setEnabled(false); }, {200, 300}},
        {"touch off", [this] { button->setTouchEnabled(false); }, {200, 300}},
    };
    for (const Case& c : cases) {
        // All switches go back on before each case, because the cases change the same button and
        // holder.
        button->setVisible(true);
        holder->setVisible(true);
        button->setEnabled(true);
        button->setTouchEnabled(true);
        c.setup();
        // The counter runs on through the cases, so only the difference says anything about this
        // tap.
        const int before = passedThrough;
        runner.tap(c.at);
        EXPECT_EQ(clicks, 0) << c.what;
        // Exactly one more: the touch must get past the button to the listener behind it, and not
        // just fail to click.
        EXPECT_EQ(passedThrough, before + 1) << c.what;
        EXPECT_FLOAT_EQ(button->getScaleX(), 2.0f) << c.what;
    }
}

TEST_F(ButtonTest, ClickCallbackMayRemoveTheButton) {
    // Takes the place of the listener from SetUp. Had both run, the count would be 2.
    button->addClickEventListener([this](Ref*) {
        // Counted before the removal, which can free the button and with it the function being
        // run, so nothing may use its captures afterwards.
        ++clicks;
        button->removeFromParent();
    });
    runner.step();  // drains the pool: removal frees the button inside its own callback
    runner.tap({200, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    // The button is gone and its pointer must not be used; the test taps the spot where it was.
    runner.tap({200, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TakenOffScreenMidPressItStillTakesTheNextTap) {
    // Holds the button while it has no parent, since the removal could otherwise free it. The
    // reference is given back once holder has the button again.
    button->retain();
    runner.touchBegan({200, 300});
    button->removeFromParent();
    runner.touchEnded({200, 300});  // never delivered: the button is off screen
    holder->addChild(button);
    button->release();
    // The release never arrived, so the zoom must have been undone without it, or the button would
    // come back at 1.8.
    EXPECT_FLOAT_EQ(button->getScaleX(), 2.0f);
    // A button that still thought itself pressed could turn this new touch away.
    runner.tap({200, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DrawsThePressedImageWhilePressed) {
    auto texture = [this] {
        const auto frame = draw();
        // A frame without calls gives null, so a button that draws nothing fails the comparison
        // and does not read past the end.
        return frame.calls.empty() ? nullptr : frame.calls[0].texture;
    };
    // The cache gives out the same texture object for the same file, so comparing addresses is
    // enough.
    Texture2D* normal = TextureCache::getInstance()->addImage("button.png");
    Texture2D* pressed = TextureCache::getInstance()->addImage("button_on.png");
    EXPECT_EQ(texture(), normal);
    runner.touchBegan({200, 300});
    EXPECT_EQ(texture(), pressed);
    runner.touchEnded({200, 300});
    EXPECT_EQ(texture(), normal);
}

// The forms for a node the caller keeps stand in empty (logged) where the plain forms give null.
TEST_F(Widgets, OrEmptyCreatesStandInWhereThePlainOnesFail) {
    LogCapture logs;
    EXPECT_EQ(LabelAtlas::create("12", "no-such-digits.png", 16, 22, '0'), nullptr);
    LabelAtlas* label = LabelAtlas::createOrEmpty("12", "no-such-digits.png", 16, 22, '0');
    ASSERT_NE(label, nullptr);
    // The size needs no image: two characters of 16 by 22 make 32 x 22.
    EXPECT_EQ(label->getContentSize(), Size(32, 22));
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_TRUE(logs.contains("cannot load char map \"no-such-digits.png\""));

    EXPECT_EQ(Sprite::createWithSpriteFrameName("no-such-frame.png"), nullptr);
    Sprite* framed = Sprite::createWithSpriteFrameNameOrEmpty("no-such-frame.png");
    Sprite* filed = Sprite::createOrEmpty("no-such-image.png");
    for (Sprite* sprite : {framed, filed}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
        scene->addChild(sprite);
    }
    scene->addChild(label);
    EXPECT_TRUE(logs.contains("no sprite frame \"no-such-frame.png\""));
    EXPECT_TRUE(logs.contains("cannot load image \"no-such-image.png\""));
    EXPECT_TRUE(draw().calls.empty());  // stand-ins draw nothing
}

TEST_F(Widgets, MenuItemSelectedWhilePressedAndActivatedOnReleaseOnIt) {
    std::vector<Ref*> clicked;
    MenuItemImage* item = MenuItemImage::create("button.png", "button_on.png",
                                                [&](Ref* sender) { clicked.push_back(sender); });
    ASSERT_NE(item, nullptr);
    Menu* menu = Menu::create(item);
    scene->addChild(menu);
    EXPECT_EQ(menu->getPosition(), Vec2(240, 400));  // the centre of the 480 x 800 window
    // Positions inside a menu are relative to it, and the menu sits at the centre.
    item->setPosition(0, 0);                         // shows at the window's centre
    EXPECT_TRUE(item->getNormalImage()->isVisible());

    runner.touchBegan({240, 400});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // Not the point that was pressed but still on the item: 60 x 30 around (240, 400) spans
    // 210..270 by 385..415.
    runner.touchEnded({250, 405});
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], item);
    EXPECT_TRUE(item->getNormalImage()->isVisible());

    // Let go far from the item, the press must end without a click and without leaving it
    // selected.
    runner.drag({{240, 400}, {400, 100}});
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_FALSE(item->isSelected());
    // The item itself stays visible; hiding its menu has to be enough to keep it from being
    // activated.
    menu->setVisible(false);
    runner.tap({240, 400});
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_EQ(MenuItemImage::create("nowhere.png", "", nullptr), nullptr);
}

TEST_F(Widgets, LoadingBarShowsItsPercentFromTheChosenSide) {
    LoadingBar* bar = LoadingBar::create("bar.png", ImageSource::File, 40);
    ASSERT_NE(bar, nullptr);
    bar->setAnchorPoint({0, 0});
    scene->addChild(bar);
    struct Case {
        LoadingBar::Direction direction;
        float percent, x0, x1;
    };
    const Case cases[] = {
        {LoadingBar::Direction::Left, 40, 0, 40},
        {LoadingBar::Direction::Right, 40, 60, 100},
        {LoadingBar::Direction::Left, 250, 0, 100},  // clamped to 100
    };
    // The same bar goes through all cases, so each one must fully replace the side and percentage
    // set before.
    for (const Case& c : cases) {
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        const auto frame = draw();
        ASSERT_EQ(frame.calls.size(), 1u);
        const auto& v = frame.calls[0].vertices;
        // Vertices 0 and 1 are the left and right ends. From the right, 40 percent of a bar 100
        // wide covers 60 to 100.
        EXPECT_FLOAT_EQ(v[0].position.x, c.x0);
        EXPECT_FLOAT_EQ(v[1].position.x, c.x1);
        // The texture is cut at the same places, 60/100 = 0.6 to 1, so the image is uncovered and
        // not squeezed.
        EXPECT_FLOAT_EQ(v[0].u, c.x0 / 100);
        EXPECT_FLOAT_EQ(v[1].u, c.x1 / 100);
    }
    // Zero percent must give no quad at all, not one of zero width.
    bar->setPercent(0);
    EXPECT_TRUE(draw().calls.empty());
}

}  // namespace
