// TargeLayer: the entries' layout, the show's timing, the one callback and the swallowed touches.
#include <vector>

#include "../pieces/BoardAssets.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/LabelAtlas.h"
#include "game/dialogs/TargeLayer.h"
#include "game/dialogs/TargeLayerHost.h"
#include "game/pieces/FruitMuBiao.h"

namespace {

// Stands in for the play scene: counts the callbacks and takes touches that get through.
class HostLayer : public engine::Layer, public TargeLayerHost {
public:
    static HostLayer* create() { return engine::createAndInit<HostLayer>(); }
    void onTargeLayerOver() override { ++overCalls; }
    // A count and not a flag, so that a second callback shows up as 2.
    int overCalls = 0;

protected:
    // Protected, so a host is made through create(); createAndInit can still construct one because
    // the declaration below makes it a friend.
    HostLayer() = default;
    template <class T, class... A>
    friend T* engine::createAndInit(A&&...);
};

// Each test starts with the dialog just added over the host at order 100, with no frame run since.
class TargeLayerTest : public BoardAssetsTest {
protected:
    void SetUp() override {
        BoardAssetsTest::SetUp();
        // Done before the dialog exists: its entrance sound is expected before any frame runs, and
        // played() reads the silent backend's record.
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        host = HostLayer::create();
        scene->addChild(host);
        dialog = TargeLayer::create();
        // A fatal failure in SetUp keeps the test body from running, so the tests use dialog
        // unchecked.
        ASSERT_NE(dialog, nullptr);
        host->addChild(dialog, 100);
    }
    bool played(const char* file) const {
        // Matches part of the recorded name, so a path in front of the file given here does no
        // harm.
        for (const std::string& s :
             engine::AudioEngine::getInstance()->getSilentBackend()->effectsPlayed())
            if (s.find(file) != s.npos) return true;
        return false;
    }

