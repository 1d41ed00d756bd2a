// The loading scene: request order, bar timing on the virtual clock, sounds and where it leads.
#include <gtest/gtest.h>

#include "AppScreens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/nodes/ProgressTimer.h"
#include "game/app/LoadScene.h"
#include "game/app/MenuScene.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"
#include "game/support/GameWorld.h"

using namespace engine;

namespace {

// Looked up on every call instead of being kept, so no test holds on to a pointer fetched before
// its own GameWorld was built.
SilentAudioBackend* audio() {
    return AudioEngine::getInstance()->getSilentBackend();
}

// Matches come back in the order they were recorded. A match counts only at the very start of a
// call, so "preload" takes music and effects alike, while "preloadMusic " takes the music calls
// alone.
std::vector<std::string> callsStartingWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& call : audio()->calls())
        if (call.rfind(prefix, 0) == 0) out.push_back(call);
    return out;
}

// 0 leads on to the menu and 1 to play. The result is null when the running scene holds no
// LoadScene, so tests that use it assert it first.
LoadScene* openLoading(int toGame) {
    Director::getInstance()->runWithScene(LoadScene::createScene(toGame));
    return runningLayer<LoadScene>();
}

}  // namespace

TEST(LoadScene, SheetsArriveInRequestOrderThenSoundsArePreloadedForTheMenu) {
    GameWorld world;
    // Loads still under way finish before the cache is emptied; one that landed later could put
    // its image back and spoil the arrival order.
    drainAsyncLoads();
    uncacheLoadingImages();  // every image goes through the loader thread
    audio()->clearRecord();
    // Has to be in place before the scene opens, because the arrivals are read from the log lines.
    LogCapture log;
    LoadScene* loading = openLoading(0);
    ASSERT_NE(loading, nullptr);
    // The loader decodes on its own thread (slowly under the sanitizers): frames wait for it.
    testutil::runFramesUntil([&] { return loading->blLoaded; }, [&] { world.runner().step(); },
                             6000);
    // The wait above gives up at its limit, so it can return with the flag still false. Stopping
    // here tells a slow load from a wrong order.
    ASSERT_TRUE(loading->blLoaded);

    std::vector<std::string> arrivals;
    for (const std::string& line : log.lines())
        if (line.rfind("LoadSprite:", 0) == 0) arrivals.push_back(line);
    std::string all;
    for (const std::string& a : arrivals) all += a + "\n";
    // The loop below uses one index for both lists, so their sizes must agree before it runs.
    ASSERT_EQ(arrivals.size(), loadingImages().size()) << all;
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
        // Only the start of the line is compared, since more may follow the path, as " OVER" does
        // on the last arrival.
        const std::string expected = "LoadSprite:" + fullPath(loadingImages()[i].file);
        EXPECT_EQ(arrivals[i].rfind(expected, 0), 0u) << arrivals[i];
    }
    EXPECT_NE(arrivals.back().find(" OVER"), std::string::npos);

    // Both music files, then the 43 effects; every one exists in res/.
    const auto music = callsStartingWith("preloadMusic ");
    const auto effects = callsStartingWith("preloadEffect ");
    EXPECT_EQ(music, (std::vector<std::string>{"preloadMusic sound/menumusic.ogg",
                                               "preloadMusic sound/gamemusic.ogg"}));
    ASSERT_EQ(effects.size(), 43u);
    EXPECT_EQ(effects.front(), "preloadEffect sound/select01.ogg");
    EXPECT_EQ(effects.back(), "preloadEffect sound/timejishi.ogg");
    EXPECT_FALSE(log.contains("sound file not found")) << "a preloaded sound is missing";
    EXPECT_FALSE(log.contains("(none)")) << "a requested image did not load";
}

// With the images cached every arrival is immediate, so the clock alone decides.
TEST(LoadScene, BarCreepsOnePercentATickUntilLoadedThenFillsInOnePointTwoSeconds) {
    GameWorld world;
    cacheLoadingImages();
    LoadScene* loading = openLoading(0);
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->loadingBar, nullptr);
    ASSERT_TRUE(loading->blLoaded);
    // No tick has run yet, so the bar still stands at 0 and the fill has not begun.
    loading->blLoaded = false;  // hold it in the loading state

    // Just short of the first tick at 0.2 s.
    world.runner().advance(0.19);
    EXPECT_FLOAT_EQ(loading->loadingBar->getPercentage(), 0);
    world.runner().advance(0.82);  // 1.01 s: five ticks
    EXPECT_FLOAT_EQ(loading->loadingBar->getPercentage(), 5);

    loading->blLoaded = true;
    world.runner().advance(0.2);  // the tick that sees it loaded starts the fill
    EXPECT_FLOAT_EQ(loading->loadingBar->getPercentage(), 5);
    world.runner().advance(0.6);
    // The fill runs from 5 to 100 in 1.2 s, so halfway it stands at 5 + 95 / 2 = 52.5. One frame
    // of 1/60 s moves it about 1.3, which the tolerance of 1.5 covers.
    EXPECT_NEAR(loading->loadingBar->getPercentage(), 52.5, 1.5);
    EXPECT_EQ(runningLayer<LoadScene>(), loading);
    // 0.6 + 0.62 = 1.22 s after the last tick check, just past the 1.2 s fill, so the menu has
    // taken over.
    world.runner().advance(0.62);
    EXPECT_EQ(runningLayer<LoadScene>(), nullptr);
    EXPECT_NE(runningLayer<MenuScene>(), nullptr);
}

// The fill ends round wherever it stands (its own right end capping the cut), inside the frame;
// the caption and the logo stand clear above the frame.
TEST(LoadScene, BarFillEndsRoundInsideItsFrameUnderACaptionAndTheLogo) {
    GameWorld world;
    cacheLoadingImages();
    LoadScene* loading = openLoading(0);
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->loadingBar, nullptr);
    ASSERT_NE(loading->loadingBarEnd, nullptr);
    const Node* frame = loading->getChildByName("barFrame");
    const Node* caption = loading->getChildByName("caption");
    const Node* logo = loading->getChildByName("logo");
    ASSERT_TRUE(frame && caption && logo);
    // All three nodes are direct children of the loading layer, so their boxes share one
    // coordinate space and can be compared as they are.
    const Rect frameBox = frame->getBoundingBox();
    EXPECT_GE(caption->getBoundingBox().getMinY(), frameBox.getMaxY() + 8);
    EXPECT_GE(logo->getBoundingBox().getMinY(), caption->getBoundingBox().getMaxY());
    EXPECT_LE(logo->getBoundingBox().getMaxY(), loading->visibleSize.height);

    // This box spans the whole bar, whatever the percentage, so it is read once and the cut edge
    // is worked out from it.
    const Rect fill = loading->loadingBar->getBoundingBox();
    for (float percent : {5.0f, 37.0f, 100.0f}) {
        loading->loadingBar->setPercentage(percent);
        // The end piece is checked after a frame, which lets it follow the new percentage.
        world.runner().step();
        const Rect end = loading->loadingBarEnd->getBoundingBox();
        EXPECT_TRUE(loading->loadingBarEnd->isVisible()) << percent;
        const float edge = fill.getMinX() + fill.size.width * percent / 100;
        // The round end reaches half the bar's height past the cut, but its right side never comes
        // nearer the bar's left than its own width. In a bar 200 wide and 30 high with an end 30
        // wide, 5 percent gives max(10 + 15, 30) = 30 and 37 percent gives max(74 + 15, 30) = 89.
        const float round = std::max(edge + fill.size.height / 2, fill.getMinX() + end.size.width);
        EXPECT_NEAR(end.getMaxX(), round, 0.5f) << percent;
        EXPECT_NEAR(end.getMidY(), fill.getMidY(), 0.5f) << percent;
        EXPECT_LE(end.getMaxX(), frameBox.getMaxX() - 3) << percent;
        EXPECT_GE(end.getMinX(), fill.getMinX()) << percent;
    }
}

TEST(LoadScene, LeadsToTheMenuOrToANewPlaySceneAndOnlyTheMenuWayPreloadsSounds) {
    struct Case {
        int toGame;
        bool menu;
        std::size_t preloads;
    };
    // 45 is the two music files plus the 43 effects.
    for (const Case c : {Case{0, true, 45}, Case{1, false, 0}}) {
        GameWorld world;
        cacheLoadingImages();
        StoredKeys::setCurrentLevel(3);
        audio()->clearRecord();
        openLoading(c.toGame);
        // One tick to see the images loaded, the 1.2 s fill, and 0.05 s to spare for the change of
        // scene.
        world.runner().advance(0.2 + 1.2 + 0.05);
        Scene* scene = Director::getInstance()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(runningLayer<MenuScene>() != nullptr, c.menu) << c.toGame;
        EXPECT_EQ(scene->getName() == "GAMESCENE", !c.menu) << c.toGame;
        if (!c.menu) {
            EXPECT_EQ(runningLayer<GameScene>()->level, 3);
        }
        EXPECT_EQ(callsStartingWith("preload").size(), c.preloads) << c.toGame;
    }
}

TEST(LoadScene, NativeAdFrameOnTheWayToPlayAtOnceAndToTheMenuWhenLoaded) {
    for (int toGame : {1, 0}) {
        GameWorld world;
        cacheLoadingImages();
        std::vector<std::string> calls;
        VornAdSDK::setBackend(std::make_unique<RecordingBridge>(calls, 1));
        openLoading(toGame);
        // "vediokuang.png" is 440 x 240 at y = 800/2 - 50 + 120 + 70; bottom edge 420.
        const std::string ad = "onShowNativeAd 0.917 0.300 0.525";
        // The three numbers in the call are 440 / 480, 240 / 800 and 420 / 800. On the way to play
        // the ad is asked for as the scene opens; on the way to the menu nothing is asked for yet.
        EXPECT_EQ(calls, toGame == 1 ? std::vector<std::string>{ad} : std::vector<std::string>{});
        // Past the first tick at 0.2 s. The list must still hold a single call, so the way to play
        // does not ask a second time.
        world.runner().advance(0.21);
        EXPECT_EQ(calls, std::vector<std::string>{ad}) << toGame;
        world.runner().advance(1.25);
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[1], "onHideNativeAd") << toGame;  // as it leaves
        // The bridge records into this pass's vector, so it is taken off before the vector goes.
        VornAdSDK::setBackend(nullptr);
    }
}