    HostLayer* host = nullptr;
    // Holds no reference. The dialog leaves its host when the show ends, so tests must not touch
    // it after that.
    TargeLayer* dialog = nullptr;
};

TEST_F(TargeLayerTest, KindTargetsAreCentredSixtyFivePointsApart) {
    // Entry numbers start at 1; the amounts 10, 20 and 30 tell the widgets apart below.
    for (int i = 1; i <= 3; ++i) dialog->AddMuBiao(3, i, i == 3 ? Ice : Fruit1 + i, 10 * i);
    engine::Node* anchor = dialog->getDialogNode()->getChildByName("targeNode");
    ASSERT_NE(anchor, nullptr);
    std::vector<FruitMuBiao*> widgets;
    // Collected in child order, which the checks below take to be the order of adding.
    for (engine::Node* child : dialog->getDialogNode()->getChildren())
        if (auto* w = dynamic_cast<FruitMuBiao*>(child)) widgets.push_back(w);
    ASSERT_EQ(widgets.size(), 3u);
    // Steps of 65 about a middle of 0.5: 0.5 - 65 = -64.5 and 0.5 + 65 = 65.5.
    const float xs[] = {-64.5f, 0.5f, 65.5f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(widgets[i]->getPositionX(), xs[i]);
        EXPECT_FLOAT_EQ(widgets[i]->getPositionY(), anchor->getPositionY() + 10);
        EXPECT_EQ(widgets[i]->GetCount(), 10 * (i + 1));
        EXPECT_FLOAT_EQ(widgets[i]->getIconSprite()->getScale(), 0.8f);  // the dialog's look
    }
}

// A score level's dialog says what the number is: the star, the points and the word, in one row
// centred on the anchor.
TEST_F(TargeLayerTest, ScoreTargetIsTheStarThePointsAndTheWordInARow) {
    // FruitNone as the kind asks for the score row instead of a piece widget.
    dialog->AddMuBiao(1, 1, FruitNone, 3500);
    engine::Node* node = dialog->getDialogNode();
    engine::Node* anchor = node->getChildByName("targeNode");
    auto* label = node->getChildByName<engine::LabelAtlas>("scoreTarget");
    engine::Node* star = node->getChildByName("scoreStar");
    engine::Node* caption = node->getChildByName("scoreCaption");
    ASSERT_TRUE(anchor && label && star && caption);
    EXPECT_EQ(label->getString(), "3500");
    const engine::Rect s = star->getBoundingBox(), l = label->getBoundingBox(),
                       c = caption->getBoundingBox();
    // A star or word of no width could still pass the order checks below, so both must have some.
    EXPECT_GT(s.size.width, 0);
    EXPECT_GT(c.size.width, 0);
    EXPECT_LE(s.getMaxX(), l.getMinX());
    EXPECT_LE(l.getMaxX(), c.getMinX());
    // The row is centred as a whole, from the star's left edge to the word's right edge; the
    // number alone may sit off centre.
    EXPECT_NEAR((s.getMinX() + c.getMaxX()) / 2, anchor->getPositionX(), 0.5f);
    for (const engine::Rect* r : {&s, &l, &c})
        EXPECT_NEAR(r->getMidY(), anchor->getPositionY(), 3) << r->size.width;
    EXPECT_EQ(label->getLocalZOrder(), 100);
}

TEST_F(TargeLayerTest, SlidesInFromTheRightAndCallsBackOnceAtTheEnd) {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    engine::Node* panel = dialog->getDialogNode();
    // One full screen width right of the centre, before any frame has run.
    EXPECT_FLOAT_EQ(panel->getPositionX(), size.width * 1.5f);
    // The layer is see-through, but its panel must show in its own colours.
    EXPECT_EQ(panel->getDisplayedOpacity(), 255);
    EXPECT_EQ(panel->getDisplayedColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_TRUE(played("sound/dialogin.ogg"));

    runner.advance(0.2);
    EXPECT_NEAR(panel->getPositionX(), size.width / 2, 1e-3);
    EXPECT_NEAR(panel->getPositionY(), size.height / 2, 1e-3);
    // At 0.3 s the panel is 5 points past the centre it reached at 0.2 s.
    runner.advance(0.1);
    EXPECT_NEAR(panel->getPositionX(), size.width / 2 + 5, 1e-3);
    runner.advance(1.4);
    EXPECT_TRUE(played("sound/dialogout.ogg"));

    // Takes off the 0.2 + 0.1 + 1.4 = 1.7 s already run and stops a millisecond short of the end;
    // change those steps and the 1.7 must change too.
    runner.advance(TargeLayer::kShowSeconds - 1.7 - 0.001);
    EXPECT_EQ(host->overCalls, 0);
    EXPECT_EQ(dialog->getParent(), host);
    runner.advance(0.001);  // 1.82 s on the virtual clock
    EXPECT_EQ(host->overCalls, 1);
    EXPECT_EQ(host->getChildrenCount(), 0u);  // the dialog removed itself
    runner.advance(5.0);
    EXPECT_EQ(host->overCalls, 1);
}

TEST_F(TargeLayerTest, SwallowsEveryTouchWhileItStands) {
    int boardTouches = 0, hudTouches = 0;
    // The counter is captured by reference, so it must outlive the taps.
    auto counting = [](int& counter) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&counter](engine::Touch*, engine::Event*) {
            ++counter;
            return true;
        };
        return listener;
    };
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // One listener goes by its place in the scene graph, the other by a fixed number; the dialog
    // has to come before both.
    dispatcher->addEventListenerWithSceneGraphPriority(counting(boardTouches), host);
    dispatcher->addEventListenerWithFixedPriority(counting(hudTouches), 1);

    runner.advance(0.5);
    runner.tap({240, 400});
    runner.tap({10, 10});
    EXPECT_EQ(boardTouches, 0);
    EXPECT_EQ(hudTouches, 0);

    // With the show over, one tap reaches both listeners, which proves the zeros above came from
    // the dialog and not from dead listeners.
    runner.advance(TargeLayer::kShowSeconds);
    runner.tap({240, 400});
    EXPECT_EQ(boardTouches, 1);
    EXPECT_EQ(hudTouches, 1);
}

}  // namespace
